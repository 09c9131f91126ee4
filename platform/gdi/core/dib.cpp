// Device-independent bitmaps: 1, 4, 8 and 24 bits per pixel, info and core
// headers, RGB and palette-index colour tables, converted to and from the
// pixel values of device bitmaps (the driver's DEVICEBITMAPBITS and
// DIBSCREENBLT tried first).
#include "dc_internal.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace gdi {

// ---------------------------------------------------------------------------
// Pixel values of memory bitmaps

DWORD GetBitmapValue(const PBITMAP& h, int x, int y)
{
    // Values up to 16 bits come back as the raw pixel number, deeper ones as a COLORREF. Neither x
    // nor y is checked here, so callers clip first, as ConvertIn and GetDIBits do.
    const BYTE* line = DdiScanLine(&h, y);
    switch (h.bmBitsPixel) {
    case 1: {
        DWORD value = 0;
        // In a planar bitmap the planes of one scan line follow each other, bmWidthBytes apart,
        // and plane p supplies bit p of the value. With 4 planes, set bits in planes 0 and 2 give
        // value 5.
        for (int p = 0; p < h.bmPlanes; ++p)
            value |= static_cast<DWORD>((line[p * h.bmWidthBytes + x / 8] >> (7 - x % 8)) & 1) << p;
        return value;
    }
    case 2:
        // The leftmost pixel sits in the highest bits. Pixel 5 is in byte 1 and is shifted down by
        // 6 - 2 * 1 = 4.
        return (line[x / 4] >> (6 - 2 * (x % 4))) & 3;
    case 4:
        return (line[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
    case 8:
        return line[x];
    case 16:
        // The low byte is stored first, and SetBitmapValue writes the two bytes in the same order.
        return line[2 * x] | (line[2 * x + 1] << 8);
    case 24:
        // Memory holds blue, green, red, while a COLORREF has red in its low byte, hence the
        // reversed indexes.
        return RGB(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
    default:
        return RGB(line[4 * x + 2], line[4 * x + 1], line[4 * x]);
    }
}

namespace {

// Replaces just the field of mask << shift and keeps the neighbouring pixels that share the byte.
// Bits of value above the mask are dropped, so callers may pass a wider value.
void PutBits(BYTE& byte, int shift, int mask, DWORD value)
{
    byte = static_cast<BYTE>((byte & ~(mask << shift)) | ((value & mask) << shift));
}

}  // namespace

void SetBitmapValue(const PBITMAP& h, int x, int y, DWORD value)
{
    // This is the inverse of GetBitmapValue and must keep the same bit layout for every depth. As
    // there, the caller guarantees that x and y lie inside the bitmap.
    BYTE* line = DdiScanLine(&h, y);
    switch (h.bmBitsPixel) {
    case 1:
        // Plane p takes bit p of the value. The shifted value still carries the higher bits, which
        // PutBits masks away.
        for (int p = 0; p < h.bmPlanes; ++p)
            PutBits(line[p * h.bmWidthBytes + x / 8], 7 - x % 8, 1, value >> p);
        break;
    case 2:
        PutBits(line[x / 4], 6 - 2 * (x % 4), 3, value);
        break;
    case 4:
        PutBits(line[x / 2], x % 2 ? 0 : 4, 0x0F, value);
        break;
    case 8:
        line[x] = static_cast<BYTE>(value);
        break;
    case 16:
        line[2 * x] = LOBYTE(value);
        line[2 * x + 1] = HIBYTE(value);
        break;
    case 24:
        line[3 * x] = GetBValue(value), line[3 * x + 1] = GetGValue(value), line[3 * x + 2] = GetRValue(value);
        break;
    default:
        // The fourth byte of the pixel is left as it was.
        line[4 * x] = GetBValue(value), line[4 * x + 1] = GetGValue(value), line[4 * x + 2] = GetRValue(value);
        break;
    }
}

namespace {

// ---------------------------------------------------------------------------
// The DIB's format

struct DibView {
    int width = 0;
    int height = 0;  // rows, stored bottom-up
    int bits = 0;
    // Includes the padding that rounds each row up to a multiple of 4 bytes.
    long rowBytes = 0;
    // Zero for 24 bits, where pixels carry their own colour.
    int colours = 0;      // entries of the colour table
    bool core = false;    // BITMAPCOREHEADER with RGBTRIPLEs
    // Points into the caller's BITMAPINFO, which therefore has to outlive the view.
    const BYTE* table = nullptr;
};

bool ParseDib(const BITMAPINFO* info, DibView* view)
{
    if (!info)
        return false;
    // The size field at the start tells the two header kinds apart. It must be exactly that of the
    // core header or at least that of the info header; sizes in between are refused.
    if (info->bmiHeader.biSize == sizeof(BITMAPCOREHEADER)) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(info);
        *view = {core->bcWidth, core->bcHeight, core->bcBitCount, 0, 0, true, nullptr};
    } else if (info->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER)) {
        const BITMAPINFOHEADER& h = info->bmiHeader;
        // Compressed bitmaps are refused, and so are those with a negative height, the top-down
        // kind, because the row arithmetic in this file counts rows from the bottom.
        if (h.biCompression != BI_RGB || h.biHeight <= 0 || h.biHeight > 0xFFFF || h.biWidth <= 0 ||
            h.biWidth > 0xFFFF)
            return false;
        *view = {static_cast<int>(h.biWidth), static_cast<int>(h.biHeight), h.biBitCount, 0,
                 static_cast<int>(h.biClrUsed), false, nullptr};
    } else {
        return false;
    }
    if (view->bits != 1 && view->bits != 4 && view->bits != 8 && view->bits != 24)
        return false;
    // The core header's sizes have not been checked before this point, so zero is caught here.
    if (view->width <= 0 || view->height <= 0)
        return false;
    // A count of 0 means a full table by the DIB convention, and counts too large for the depth
    // are cut to it. At 4 bits, 0 or 300 becomes 16, while 10 stays 10. At 24 bits the result is
    // 0.
    int full = view->bits <= 8 ? 1 << view->bits : 0;
    if (view->colours <= 0 || view->colours > full)
        view->colours = full;
    // Rows are padded to whole 32-bit units. A row of 10 pixels at 24 bits needs 240 bits: (240 +
    // 31) / 32 = 8 units, or 32 bytes, of which 30 hold pixels.
    view->rowBytes = (static_cast<long>(view->width) * view->bits + 31) / 32 * 4;
    // The table starts after biSize bytes, not after a fixed structure, so longer info headers
    // work as well.
    view->table = reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize;
    return true;
}

long TableBytes(const DibView& dib, UINT usage)
{
    // Palette indexes take 2 bytes each, RGBTRIPLEs 3 and RGBQUADs 4. A table of 16 colours thus
    // takes 32, 48 or 64 bytes. The usage decides first: with DIB_PAL_COLORS the header kind makes
    // no difference.
    return static_cast<long>(dib.colours) * (usage == DIB_PAL_COLORS ? 2 : dib.core ? 3 : 4);
}

COLORREF TableColor(const DibView& dib, int i)
{
    // Both entry kinds begin with blue, green, red; they differ only in the step from one entry to
    // the next.
    const BYTE* e = dib.table + i * (dib.core ? 3 : 4);
    return RGB(e[2], e[1], e[0]);
}

WORD TableIndex(const DibView& dib, int i)
{
    // Built from single bytes, low byte first, so the table needs no word alignment.
    const BYTE* e = dib.table + 2 * i;
    return static_cast<WORD>(e[0] | (e[1] << 8));
}

DWORD GetDibValue(const BYTE* row, int bits, int x)
{
    // Gives a colour index up to 8 bits and a COLORREF for 24 bits. DibToTarget::value expects
    // exactly these two forms.
    switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
    case 8: return row[x];
    default: return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
}

void SetDibValue(BYTE* row, int bits, int x, DWORD value)
{
    // Takes the same forms of value that GetDibValue gives. Below 8 bits the other pixels of the
    // byte are kept.
    switch (bits) {
    case 1: PutBits(row[x / 8], 7 - x % 8, 1, value); break;
    case 4: PutBits(row[x / 2], x % 2 ? 0 : 4, 0x0F, value); break;
    case 8: row[x] = static_cast<BYTE>(value); break;
    default: row[3 * x] = GetBValue(value), row[3 * x + 1] = GetGValue(value), row[3 * x + 2] = GetRValue(value);
    }
}

// The DIB's row k (counted from the bottom) in bits that start at firstScan.
const BYTE* DibRow(const DibView& dib, const BYTE* bits, int firstScan, int k)
{
    // With firstScan 5, row 7 begins two rows into the bits. Callers holding the whole picture
    // pass 0; SetDIBits and SetDIBitsToDevice pass their first scan, because their buffer begins
    // there.
    return bits + static_cast<long>(k - firstScan) * dib.rowBytes;
}

bool IsMono(const PBITMAP& h)
{
    // Planes count towards the depth: 1 bit on 4 planes is a 16-colour bitmap and not monochrome.
    return h.bmBitsPixel * h.bmPlanes == 1;
}

long Square(long v) { return v * v; }

// 1 when a colour is nearer white than black.
DWORD MonoValue(COLORREF c)
{
    // Compares squared distances in RGB space. Grey 128 has 49152 to black and 48387 to white and
    // gives 1; grey 127 is the other way round and gives 0.
    long toBlack = Square(GetRValue(c)) + Square(GetGValue(c)) + Square(GetBValue(c));
    long toWhite = Square(255 - GetRValue(c)) + Square(255 - GetGValue(c)) + Square(255 - GetBValue(c));
    return toWhite < toBlack ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Colour conversions for one target bitmap

class TargetColours {
public:
    TargetColours(DeviceContext& dc, PBITMAP& target) : dc_(dc), target_(target)
    {
        // The bitmap's header is changed here so that it names this DC's device before valueOf or
        // colorOf hands it to the driver's ColorInfo.
        target_.bmlpPDevice = dc.device->pdev();
    }

    // The pixel value showing a logical colour.
    DWORD valueOf(COLORREF logical)
    {
        if (IsMono(target_))
            return MonoValue(logical & 0x00FFFFFF);
        if (target_.bmBitsPixel > 8)
            return logical & 0x00FFFFFF;
        DWORD deviceColor = DcLogicalColor(dc_, logical);
        DWORD physical = deviceColor;
        // ColorInfo is called in two ways: with a place for the physical value it translates a
        // colour to a pixel value here, and with null it translates back in colorOf. Without the
        // entry the device colour itself is used.
        if (dc_.device->entries.ColorInfo)
            dc_.device->entries.ColorInfo(&target_, deviceColor, &physical);
        // Cuts the result to the bitmap's depth: 4 planes of 1 bit keep the low 4 bits, a mask of
        // 15.
        return (physical & 0xFF) & ((1u << (target_.bmBitsPixel * target_.bmPlanes)) - 1);
    }

    // The colour a pixel value shows.
    COLORREF colorOf(DWORD value)
    {
        if (IsMono(target_))
            return value ? RGB(255, 255, 255) : RGB(0, 0, 0);
        if (target_.bmBitsPixel > 8)
            return value;
        // The driver is asked once per pixel value; later pixels of the same value are answered
        // from the cache, which lives as long as this object.
        auto found = cache_.find(value);
        if (found != cache_.end())
            return found->second;
        DDI_COLORINFO colorInfo = dc_.device->entries.ColorInfo;
        COLORREF c = colorInfo ? colorInfo(&target_, value, nullptr) & 0x00FFFFFF : 0;
        cache_[value] = c;
        return c;
    }

    int valueCount() const
    {
        // Capped at 256, so tables sized by it stay small for deep bitmaps too.
        int bits = target_.bmBitsPixel * target_.bmPlanes;
        return bits >= 8 ? 256 : 1 << bits;
    }

private:
    DeviceContext& dc_;
    PBITMAP& target_;
    std::unordered_map<DWORD, COLORREF> cache_;
};

// Target values of each DIB colour index (or of each RGB met, for 24 bits).
class DibToTarget {
public:
    DibToTarget(TargetColours& colours, const DibView& dib, UINT usage) : colours_(colours), dib_(dib)
    {
        // For indexed DIBs the colours are converted once here, so a pixel later costs just a
        // lookup. A 24-bit DIB has no colours in its table and skips the loop.
        for (int i = 0; i < dib.colours; ++i) {
            COLORREF logical = usage == DIB_PAL_COLORS ? PALETTEINDEX(TableIndex(dib, i)) : TableColor(dib, i);
            byIndex_.push_back(colours.valueOf(logical));
        }
    }

    DWORD value(DWORD dibValue)
    {
        // A table shortened by biClrUsed may have fewer entries than the pixels can name. With 10
        // colours at 4 bits, pixel value 12 has no entry and becomes 0.
        if (dib_.bits <= 8)
            return dibValue < byIndex_.size() ? byIndex_[dibValue] : 0;
        // True-colour pixels are converted on first sight and remembered by their RGB, since a
        // picture tends to repeat its colours.
        auto found = byRgb_.find(dibValue);
        if (found != byRgb_.end())
            return found->second;
        DWORD v = colours_.valueOf(dibValue);
        byRgb_[dibValue] = v;
        return v;
    }

private:
    TargetColours& colours_;
    const DibView& dib_;
    std::vector<DWORD> byIndex_;
    std::unordered_map<DWORD, DWORD> byRgb_;
};

// Copies DIB rows [k0, k1) (from the bottom) and columns [x0, x0 + width)
// into the bitmap: DIB row k lands on bitmap row rowBase + rowStep * k and
// column x0 + i on bitmap column dstX + i.
void ConvertIn(DeviceContext& dc, PBITMAP& target, const DibView& dib, const BYTE* bits, UINT usage, int firstScan,
               int k0, int k1, int rowBase, int rowStep, int x0, int width, int dstX)
{
    // The colour map is built before the rows are walked and is shared by them all. It refers to
    // colours, which must be declared first so that it is destroyed last.
    TargetColours colours(dc, target);
    DibToTarget map(colours, dib, usage);
    for (int k = k0; k < k1; ++k) {
        // With rowStep -1 the bottom-up DIB is turned upright: for rowBase 99, row 0 lands on
        // bitmap row 99 and row 99 on row 0.
        int y = rowBase + rowStep * k;
        if (y < 0 || y >= target.bmHeight)
            continue;
        const BYTE* row = DibRow(dib, bits, firstScan, k);
        for (int i = 0; i < width; ++i) {
            int x = dstX + i;
            // Only the target side is clipped. The source columns x0 to x0 + width - 1 and the
            // rows k0 to k1 - 1 must exist in the DIB, which the callers see to.
            if (x >= 0 && x < target.bmWidth)
                SetBitmapValue(target, x, y, map.value(GetDibValue(row, dib.bits, x0 + i)));
        }
    }
}

// ---------------------------------------------------------------------------
// Bitmap to DIB

// Fills the DIB's colour table and returns, per target value, the DIB value.
class TargetToDib {
public:
    TargetToDib(DeviceContext& dc, TargetColours& colours, const PBITMAP& source, DibView& dib, BITMAPINFO* info,
                UINT usage)
        : colours_(colours), dib_(dib), tableBytes_(reinterpret_cast<BYTE*>(info) + info->bmiHeader.biSize)
    {
        if (dib.bits > 8)
            return;
        int n = 1 << dib.bits;
        // The table is written in full whatever biClrUsed said, so the caller's buffer needs room
        // for all 2^bits entries: at 8 bits that is 256 entries, or 1024 bytes as RGBQUADs.
        dib.colours = n;
        if (usage == DIB_PAL_COLORS)
            fillPaletteIndexes(dc, n);
        else
            fillRgb(source, n);
    }

    DWORD value(DWORD sourceValue)
    {
        if (dib_.bits > 8)
            return colours_.colorOf(sourceValue);
        // The direct table answers first. Values beyond its end, or marked -1, are matched by
        // colour below.
        if (sourceValue < direct_.size() && direct_[sourceValue] >= 0)
            return static_cast<DWORD>(direct_[sourceValue]);
        COLORREF c = colours_.colorOf(sourceValue);
        int best = 0;
        // A negative distance means that nothing has been compared yet. As the test below is
        // strict, the lowest index wins among equally near entries.
        long bestDistance = -1;
        for (size_t i = 0; i < table_.size(); ++i) {
            COLORREF t = table_[i];
            long d = Square(GetRValue(c) - GetRValue(t)) + Square(GetGValue(c) - GetGValue(t)) +
                     Square(GetBValue(c) - GetBValue(t));
            if (bestDistance < 0 || d < bestDistance)
                best = static_cast<int>(i), bestDistance = d;
        }
        return static_cast<DWORD>(best);
    }

private:
    void fillRgb(const PBITMAP& source, int n)
    {
        bool sameDepth = source.bmBitsPixel * source.bmPlanes == dib_.bits;
        // Only this many table entries have a bitmap value behind them. An 8-bit DIB of a
        // 16-colour bitmap gets 16 device colours and then black up to entry 255.
        int known = std::min(n, colours_.valueCount());
        for (int i = 0; i < n; ++i) {
            COLORREF c = 0;
            // A 1-bit DIB gets black and white whatever the source is; pixels of a deeper source
            // are then matched to the nearer of the two.
            if (dib_.bits == 1)
                c = i ? RGB(255, 255, 255) : RGB(0, 0, 0);
            else if (i < known)
                c = colours_.colorOf(static_cast<DWORD>(i));
            table_.push_back(c);
            BYTE* e = tableBytes_ + i * (dib_.core ? 3 : 4);
            e[0] = GetBValue(c), e[1] = GetGValue(c), e[2] = GetRValue(c);
            if (!dib_.core)
                e[3] = 0;
        }
        // Values the table shows as they are need no matching.
        if (sameDepth || IsMono(source))
            for (int i = 0; i < known; ++i)
                direct_.push_back(i);
    }

    void fillPaletteIndexes(DeviceContext& dc, int n)
    {
        PaletteObject* palette = LookupPalette(dc.s.palette);
        int entries = palette ? static_cast<int>(palette->entries.size()) : 0;
        for (int i = 0; i < n; ++i) {
            int index = i < entries ? i : 0;
            BYTE* e = tableBytes_ + 2 * i;
            e[0] = LOBYTE(index), e[1] = HIBYTE(index);
            const PALETTEENTRY& p = palette->entries[index];
            table_.push_back(RGB(p.peRed, p.peGreen, p.peBlue));
        }
        // A value that an entry of the palette maps to is that entry.
        direct_.assign(colours_.valueCount(), -1);
        // Runs downwards so that when several palette entries map to one device value, the lowest
        // index is written last and stays.
        for (int i = std::min(n, entries) - 1; i >= 0; --i) {
            DWORD v = colours_.valueOf(PALETTEINDEX(i));
            if (v < direct_.size())
                direct_[v] = i;
        }
    }

    TargetColours& colours_;
    DibView& dib_;
    std::vector<COLORREF> table_;
    BYTE* tableBytes_;         // the caller's colour table, filled here
    std::vector<int> direct_;  // -1: match by colour
};

void WriteHeader(BITMAPINFO* info, const DibView& dib, int height)
{
    // A core header has no such fields; at their offsets lies its colour table, which these writes
    // would damage.
    if (dib.core)
        return;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(dib.rowBytes * height);
    // Zero stands for a full table, which is what TargetToDib wrote.
    info->bmiHeader.biClrUsed = 0;
}

// A translation of DIB_PAL_COLORS indexes to device colour indexes.
std::vector<WORD> PaletteTranslate(DeviceContext& dc, const DibView& dib, UINT usage)
{
    std::vector<WORD> translate;
    // The empty result makes the callers pass a null translation to the driver.
    if (usage != DIB_PAL_COLORS)
        return translate;
    for (int i = 0; i < dib.colours; ++i) {
        BYTE index = 0;
        // The direct lookup of the device index comes first; if it fails, the entry is resolved as
        // a colour, and the low byte of the physical colour is used.
        if (!PaletteIndexToDevice(dc, TableIndex(dib, i), &index))
            index = static_cast<BYTE>(DcPhysicalColor(dc, PALETTEINDEX(TableIndex(dib, i))));
        translate.push_back(index);
    }
    return translate;
}

}  // namespace

std::unique_ptr<BitmapObject> DibPatternBitmap(DeviceContext& dc, const std::vector<BYTE>& packed, UINT usage)
{
    DibView dib;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data());
    if (packed.size() < sizeof(BITMAPCOREHEADER) || !ParseDib(info, &dib))
        return nullptr;
    long offset = static_cast<long>(info->bmiHeader.biSize) + TableBytes(dib, usage);
    // The packed block must hold header, table and every row, because the rows taken below are the
    // last ones stored.
    if (static_cast<long>(packed.size()) < offset + dib.rowBytes * dib.height)
        return nullptr;
    auto bitmap = MakeBitmap(8, 8, DcSurfacePlanes(dc), DcSurfaceBits(dc));
    if (!bitmap)
        return nullptr;
    // The pattern is the picture's top-left 8 x 8 pixels.
    int rows = std::min(8, dib.height);
    // The top rows come last in a bottom-up DIB. For 20 rows, rows 12 to 19 are used: row 19 lands
    // on bitmap row 0 and row 12 on row 7.
    int top = dib.height - rows;
    ConvertIn(dc, bitmap->header, dib, packed.data() + offset, usage, 0, top, dib.height, dib.height - 1, -1, 0,
              std::min(8, dib.width), 0);
    return bitmap;
}

}  // namespace gdi

