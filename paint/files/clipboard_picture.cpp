// The clipboard read as a picture file ("CLIPBRD.TMP"): the plain CF_BITMAP
// another program put there. The program's own clipboard format comes with
// the cutouts.
#include "picture_files.h"

#include "file_messages.h"
#include "globals.h"
#include "image_rows.h"
#include "imagestore.h"
#include "picture_palette.h"

#include <vector>

namespace {

bool Readable(const BITMAP& header)
{
    const int bits = header.bmBitsPixel;
    return header.bmWidth > 0 && header.bmHeight > 0 && header.bmPlanes == 1 && (bits == 1 || bits == 4 || bits == 8);
}

// The bitmap's rows into the image, one row at a time (1-bit rows as they
// are, others as one index a pixel), through one locked global buffer.
BOOL StoreBitmapRows(HBITMAP bitmap, const BITMAP& header, ImageSlot* image)
{
    const DWORD bytes = (DWORD)header.bmWidthBytes * (DWORD)header.bmHeight;
    HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE, bytes);
    BYTE* bits = buffer ? static_cast<BYTE*>(GlobalLock(buffer)) : nullptr;
    BOOL ok = bits && GetBitmapBits(bitmap, (LONG)bytes, bits) == (LONG)bytes;
    std::vector<BYTE> indexes((size_t)header.bmWidth);
    for (int y = 0; ok && y < header.bmHeight; y++) {
        const BYTE* row = bits + (size_t)y * header.bmWidthBytes;
        if (header.bmBitsPixel != 1) {
            PlanesToIndices(indexes.data(), &row, 1, header.bmBitsPixel, header.bmWidth);
            row = indexes.data();
        }
        ok = StoreImageRows(image->pixels, 0, y, header.bmWidth, 1, row, (size_t)header.bmWidthBytes);
    }
    if (bits)
        GlobalUnlock(buffer);
    if (buffer)
        GlobalFree(buffer);
    return ok;
}

// → TRUE when the image holds the bitmap; failures are shown.
BOOL ReadBitmap(HBITMAP bitmap, ImageSlot* image)
{
    BITMAP header;
    if (!GetObject(bitmap, sizeof header, &header) || !Readable(header)) {
        NamedWarning(IDS_NOT_A_PICTURE, kClipboardFileName);
        return FALSE;
    }
    const bool mono = header.bmBitsPixel == 1;
    if (!CreateLoadTarget(image, header.bmWidth, header.bmHeight, mono ? 1 : 8))
        return FALSE;
    // A bitmap of another program holds the display's present colours.
    GiveImagePalette(image, mono ? BlackWhitePalette() : ReadDisplayPalette(0));
    if (!image->palette || !StoreBitmapRows(bitmap, header, image)) {
        MemoryErrorBox();
        return FALSE;
    }
    const ImageSlot& current = CurrentSlot();
    if (&current != image && current.pixels) {
        image->xResolution = current.xResolution;
        image->yResolution = current.yResolution;
    }
    return TRUE;
}

}  // namespace

BOOL ReadClipboardImage(HWND owner, ImageSlot* image)
{
    if (!image || !OpenClipboard(owner))
        return FALSE;
    HBITMAP bitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
    const BOOL ok = bitmap && ReadBitmap(bitmap, image);
    CloseClipboard();
    return ok;
}
