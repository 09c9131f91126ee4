// Block transfers where a side may be a band bitmap: BitBlt, PatBlt and
// StretchBlt carried out band by band through the walks.
#include "band_internal.h"

namespace {

struct Source {
    HANDLE band;  // 0: the DC itself
    HDC dc;       // the caller's DC, or the walk DC for a band source
    int x, y;
};

// One transfer from a source onto a destination DC.
struct BlitJob {
    HDC destDC;
    int x, y, width, height;
    Source source;
    DWORD rop;
};

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r;
    IntersectInclusive(&r, &a, &b);
    return r;
}

bool IsEmpty(const RECT& r)
{
    return r.right < r.left || r.bottom < r.top;
}

// A source band: blit the part of it inside the source rectangle.
BOOL BlitSourceBand(BandWalkRequest* request, const RECT* band)
{
    const BlitJob* job = static_cast<const BlitJob*>(request->context);
    const RECT part = Intersection(*band, request->rect);
    if (IsEmpty(part))
        return TRUE;
    return BitBlt(job->destDC, job->x + part.left - job->source.x, job->y + part.top - job->source.y,
                  part.right - part.left + 1, part.bottom - part.top + 1, request->dc, part.left - band->left,
                  part.top - band->top, job->rop);
}

BOOL RunBlit(const BlitJob& job)
{
    if (!job.source.band)
        return BitBlt(job.destDC, job.x, job.y, job.width, job.height, job.source.dc, job.source.x,
                      job.source.y, job.rop);
    BandWalkRequest request = {};
    request.dc = job.source.dc;
    request.flags = BANDWALK_READONLY;
    request.rect = {job.source.x, job.source.y, job.source.x + job.width - 1, job.source.y + job.height - 1};
    request.context = const_cast<BlitJob*>(&job);
    return WalkBandsThroughBitmap(job.source.band, BlitSourceBand, &request);
}

// A destination band: transfer the part of the destination rectangle that
// lies in it, from the matching part of the source.
BOOL BlitIntoDestBand(BandWalkRequest* request, const RECT* band)
{
    const BlitJob* whole = static_cast<const BlitJob*>(request->context);
    const RECT part = Intersection(*band, request->rect);
    if (IsEmpty(part))
        return TRUE;
    BlitJob piece = *whole;
    piece.destDC = request->dc;
    piece.x = part.left - band->left;
    piece.y = part.top - band->top;
    piece.width = part.right - part.left + 1;
    piece.height = part.bottom - part.top + 1;
    piece.source.x = whole->source.x + part.left - whole->x;
    piece.source.y = whole->source.y + part.top - whole->y;
    return RunBlit(piece);
}

int Format(HANDLE band, int* planes)
{
    BITMAP header;
    if (!ReadBandBitmapHeader(band, BAND_HEADER_BYTES, &header))
        return 0;
    *planes = header.bmPlanes;
    return header.bmBitsPixel;
}

// The DC both sides are made compatible with when the caller gave none:
// the memory DC of the larger format of the two band bitmaps.
HDC BaseDCForBands(HANDLE destBand, HANDLE srcBand)
{
    int destPlanes = 0;
    int srcPlanes = 0;
    const int destBits = Format(destBand, &destPlanes);
    const int srcBits = Format(srcBand, &srcPlanes);
    if (!destBits || !srcBits)
        return 0;
    return FormatMemoryDC(destBits > srcBits ? destBits : srcBits, destPlanes > srcPlanes ? destPlanes : srcPlanes);
}

}  // namespace