using namespace gdi;

namespace {

// Checks shared by the DIB calls; false for bad arguments.
bool DibArguments(HDC hdc, const BITMAPINFO* info, UINT usage, DeviceContext** dc, DibView* dib)
{
    *dc = LookupDC(hdc);
    return *dc && (usage == DIB_RGB_COLORS || usage == DIB_PAL_COLORS) && ParseDib(info, dib);
}

// DIB rows [first, first + count) clipped to the picture.
bool ScanRange(const DibView& dib, UINT first, UINT count, int* k0, int* k1)
{
    // For a picture of 100 rows, first 90 and count 20 give rows 90 to 99. An empty range makes
    // the function return false, and the calls then answer 0.
    long end = std::min<long>(static_cast<long>(first) + count, dib.height);
    *k0 = static_cast<int>(first);
    *k1 = static_cast<int>(end);
    return *k0 < *k1;
}

}  // namespace

int SetDIBits(HDC hdc, HBITMAP hBitmap, UINT nStartScan, UINT nNumScans, const void* lpBits,
              const BITMAPINFO* lpBitsInfo, UINT wUsage)
{
    DeviceContext* dc;
    DibView dib;
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    int k0, k1;
    if (!DibArguments(hdc, lpBitsInfo, wUsage, &dc, &dib) || !bitmap || bitmap->stock || !lpBits ||
        !ScanRange(dib, nStartScan, nNumScans, &k0, &k1))
        return 0;
    PBITMAP& target = bitmap->header;
    // Set before the driver is called, which receives this header; the TargetColours made in
    // ConvertIn comes too late for that.
    target.bmlpPDevice = dc->device->pdev();
    if (DDI_DEVICEBITMAPBITS bits = dc->device->entries.DeviceBitmapBits) {
        std::vector<WORD> translate = PaletteTranslate(*dc, dib, wUsage);
        int done = bits(&target, DBB_SET, k0, k1 - k0, const_cast<void*>(lpBits), const_cast<BITMAPINFO*>(lpBitsInfo),
                        DcDrawMode(*dc), translate.empty() ? nullptr : translate.data());
        // A positive count from the driver is the final answer. Zero or less means it did not do
        // the work, and the conversion below takes over.
        if (done > 0)
            return done;
    }
    // The bits begin with row k0, hence k0 both as first scan and as first row. The flip uses the
    // DIB's height, so the picture's top row meets bitmap row 0 even when the heights differ.
    ConvertIn(*dc, target, dib, static_cast<const BYTE*>(lpBits), wUsage, k0, k0, k1, dib.height - 1, -1, 0,
              std::min<int>(dib.width, target.bmWidth), 0);
    return k1 - k0;
}

