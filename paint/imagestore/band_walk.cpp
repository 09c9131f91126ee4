// Walks over the bands of a band bitmap under a rectangle: through one
// reusable GDI bitmap selected into the caller's memory device context, or
// directly on the bytes of each locked band block.
#include "band_internal.h"
#include "vm_lock.h"

namespace {

// The rectangle clamped to the image; FALSE when nothing of it is inside.
bool ClampToImage(const BandBitmap& d, const RECT& wanted, RECT* clamped)
{
    // Both edges are inclusive, so the last valid column is bmWidth - 1. A rectangle wholly
    // outside ends up with its edges crossed, which the final test detects.
    clamped->left = wanted.left < 0 ? 0 : wanted.left;
    clamped->top = wanted.top < 0 ? 0 : wanted.top;
    clamped->right = wanted.right >= d.header.bmWidth ? d.header.bmWidth - 1 : wanted.right;
    clamped->bottom = wanted.bottom >= d.header.bmHeight ? d.header.bmHeight - 1 : wanted.bottom;
    return clamped->left <= clamped->right && clamped->top <= clamped->bottom;
}

// Calls visit(band row, strip, band handle) for every band under the
// rectangle, top to bottom and left to right, until it answers false.
template <typename Visit>
bool ForEachBand(const BandBitmap& d, const HANDLE* table, const RECT& rect, Visit visit)
{
    // Starts at the band holding the top edge, so bands above are never visited. The divisions
    // need a rectangle already clamped to the image. The table is stored row by row: with 3
    // strips, band row 1 and strip 2 is entry 5.
    for (int i = rect.top / d.rowsPerBand; i < d.bandRows && i * d.rowsPerBand <= rect.bottom; i++) {
        for (int j = rect.left / d.stripWidth; j < d.strips && j * d.stripWidth <= rect.right; j++) {
            if (!visit(i, j, table[i * d.strips + j]))
                return false;
        }
    }
    return true;
}

// An unbanded bitmap counts as one band covering the whole image. The request's rectangle is not
// checked here, so the callback is called even when it lies outside and must clip for itself.
BOOL WalkGdiBitmap(const BandBitmap& d, BandWalkProc callback, BandWalkRequest* request)
{
    const HGDIOBJ previous = SelectObject(request->dc, d.tableOrBitmap);
    if (!previous)
        return FALSE;
    const RECT whole = {0, 0, d.header.bmWidth - 1, d.header.bmHeight - 1};
    const BOOL result = callback(request, &whole);
    SelectObject(request->dc, previous);
    return result;
}

// Visits the bands through one GDI bitmap of a band's size.
class ThroughBitmapWalk {
public:
    ThroughBitmapWalk(const BandBitmap& d, BandWalkProc callback, BandWalkRequest* request)
        : d_(d), callback_(callback), request_(request)
    {
        // Saved so that Visit can shift the origin for each band and Run can put it back.
        const DWORD origin = GetBrushOrg(request->dc);
        originX_ = (SHORT)LOWORD(origin);
        originY_ = (SHORT)HIWORD(origin);
    }

    bool Visit(int bandRow, int strip, HANDLE band)
    {
        const RECT bandRect = BandRect(d_, bandRow, strip);
        // The band's corner sits at 0,0 of the bitmap, so the origin moves back by the band's
        // place in the image. Patterned brushes then join across band edges.
        SetBrushOrg(request_->dc, originX_ - bandRect.left, originY_ - bandRect.top);
        // A band that cannot be locked (a failed swap read) ends the walk
        // before its address is used.
        BYTE* bits = static_cast<BYTE*>(VmLock(band));
        if (!bits)
            return false;
        // A full band's bytes even for the short last ones, since all blocks and the reused bitmap
        // have the full band size.
        const DWORD count = BandPixelBytes(d_);
        SetBitmapBits(bitmap_, count, bits);
        const BOOL ok = callback_(request_, &bandRect);
        if (request_->flags & BANDWALK_WRITEBACK) {
            // Done even when the callback fails, so what it drew before failing is kept.
            // WalkBandsDirect differs: it marks a band as changed only on success.
            GetBitmapBits(bitmap_, count, bits);
            VmDirty(band, TRUE);
        }
        VmUnlock(band);
        return ok != FALSE;
    }