BOOL BandBlit(HANDLE destBand, HDC destDC, int x, int y, int width, int height, HANDLE srcBand, HDC srcDC,
              int srcX, int srcY, DWORD rop)
{
    if ((!destBand && !destDC) || (!srcBand && !srcDC))
        return FALSE;
    if (!destBand && !srcBand)
        return BitBlt(destDC, x, y, width, height, srcDC, srcX, srcY, rop);
    if (width <= 0 || height <= 0)
        return TRUE;
    HDC base = 0;
    if (!destDC && !srcDC) {
        base = BaseDCForBands(destBand, srcBand);
        if (!base)
            return FALSE;
    }
    // Missing DCs are made compatible with the one given (or the base).
    HDC madeDest = 0;
    HDC madeSrc = 0;
    if (destBand && !destDC)
        destDC = madeDest = base ? base : CreateCompatibleDC(srcDC);
    if (srcBand && !srcDC)
        srcDC = madeSrc = CreateCompatibleDC(base ? base : destDC);
    BOOL ok = FALSE;
    if (destDC && srcDC) {
        BlitJob job = {destDC, x, y, width, height, {srcBand, srcDC, srcX, srcY}, rop};
        if (destBand) {
            BandWalkRequest request = {};
            request.dc = destDC;
            request.flags = BANDWALK_WRITEBACK;
            request.rect = {x, y, x + width - 1, y + height - 1};
            request.context = &job;
            ok = WalkBandsThroughBitmap(destBand, BlitIntoDestBand, &request);
        } else {
            ok = RunBlit(job);
        }
    }
    DeleteDCIfAny(madeSrc);
    DeleteDCIfAny(madeDest);
    return ok;
}

namespace {

struct PatJob {
    int x, y, width, height;
    DWORD rop;
};

BOOL PatBltBand(BandWalkRequest* request, const RECT* band)
{
    const PatJob* job = static_cast<const PatJob*>(request->context);
    return PatBlt(request->dc, job->x - band->left, job->y - band->top, job->width, job->height, job->rop);
}

struct StretchJob {
    HDC destDC;
    int x, y, width, height;
    int srcX, srcY, srcWidth, srcHeight;
    DWORD rop;
};

// Where source column (or row) s lands; the same for both sides of a band
// boundary, so that the pieces meet without gap or overlap.
int MapEdge(int s, int srcOrigin, int srcExtent, int destOrigin, int destExtent)
{
    return destOrigin + (int)((long long)(s - srcOrigin) * destExtent / srcExtent);
}

BOOL StretchBand(BandWalkRequest* request, const RECT* band)
{
    const StretchJob* job = static_cast<const StretchJob*>(request->context);
    const RECT part = Intersection(*band, request->rect);
    if (IsEmpty(part))
        return TRUE;
    const int x0 = MapEdge(part.left, job->srcX, job->srcWidth, job->x, job->width);
    const int x1 = MapEdge(part.right + 1, job->srcX, job->srcWidth, job->x, job->width);
    const int y0 = MapEdge(part.top, job->srcY, job->srcHeight, job->y, job->height);
    const int y1 = MapEdge(part.bottom + 1, job->srcY, job->srcHeight, job->y, job->height);
    if (x0 == x1 || y0 == y1)
        return TRUE;
    return StretchBlt(job->destDC, x0, y0, x1 - x0, y1 - y0, request->dc, part.left - band->left,
                      part.top - band->top, part.right - part.left + 1, part.bottom - part.top + 1, job->rop);
}

}  // namespace

BOOL BandPatBlt(HANDLE bandBitmap, HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (!bandBitmap)
        return PatBlt(dc, x, y, width, height, rop);
    if (!dc)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    PatJob job = {x, y, width, height, rop};
    BandWalkRequest request = {};
    request.dc = dc;
    request.flags = BANDWALK_WRITEBACK;
    request.rect = {x, y, x + width - 1, y + height - 1};
    request.context = &job;
    return WalkBandsThroughBitmap(bandBitmap, PatBltBand, &request);
}

BOOL BandStretchBlt(HDC destDC, int x, int y, int width, int height, HANDLE srcBand, HDC srcDC, int srcX,
                    int srcY, int srcWidth, int srcHeight, DWORD rop)
{
    if (!destDC || !srcBand || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    HDC made = srcDC ? 0 : BandBitmapMemoryDC(srcBand);
    if (!srcDC && !made)
        return FALSE;
    const int previousMode = SetStretchBltMode(destDC, COLORONCOLOR);
    StretchJob job = {destDC, x, y, width, height, srcX, srcY, srcWidth, srcHeight, rop};
    BandWalkRequest request = {};
    request.dc = srcDC ? srcDC : made;
    request.flags = BANDWALK_READONLY;
    request.rect = {srcX, srcY, srcX + srcWidth - 1, srcY + srcHeight - 1};
    request.context = &job;
    const BOOL ok = WalkBandsThroughBitmap(srcBand, StretchBand, &request);
    SetStretchBltMode(destDC, previousMode);
    DeleteDCIfAny(made);
    return ok;
}
