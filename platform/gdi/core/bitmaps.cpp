// Device-dependent bitmaps: layout in memory, creation, bits in and out,
// dimensions, and bitmaps loaded from resources.
#include "dc_internal.h"
#include "kernel_module.h"
#include "kernel_resource.h"
#include "platform.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gdi {

namespace {

// Larger bitmaps are refused rather than risk exhausting memory.
constexpr long long kMaxBitmapBytes = 512LL * 1024 * 1024;

// Several planes are possible only with one bit per pixel; every deeper format is packed into a
// single plane.
bool ValidFormat(int planes, int bitsPixel)
{
    switch (bitsPixel) {
    case 1:
        return planes >= 1 && planes <= 8;
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return planes == 1;
    default:
        return false;
    }
}

}  // namespace

// Fills in the header and allocates zeroed bits. The planes of one row lie next to each other, so
// a scan line is widthBytes * planes long. When it fails at the size limit or the allocation, the
// header has already been overwritten, so the object should be thrown away as MakeBitmap does.
bool LayoutBitmap(BitmapObject& bitmap, int width, int height, int planes, int bitsPixel)
{
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || !ValidFormat(planes, bitsPixel))
        return false;
    // Each plane's row is padded to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 * 2
    // = 4 bytes.
    long widthBytes = (static_cast<long>(width) * bitsPixel + 15) / 16 * 2;
    long stride = widthBytes * planes;
    if (stride > DDI_SEGMENT_BYTES)
        return false;
    long long total = static_cast<long long>(stride) * height;
    PBITMAP& h = bitmap.header;
    h = PBITMAP{};
    h.bmWidth = static_cast<WORD>(width);
    h.bmHeight = static_cast<WORD>(height);
    h.bmWidthBytes = static_cast<WORD>(widthBytes);
    h.bmPlanes = static_cast<BYTE>(planes);
    h.bmBitsPixel = static_cast<BYTE>(bitsPixel);
    h.bmWidthPlanes = static_cast<DWORD>(stride);
    h.bmScanSegment = static_cast<WORD>(height);
    if (total > DDI_SEGMENT_BYTES) {
        // Scan lines never cross a 64 KB segment, as drivers expect.
        long perSegment = DDI_SEGMENT_BYTES / stride;
        long segments = (height + perSegment - 1) / perSegment;
        // Full segments count with their unused tail, the last one only with its rows. For 640 x
        // 480 at 8 bits, 102 rows fit in a segment, 5 segments are needed, and the total is 4 *
        // 65536 + 72 * 640 = 308224 bytes, with 256 fill bytes per full segment.
        total = (segments - 1) * DDI_SEGMENT_BYTES + (height - (segments - 1) * perSegment) * stride;
        h.bmSegmentIndex = 1;
        h.bmScanSegment = static_cast<WORD>(perSegment);
        h.bmFillBytes = static_cast<WORD>(DDI_SEGMENT_BYTES - perSegment * stride);
    }
    if (total > kMaxBitmapBytes)
        return false;
    try {
        bitmap.bits.assign(static_cast<size_t>(total), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The header points into the vector's storage, so bits must not be resized or reassigned
    // without setting this again.
    h.bmBits = bitmap.bits.data();
    return true;
}

std::unique_ptr<BitmapObject> MakeBitmap(int width, int height, int planes, int bitsPixel)
{
    auto bitmap = std::make_unique<BitmapObject>();
    if (!LayoutBitmap(*bitmap, width, height, planes, bitsPixel))
        return nullptr;
    return bitmap;
}

// Decided from the major version that GetVersion reports, in the low byte of the low word.
bool Windows2PlaneLayout()
{
    return LOBYTE(LOWORD(GetVersion())) < 3;
}

namespace {

// Row r of the packed bits the application sees: Windows 3 gives all rows
// of plane 0, then of plane 1, ...; Windows 2 the planes of row 0, then of
// row 1, ...
BYTE* PackedRow(const PBITMAP& h, long r, bool interleaved)
{
    // For 3 rows and 2 planes, packed row 4 is row 1 of plane 1 in the Windows 3 order, but row 2
    // of plane 0 in the Windows 2 order. Only the application's order differs; the place of a
    // plane in memory is the same.
    int plane = interleaved ? static_cast<int>(r % h.bmPlanes) : static_cast<int>(r / h.bmHeight);
    int y = interleaved ? static_cast<int>(r / h.bmPlanes) : static_cast<int>(r % h.bmHeight);
    return DdiScanLine(&h, y) + static_cast<long>(plane) * h.bmWidthBytes;
}

// Copies up to `count` packed bytes into `out`, or from `in` into the bitmap.
LONG CopyPacked(BitmapObject& bitmap, LONG count, BYTE* out, const BYTE* in)
{
    // The direction follows from `in`: when it is set, `out` is ignored. Going row by row is
    // needed because the bitmap may have gaps at segment ends, which the packed form does not
    // contain.
    const PBITMAP& h = bitmap.header;
    long rows = static_cast<long>(h.bmHeight) * h.bmPlanes;
    bool interleaved = Windows2PlaneLayout();
    LONG done = 0;
    for (long r = 0; r < rows && done < count; ++r) {
        // The last row may be partial: with 4-byte rows a count of 10 copies 4, 4 and 2 bytes. A
        // count beyond the bitmap stops at its last row, and the result tells how much was copied.
        long n = std::min<long>(h.bmWidthBytes, count - done);
        BYTE* row = PackedRow(h, r, interleaved);
        if (in)
            std::memcpy(row, in + done, static_cast<size_t>(n));
        else
            std::memcpy(out + done, row, static_cast<size_t>(n));
        done += n;
    }
    return done;
}

HBITMAP AddBitmap(std::unique_ptr<BitmapObject> bitmap)
{
    return bitmap ? AddObject(std::move(bitmap)) : 0;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (PlatformFaultHit(FAULT_CREATEBITMAP) || nPlanes > 8 || nBitCount > 32)
        return 0;
    auto bitmap = MakeBitmap(nWidth, nHeight, static_cast<int>(nPlanes), static_cast<int>(nBitCount));
    if (!bitmap)
        return 0;
    if (lpBits) {
        const PBITMAP& h = bitmap->header;
        // The packed size leaves out segment fill, so it is never more than the allocation and
        // stays within a LONG. The caller's buffer carries no length and must hold this many
        // bytes, with rows padded to 16-bit words.
        LONG size = static_cast<LONG>(h.bmWidthBytes) * h.bmHeight * h.bmPlanes;
        CopyPacked(*bitmap, size, nullptr, static_cast<const BYTE*>(lpBits));
    }
    return AddBitmap(std::move(bitmap));
}

HBITMAP CreateBitmapIndirect(const BITMAP* lpBitmap)
{
    if (!lpBitmap)
        return 0;
    return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel,
                        lpBitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || nWidth < 0 || nHeight < 0)
        return 0;
    // A zero width or height gives a 1 x 1 monochrome bitmap rather than a failure; negative sizes
    // were refused above.
    if (nWidth == 0 || nHeight == 0)
        return CreateBitmap(1, 1, 1, 1, nullptr);
    // A memory DC gives the format of the bitmap selected in it.
    return CreateBitmap(nWidth, nHeight, static_cast<UINT>(DcSurfacePlanes(*dc)),
                        static_cast<UINT>(DcSurfaceBits(*dc)), nullptr);
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int nWidth, int nHeight)
{
    // Never discarded: bitmap memory is plain memory here.
    return CreateCompatibleBitmap(hdc, nWidth, nHeight);
}

LONG GetBitmapBits(HBITMAP hBitmap, LONG dwCount, void* lpBits)
{
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    if (!bitmap || !lpBits || dwCount <= 0)
        return 0;
    return CopyPacked(*bitmap, dwCount, static_cast<BYTE*>(lpBits), nullptr);
}

LONG SetBitmapBits(HBITMAP hBitmap, DWORD dwCount, const void* lpBits)
{
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    // Stock bitmaps are shared and must keep their contents, so writing to them is refused.
    if (!bitmap || !lpBits || dwCount == 0 || bitmap->stock)
        return 0;
    // Clamped because a DWORD above 0x7FFFFFFF would turn negative as a LONG and nothing would be
    // copied.
    LONG count = static_cast<LONG>(std::min<DWORD>(dwCount, 0x7FFFFFFF));
    return CopyPacked(*bitmap, count, nullptr, static_cast<const BYTE*>(lpBits));
}

// Only records the two numbers for GetBitmapDimension; neither the pixels nor the header change.
// The old pair is returned packed into 16 bits each.
DWORD SetBitmapDimension(HBITMAP hBitmap, int X, int Y)
{
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    if (!bitmap)
        return 0;
    DWORD old = MAKELONG(bitmap->dimension.cx, bitmap->dimension.cy);
    bitmap->dimension = {X, Y};
    return old;
}

DWORD GetBitmapDimension(HBITMAP hBitmap)
{
    BitmapObject* bitmap = LookupBitmap(hBitmap);
    return bitmap ? MAKELONG(bitmap->dimension.cx, bitmap->dimension.cy) : 0;
}

namespace {

// A decoded resource bitmap as a bottom-up DIB with its colour table.
struct ResourceDib {
    // Header and colour table sit in one buffer without a gap, which is what lets LoadBitmap pass
    // it as a BITMAPINFO.
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
};

ResourceDib MakeResourceDib(const DecodedBitmap& decoded)
{
    ResourceDib dib;
    int colours = static_cast<int>(decoded.colours.size());
    // Zero filling also sets the fields not assigned below, among them biCompression, where zero
    // means uncompressed.
    dib.info.assign(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD), 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = decoded.width;
    header->biHeight = decoded.height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(decoded.bitsPerPixel);
    header->biClrUsed = static_cast<DWORD>(colours);
    auto* table = reinterpret_cast<RGBQUAD*>(dib.info.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < colours; ++i)
        table[i] = {decoded.colours[i].blue, decoded.colours[i].green, decoded.colours[i].red, 0};
    dib.bits.resize(static_cast<size_t>(decoded.rowBytes) * decoded.height);
    // The decoded rows run from top to bottom and the DIB from bottom to top, so with height 3 row
    // 0 goes to row 2. The row size is kept, so the decoder must already deliver the four-byte
    // alignment of DIB rows.
    for (int y = 0; y < decoded.height; ++y)
        std::memcpy(&dib.bits[static_cast<size_t>(decoded.height - 1 - y) * decoded.rowBytes],
                    &decoded.bits[static_cast<size_t>(y) * decoded.rowBytes], static_cast<size_t>(decoded.rowBytes));
    return dib;
}

// Looks at the depth only: a 1-bit picture with any two colours in its table qualifies.
bool IsBlackAndWhite(const DecodedBitmap& decoded)
{
    return decoded.bitsPerPixel == 1;
}

}  // namespace

// Finds and decodes the resource, turns it into a DIB and lets SetDIBits convert that into a new
// bitmap. The resource is decoded before the screen DC is created, so a missing or unreadable one
// needs no cleanup. The caller owns the returned bitmap.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpszBitmap)
{
    ResourceBytes bytes;
    DecodedBitmap decoded;
    if (!hInstance || !FindResourceBytes(hInstance, lpszBitmap, RT_BITMAP, bytes) ||
        !DecodeBitmapFile(bytes.data, bytes.size, decoded))
        return 0;
    ResourceDib dib = MakeResourceDib(decoded);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!screen)
        return 0;
    // Two-colour pictures become monochrome bitmaps, others the display's format.
    HBITMAP bitmap = IsBlackAndWhite(decoded) ? CreateBitmap(decoded.width, decoded.height, 1, 1, nullptr)
                                              : CreateCompatibleBitmap(screen, decoded.width, decoded.height);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.info.data());
    // No scan lines set means the conversion failed; the bitmap is then deleted so that the caller
    // gets 0 and not a blank picture. The DC is released on both paths.
    if (bitmap && SetDIBits(screen, bitmap, 0, static_cast<UINT>(decoded.height), dib.bits.data(), info,
                            DIB_RGB_COLORS) == 0) {
        DeleteObject(bitmap);
        bitmap = 0;
    }
    DeleteDC(screen);
    return bitmap;
}
