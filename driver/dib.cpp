// Device-independent bitmaps: DEVICEBITMAPBITS (scan lines between a memory
// bitmap and a DIB, both ways) and DIBSCREENBLT (a DIB straight onto the
// screen). Uncompressed DIBs of 1, 4, 8 and 24 bits; anything else is left
// to GDI.
#include "kavex801.h"

#include <algorithm>
#include <cstring>

namespace kavex {

namespace {

// Moves pixels one by one between uncompressed DIBs and driver surfaces. Both entry points first
// parse the caller's header into this description, whose table pointer refers to the caller's own
// memory, and return 0 for a DIB they cannot take before touching a pixel. Towards a surface,
// DibValue reads a pixel, IndexMap turns it into a colour-table index and SetPixelValue stores it.
// The other way, WriteTable fills the DIB's colour table before GetRow fills the rows. DIB scans
// count from the bottom, so scan k of a bitmap lies at y = height - 1 - k.
struct Dib {
    int width = 0;
    int height = 0;
    int bits = 0;
    long rowBytes = 0;
    bool core = false;  // BITMAPCOREHEADER: RGBTRIPLE entries
    int colours = 0;    // entries of the colour table
    BYTE* table = nullptr;
};

bool ValidDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Fields are filled in as the checks proceed, so *d is meaningful only when the result is true.
bool ParseDib(const BITMAPINFO* info, Dib* d)
{
    if (!info)
        return false;
    DWORD size = info->bmiHeader.biSize;
    if (size == sizeof(BITMAPCOREHEADER)) {
        const auto* h = reinterpret_cast<const BITMAPCOREHEADER*>(info);
        if (h->bcPlanes != 1)
            return false;
        d->core = true;
        d->width = h->bcWidth;
        d->height = h->bcHeight;
        d->bits = h->bcBitCount;
    } else if (size >= sizeof(BITMAPINFOHEADER)) {
        const BITMAPINFOHEADER& h = info->bmiHeader;
        // A negative height, the mark of a top-down DIB, passes this test but is refused by the
        // sign check below.
        if (h.biPlanes != 1 || h.biCompression != BI_RGB || h.biWidth > 0xFFFF || h.biHeight > 0xFFFF)
            return false;
        d->width = h.biWidth;
        d->height = h.biHeight;
        d->bits = h.biBitCount;
    } else {
        return false;
    }
    if (d->width <= 0 || d->height <= 0 || !ValidDepth(d->bits))
        return false;
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which round up to
    // 32 bytes.
    d->rowBytes = (static_cast<long>(d->width) * d->bits + 31) / 32 * 4;
    if (d->bits <= 8) {
        int full = 1 << d->bits;
        DWORD used = d->core ? 0 : info->bmiHeader.biClrUsed;
        // A count of 0 means a full table. A larger count than the depth allows is cut down, which
        // also keeps IndexMap within its 256 entries.
        d->colours = used ? static_cast<int>(std::min<DWORD>(used, full)) : full;
    }
    // The table follows the header at the size the header itself states, so longer headers work
    // too. The const is cast away because WriteTable stores through this pointer; the drawing
    // paths only read it.
    d->table = reinterpret_cast<BYTE*>(const_cast<BITMAPINFO*>(info)) + size;
    return true;
}

COLORREF TableColour(const Dib& d, int v)
{
    // Core tables have 3-byte entries, the others 4-byte ones; both store blue first, then green
    // and red.
    const BYTE* e = d.table + v * (d.core ? 3 : 4);
    return RGB(e[2], e[1], e[0]);
}

void SetTableColour(const Dib& d, int v, COLORREF c)
{
    BYTE* e = d.table + v * (d.core ? 3 : 4);
    e[0] = GetBValue(c), e[1] = GetGValue(c), e[2] = GetRValue(c);
    if (!d.core)
        e[3] = 0;
}

// A DIB pixel: a table index, or 0x00BBGGRR for 24 bits.
DWORD DibValue(const Dib& d, const BYTE* row, int x)
{
    // The leftmost pixel sits in the highest bits. For x = 3 a 1-bit row gives bit 4 of byte 0,
    // and a 4-bit row the low half of byte 1.
    switch (d.bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8:
        return row[x];
    default:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
}

// The 1-bit and 4-bit cases only OR bits in, so the row must be zeroed beforehand, as
// DEVICEBITMAPBITS does.
void SetDibValue(const Dib& d, BYTE* row, int x, DWORD v)
{
    switch (d.bits) {
    case 1:
        if (v)
            row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
        break;
    case 4:
        row[x >> 1] |= static_cast<BYTE>((v & 0x0F) << ((x & 1) ? 0 : 4));
        break;
    case 8:
        row[x] = static_cast<BYTE>(v);
        break;
    default:
        row[3 * x] = GetBValue(v), row[3 * x + 1] = GetGValue(v), row[3 * x + 2] = GetRValue(v);
        break;
    }
}

// DIB pixels as colour-table indices: through the caller's translation or
// by matching the DIB's colours.
class IndexMap {
public:
    IndexMap(const Dib& d, const WORD* translate) : dib_(d)
    {
        // Each table entry is resolved once here, so pixels of up to 8 bits cost just a lookup. A
        // translation must hold at least dib_.colours words, of which the low byte is used.
        for (int v = 0; v < dib_.colours; ++v)
            map_[v] = translate ? LOBYTE(translate[v]) : MatchColour(TableColour(dib_, v)).index;
    }
    BYTE index(DWORD value)
    {
        // Pixels past the end of a short table map to 0: with 16 colours in an 8-bit DIB, value 20
        // gives index 0.
        if (dib_.bits <= 8)
            return static_cast<int>(value) < dib_.colours ? map_[value] : 0;
        // Runs of one colour search the table once. The initial 0xFFFFFFFF equals no 24-bit pixel,
        // whose top byte is 0, so the first pixel is always matched.
        if (value != lastRgb_) {
            lastRgb_ = value;
            lastIndex_ = MatchColour(value).index;
        }
        return lastIndex_;
    }

private:
    const Dib& dib_;
    BYTE map_[256] = {};
    DWORD lastRgb_ = 0xFFFFFFFFUL;
    BYTE lastIndex_ = 0;
};

// DIB scans [first, first + count) that exist.
bool ScanRange(const Dib& d, int first, int count, int* k0, int* k1)
{
    *k0 = std::max(first, 0);
    *k1 = static_cast<int>(std::min<long>(static_cast<long>(first) + count, d.height));
    // For a DIB of 100 lines, scans 90 to 109 shrink to [90, 100). A range with nothing left gives
    // false, and the caller returns 0.
    return *k0 < *k1;
}

void SetRow(const Surface& s, int y, const Dib& d, const BYTE* dibRow, IndexMap& map)
{
    int width = std::min(d.width, s.width);
    for (int x = 0; x < width; ++x) {
        BYTE index = map.index(DibValue(d, dibRow, x));
        SetPixelValue(s, x, y, IsMono(s) ? MonoBitOfIndex(index) : index);
    }
}

// The colours of a bitmap's pixel values as a DIB gets them: the colour
// table, or black and white.
bool WriteTable(const Surface& s, const Dib& d)
{
    if (IsMono(s)) {
        for (int v = 0; v < d.colours; ++v)
            SetTableColour(d, v, v == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        return true;
    }
    if (d.bits == 24)
        return true;
    // GetRow copies the bitmap's 8-bit values unchanged as DIB indices, so a colour bitmap needs a
    // table with room for all the entries.
    if (d.bits != 8 || d.colours != kColourEntries)
        return false;
    for (int v = 0; v < kColourEntries; ++v)
        SetTableColour(d, v, EntryRgb(static_cast<BYTE>(v)));
    return true;
}

void GetRow(const Surface& s, int y, const Dib& d, BYTE* dibRow)
{
    int width = std::min(d.width, s.width);
    for (int x = 0; x < width; ++x) {
        BYTE v = GetPixelValue(s, x, y);
        if (d.bits == 24)
            SetDibValue(d, dibRow, x, IsMono(s) ? (v ? RGB(255, 255, 255) : 0) : EntryRgb(v));
        else
            SetDibValue(d, dibRow, x, v);
    }
}

}  // namespace

int DEVICEBITMAPBITS(LPPDEVICE lpBitmap, int fGet, int iStart, int cScans, void* lpDIBits, BITMAPINFO* lpBitmapInfo,
                     DRAWMODE*, const WORD* lpTranslate)
{
    Surface s;
    Dib d;
    int k0, k1;
    if (!lpBitmap || DdiDeviceType(lpBitmap) != 0 || !ResolveSurface(lpBitmap, &s) || !lpDIBits ||
        !ParseDib(lpBitmapInfo, &d) || !ScanRange(d, iStart, cScans, &k0, &k1))
        return 0;
    BYTE* bits = static_cast<BYTE*>(lpDIBits);
    if (fGet == DBB_SET) {
        IndexMap map(d, lpTranslate);
        for (int k = k0; k < k1; ++k) {
            // The buffer starts at scan iStart, not at scan 0, hence k - iStart below. In a DIB of
            // 100 lines, scan 0 goes to y = 99.
            int y = d.height - 1 - k;
            if (y < s.height)
                SetRow(s, y, d, bits + static_cast<long>(k - iStart) * d.rowBytes, map);
        }
        return k1 - k0;
    }
    // Palette-index tables are GDI's to fill.
    if (lpTranslate || !WriteTable(s, d))
        return 0;
    for (int k = k0; k < k1; ++k) {
        BYTE* row = bits + static_cast<long>(k - iStart) * d.rowBytes;
        // Clearing the row also leaves 0 in the padding, in pixels beyond the bitmap's width and
        // in scans beyond its height.
        std::memset(row, 0, static_cast<size_t>(d.rowBytes));
        int y = d.height - 1 - k;
        if (y < s.height)
            GetRow(s, y, d, row);
    }
    // A core header has neither of these fields; writing them would run into its colour table.
    if (!d.core) {
        lpBitmapInfo->bmiHeader.biSizeImage = static_cast<DWORD>(d.rowBytes * (k1 - k0));
        lpBitmapInfo->bmiHeader.biClrUsed = 0;
    }
    return k1 - k0;
}

int DIBSCREENBLT(LPPDEVICE lpDestDev, int X, int Y, int iScan, int cScans, const RECT* lpClipRect, DRAWMODE*,
                 const void* lpDIBits, const BITMAPINFO* lpBitmapInfo, const WORD* lpTranslate)
{
    Surface s;
    Dib d;
    if (!lpDestDev || DdiDeviceType(lpDestDev) == 0 || !ResolveSurface(lpDestDev, &s) || !lpDIBits || cScans <= 0 ||
        iScan < 0 || !ParseDib(lpBitmapInfo, &d))
        return 0;
    RECT clip = SurfaceClip(s, lpClipRect);
    IndexMap map(d, lpTranslate);
    const BYTE* bits = static_cast<const BYTE*>(lpDIBits);
    // Scan iScan + j is the row j of the bits, bottom-up on the screen.
    for (int j = 0; j < cScans; ++j) {
        // With Y = 100 and 50 scans, row 0 is drawn at y = 149 and row 49 at y = 100. Clipped rows
        // are skipped but still counted in the result.
        long y = static_cast<long>(Y) + cScans - 1 - j;
        if (y < clip.top || y >= clip.bottom)
            continue;
        const BYTE* row = bits + static_cast<long>(j) * d.rowBytes;
        for (int i = 0; i < d.width; ++i) {
            long x = static_cast<long>(X) + i;
            if (x >= clip.left && x < clip.right)
                SetPixelValue(s, static_cast<int>(x), static_cast<int>(y), map.index(DibValue(d, row, i)));
        }
    }
    return cScans;
}

}  // namespace kavex