int GetDIBits(HDC hdc, HBITMAP hBitmap, UINT nStartScan, UINT nNumScans, void* lpBits, BITMAPINFO* lpBitsInfo,
              UINT wUsage)
{
    DeviceContext* dc = LookupDC(hdc);
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    if (!dc || !bitmap || !lpBitsInfo || (wUsage != DIB_RGB_COLORS && wUsage != DIB_PAL_COLORS))
        return 0;
    PBITMAP& source = bitmap->header;
    if (!lpBits) {
        // Only the picture's format is asked for.
        if (lpBitsInfo->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
            return 0;
        BITMAPINFOHEADER& h = lpBitsInfo->bmiHeader;
        h.biWidth = source.bmWidth;
        h.biHeight = source.bmHeight;
        h.biPlanes = 1;
        // A depth set by the caller is kept, and the image size below is computed for it; only 0
        // asks for the bitmap's own depth.
        if (h.biBitCount == 0)
            h.biBitCount = static_cast<WORD>(source.bmBitsPixel * source.bmPlanes);
        h.biSizeImage = static_cast<DWORD>((static_cast<long>(h.biWidth) * h.biBitCount + 31) / 32 * 4 * h.biHeight);
        return source.bmHeight;
    }
    DibView dib;
    int k0, k1;
    if (!ParseDib(lpBitsInfo, &dib) || !ScanRange(dib, nStartScan, nNumScans, &k0, &k1))
        return 0;
    source.bmlpPDevice = dc->device->pdev();
    if (DDI_DEVICEBITMAPBITS bits = dc->device->entries.DeviceBitmapBits) {
        std::vector<WORD> translate = PaletteTranslate(*dc, dib, wUsage);
        int done = bits(&source, DBB_GET, k0, k1 - k0, lpBits, lpBitsInfo, DcDrawMode(*dc),
                        translate.empty() ? nullptr : translate.data());
        if (done > 0)
            return done;
    }
    TargetColours colours(*dc, source);
    TargetToDib map(*dc, colours, source, dib, lpBitsInfo, wUsage);
    int width = std::min<int>(dib.width, source.bmWidth);
    for (int k = k0; k < k1; ++k) {
        // The first requested row goes to the start of the buffer, so fetching in bands needs room
        // for just the rows of one band.
        BYTE* row = static_cast<BYTE*>(lpBits) + static_cast<long>(k - k0) * dib.rowBytes;
        // Clears the padding, the columns beyond a narrower bitmap, and whole rows that the bitmap
        // does not have, which are skipped below but still counted.
        std::memset(row, 0, static_cast<size_t>(dib.rowBytes));
        int y = dib.height - 1 - k;
        if (y < 0 || y >= source.bmHeight)
            continue;
        for (int x = 0; x < width; ++x)
            SetDibValue(row, dib.bits, x, map.value(GetBitmapValue(source, x, y)));
    }
    WriteHeader(lpBitsInfo, dib, k1 - k0);
    return k1 - k0;
}

int SetDIBitsToDevice(HDC hdc, int DestX, int DestY, int nWidth, int nHeight, int SrcX, int SrcY, UINT nStartScan,
                      UINT nNumScans, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT wUsage)
{
    DeviceContext* dc;
    DibView dib;
    int k0, k1;
    if (!DibArguments(hdc, lpBitsInfo, wUsage, &dc, &dib) || !lpBits || nWidth <= 0 || nHeight <= 0 ||
        !ScanRange(dib, nStartScan, nNumScans, &k0, &k1) || dc->type == DcType::Info)
        return 0;
    // The rows of this call that fall in the source rectangle.
    int r0 = std::max(k0, SrcY), r1 = std::min(k1, SrcY + nHeight);
    int c0 = std::max(0, SrcX), c1 = std::min(dib.width, SrcX + nWidth);
    // A band outside the source rectangle is a success with nothing to draw, so a caller sending
    // the picture in bands need not work out which ones matter.
    if (r0 >= r1 || c0 >= c1)
        return k1 - k0;
    // Only the destination point goes through the mapping mode; nWidth and nHeight are used as
    // device pixels.
    POINT p = DcToDevice(*dc, {DestX, DestY});
    // Device row of DIB row k (from the bottom): the source rectangle's
    // bottom row lands on the destination's bottom row.
    int rowOf0 = p.y + nHeight - 1 + SrcY;
    ScratchDC scratch(dc->device, c1 - c0, r1 - r0, DcSurfacePlanes(*dc), DcSurfaceBits(*dc));
    if (!scratch.ok())
        return 0;
    // The scratch bitmap holds rows r0..r1 - 1 upright.
    ConvertIn(*dc, scratch.bitmap(), dib, static_cast<const BYTE*>(lpBits), wUsage, k0, r0, r1, r1 - 1, -1, c0,
              c1 - c0, 0);
    // Row r1 - 1 is the highest one drawn. With p.y 100, nHeight 50 and SrcY 0, row 0 belongs on
    // device row 149; a band of rows 0 to 9 then starts at 149 - 9 = 140.
    int top = rowOf0 - (r1 - 1);
    // Columns cut off on the left move the start: SrcX -3 gives c0 = 0 and a left edge 3 pixels
    // further right.
    int left = p.x + (c0 - SrcX);
    if (DcBitBlt(*dc, left, top, c1 - c0, r1 - r0, &scratch.dc(), 0, 0, SRCCOPY) != DdiResult::Done)
        return 0;
    return k1 - k0;
}

int StretchDIBits(HDC hdc, int DestX, int DestY, int nDestWidth, int nDestHeight, int SrcX, int SrcY, int nSrcWidth,
                  int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT wUsage, DWORD dwRop)
{
    DeviceContext* dc;
    DibView dib;
    if (!DibArguments(hdc, lpBitsInfo, wUsage, &dc, &dib) || !lpBits || nSrcWidth == 0 || nSrcHeight == 0 ||
        nDestWidth == 0 || nDestHeight == 0 || dc->type == DcType::Info)
        return 0;
    RECT src = NormalizedRect(SrcX, SrcY, SrcX + nSrcWidth, SrcY + nSrcHeight);  // rows from the bottom
    RECT whole{0, 0, dib.width, dib.height};
    RECT part;
    // The source rectangle must lie wholly inside the DIB. It is refused and not clipped, since
    // ConvertIn reads its source unchecked.
    if (!IntersectRects(src, whole, &part) || part.left != src.left || part.right != src.right ||
        part.top != src.top || part.bottom != src.bottom)
        return 0;
    int w = src.right - src.left, h = src.bottom - src.top;
    ScratchDC scratch(dc->device, w, h, DcSurfacePlanes(*dc), DcSurfaceBits(*dc));
    if (!scratch.ok())
        return 0;
    // The scratch bitmap holds the source rectangle upright.
    ConvertIn(*dc, scratch.bitmap(), dib, static_cast<const BYTE*>(lpBits), wUsage, 0, src.top, src.bottom,
              src.bottom - 1, -1, src.left, w, 0);
    scratch.dc().s.bkColor = dc->s.bkColor;
    scratch.dc().s.textColor = dc->s.textColor;
    // Both corners are mapped, and their difference gives a device size that follows the mapping
    // mode, including its sign when an axis is mirrored.
    POINT a = DcToDevice(*dc, {DestX, DestY});
    POINT b = DcToDevice(*dc, {DestX + nDestWidth, DestY + nDestHeight});
    // A negative size starts at the far edge and runs back. With nSrcWidth -20, w is 20 and the
    // blit reads from column 20 leftwards, which mirrors the picture.
    int sx = nSrcWidth < 0 ? w : 0, sy = nSrcHeight < 0 ? h : 0;
    if (DcStretchBlt(*dc, a.x, a.y, b.x - a.x, b.y - a.y, &scratch.dc(), sx, sy, nSrcWidth, nSrcHeight, dwRop) !=
        DdiResult::Done)
        return 0;
    return h;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* lpInfoHeader, DWORD dwUsage, const void* lpInitBits,
                       const BITMAPINFO* lpInitInfo, UINT wUsage)
{
    if (!lpInfoHeader || !LookupDC(hdc))
        return 0;
    int width, height;
    // The size comes from this header, while the bits are described by lpInitInfo, whose format
    // may differ.
    if (lpInfoHeader->biSize == sizeof(BITMAPCOREHEADER)) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(lpInfoHeader);
        width = core->bcWidth, height = core->bcHeight;
    } else {
        width = lpInfoHeader->biWidth;
        height = lpInfoHeader->biHeight;
    }
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
    if (bitmap && (dwUsage & CBM_INIT) && lpInitBits && lpInitInfo &&
        SetDIBits(hdc, bitmap, 0, static_cast<UINT>(height), lpInitBits, lpInitInfo, wUsage) == 0) {
        // The new bitmap would have no owner once 0 is returned, so it is deleted here.
        DeleteObject(bitmap);
        return 0;
    }
    return bitmap;
}