    BOOL Run(const HANDLE* table, const RECT& rect)
    {
        // Made with the strip width and format whose row size was measured at creation, so its
        // bytes line up with those of the band blocks.
        bitmap_ = CreateBitmap(d_.stripWidth, d_.rowsPerBand, d_.header.bmPlanes, d_.header.bmBitsPixel, nullptr);
        if (!bitmap_)
            return FALSE;
        const HGDIOBJ previous = SelectObject(request_->dc, bitmap_);
        bool ok = false;
        if (previous) {
            ok = ForEachBand(d_, table, rect,
                             [this](int i, int j, HANDLE band) { return Visit(i, j, band); });
            // The bitmap must be out of the DC before it can be deleted.
            SelectObject(request_->dc, previous);
        }
        DeleteObject(bitmap_);
        SetBrushOrg(request_->dc, originX_, originY_);
        return ok && previous;
    }

private:
    const BandBitmap& d_;
    BandWalkProc callback_;
    BandWalkRequest* request_;
    HBITMAP bitmap_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

}  // namespace

// Calls back for each band under the rectangle with that band's full rectangle in image pixels,
// not cut to the request. Returns TRUE without a call when a banded image has nothing under it,
// and FALSE as soon as a callback or a lock fails.
BOOL WalkBandsThroughBitmap(HANDLE bandBitmap, BandWalkProc callback, BandWalkRequest* request)
{
    if (!callback || !request)
        return FALSE;
    if (request->rect.bottom < 0)
        return TRUE;
    BandBitmap d;
    if (!ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d))
        return FALSE;
    if (!d.banded)
        return WalkGdiBitmap(d, callback, request);
    RECT rect;
    if (!ClampToImage(d, request->rect, &rect))
        return TRUE;
    // Held for the whole walk, because the band handles are read from the table as the walk goes
    // on.
    VmLockGuard table(d.tableOrBitmap);
    if (!table)
        return FALSE;
    ThroughBitmapWalk walk(d, callback, request);
    return walk.Run(table.As<HANDLE>(), rect);
}

BOOL WalkBandsDirect(HANDLE bandBitmap, BandWalkProc callback, BandWalkRequest* request)
{
    if (!callback || !request)
        return FALSE;
    if (request->rect.bottom < 0)
        return TRUE;
    BandBitmap d;
    // There are no band blocks to point at in a wrapped GDI bitmap, so it is refused.
    if (!ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d) || !d.banded)
        return FALSE;
    RECT rect;
    if (!ClampToImage(d, request->rect, &rect))
        return TRUE;
    VmLockGuard table(d.tableOrBitmap);
    if (!table)
        return FALSE;
    // Gives the callback the row size and strip layout it needs to find its way in bandBits.
    request->descriptor = d;
    const bool ok = ForEachBand(d, table.As<HANDLE>(), rect, [&](int i, int j, HANDLE band) {
        BYTE* bits = static_cast<BYTE*>(VmLock(band));
        if (!bits)
            return false;
        request->bandBits = bits;
        const RECT bandRect = BandRect(d, i, j);
        const BOOL done = callback(request, &bandRect);
        if (done && (request->flags & BANDWALK_WRITEBACK))
            VmDirty(band, TRUE);
        VmUnlock(band);
        // The address is good only while the band is locked, so it is cleared before the next
        // band.
        request->bandBits = nullptr;
        return done != FALSE;
    });
    return ok;
}

// Finds a pixel without locking anything; the caller locks the band named by bandIndex and adds
// byteOffset. Only single-plane images of 1 or 8 bits are handled.
BOOL LocateBandPixel(const BandBitmap* d, int x, int y, BandPixelAddress* address)
{
    if (!d || !address || !d->banded || x < 0 || y < 0 || x >= d->header.bmWidth || y >= d->header.bmHeight)
        return FALSE;
    if (d->header.bmPlanes != 1 || (d->header.bmBitsPixel != 1 && d->header.bmBitsPixel != 8))
        return FALSE;
    const int i = y / d->rowsPerBand;
    const int j = x / d->stripWidth;
    const int bx = x - j * d->stripWidth;
    const int by = y - i * d->rowsPerBand;
    // For 1000 x 50 at 8 bits, with strips of 334 and 47 rows to a band, pixel 700,48 lies in band
    // row 1, strip 2. That is band 5, at byte 1 * 334 + 32 = 366.
    address->bandIndex = i * d->strips + j;
    if (d->header.bmBitsPixel == 1) {
        address->byteOffset = (DWORD)by * d->stripRowBytes + bx / 8;
        // The leftmost pixel is the high bit: column 10 of a strip is bit 5 of byte 1.
        address->bit = 7 - bx % 8;
    } else {
        address->byteOffset = (DWORD)by * d->stripRowBytes + bx;
        address->bit = 0;
    }
    return TRUE;
}
