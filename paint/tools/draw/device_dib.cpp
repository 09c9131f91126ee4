// BandToDeviceDib: a banded 1- or 8-bit band bitmap sent to a device band by
// band as device-independent rows, fetched and put through the display
// extension library.
#include "band_draw.h"
#include "extension_call.h"
#include "globals.h"

#include <memory>
#include <new>

namespace {

#pragma pack(push, 1)
// Sends a band bitmap to a device one band at a time. BandToDeviceDib checks the format, then
// prepares one header with colour table, one row buffer and one GDI bitmap of band size. For each
// band SendBand loads the bits into the bitmap, fetches them as device-independent rows and puts
// those on the device. The bands share these buffers through DibJob, which only borrows them, so
// they must outlive the walk.
struct DibInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};
#pragma pack(pop)

void FillColourTable(DibInfo* info, HANDLE palette, int bitsPerPixel)
{
    const int entries = 1 << bitsPerPixel;
    const int known = palette ? PaletteCount(palette) : 0;
    for (int i = 0; i < entries; i++) {
        const COLORREF colour = i < known ? GetPaletteEntry(palette, i) : RGB(255, 255, 255);
        // A COLORREF holds red in its low byte while an RGBQUAD starts with blue, so the
        // components are placed one by one.
        info->colours[i] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    }
}

struct DibJob {
    HDC destDC;
    POINT position;
    HDC extensionDC;
    HBITMAP band;    // one band's pixels as a GDI bitmap
    DibInfo* info;
    BYTE* rows;      // the band's device-independent rows
};

BOOL SendBand(BandWalkRequest* request, const RECT* band)
{
    const DibJob& job = *static_cast<const DibJob*>(request->context);
    const BandBitmap& d = request->descriptor;
    SetBitmapBits(job.band, (DWORD)d.stripRowBytes * d.rowsPerBand, request->bandBits);
    const int bandRows = band->bottom - band->top + 1;
    DIBTRANSFER fetch = {};
    // The fetch covers a full band even when the last one is only partly used, matching the height
    // in the DIB header.
    fetch.wNumScans = d.rowsPerBand;
    fetch.lpBits = job.rows;
    fetch.lpBitsInfo = reinterpret_cast<BITMAPINFO*>(job.info);
    fetch.wUsage = DIB_RGB_COLORS;
    if (CallExtension((WORD)job.extensionDC, EXT_GET_DIBITS, (WORD)job.band, &fetch) <= 0)
        return FALSE;
    // The rows are bottom-up: the band's top rows are the last scans.
    DIBTRANSFER put = fetch;
    put.xDest = (SHORT)(job.position.x + band->left);
    put.yDest = (SHORT)(job.position.y + band->top);
    put.cx = (SHORT)(band->right - band->left + 1);
    put.cy = (SHORT)bandRows;
    // With 64 rows per band and 20 used in the last one, ySrc is 44, which passes over the 44
    // unused rows at the bottom.
    put.ySrc = (SHORT)(d.rowsPerBand - bandRows);
    return CallExtension((WORD)job.destDC, EXT_SET_DIBITS_TO_DEVICE, 0, &put) > 0;
}

}  // namespace

BOOL BandToDeviceDib(HDC destDC, POINT position, HANDLE bandBitmap, HDC extensionDC, HANDLE palette)
{
    BandBitmap d;
    if (!destDC || !extensionDC || !ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d) || !d.banded ||
        d.header.bmPlanes != 1 || (d.header.bmBitsPixel != 1 && d.header.bmBitsPixel != 8))
        return FALSE;
    const int bits = d.header.bmBitsPixel;
    std::unique_ptr<DibInfo> info(new (std::nothrow) DibInfo());
    // Device-independent rows are padded to 4 bytes: 33 pixels of 1 bit take 8 bytes, 101 pixels
    // of 8 bits take 104.
    const long rowBytes = ((long)d.stripWidth * bits + 31) / 32 * 4;
    std::unique_ptr<BYTE[]> rows(new (std::nothrow) BYTE[(size_t)(rowBytes * d.rowsPerBand)]);
    HBITMAP band = CreateBitmap(d.stripWidth, d.rowsPerBand, 1, (UINT)bits, nullptr);
    BOOL ok = FALSE;
    if (info && rows && band) {
        info->header.biSize = sizeof(BITMAPINFOHEADER);
        info->header.biWidth = d.stripWidth;
        info->header.biHeight = d.rowsPerBand;
        info->header.biPlanes = 1;
        info->header.biBitCount = (WORD)bits;
        info->header.biCompression = BI_RGB;
        FillColourTable(info.get(), palette, bits);
        DibJob job = {destDC, position, extensionDC, band, info.get(), rows.get()};
        BandWalkRequest request = {};
        request.flags = BANDWALK_READONLY;
        request.rect = RECT{0, 0, d.header.bmWidth - 1, d.header.bmHeight - 1};
        request.context = &job;
        ok = WalkBandsDirect(bandBitmap, SendBand, &request);
    }
    // The GDI bitmap is not held by a smart pointer, so it is deleted here whether or not the
    // other allocations succeeded.
    DeleteObjectIfAny(band);
    return ok;
}
