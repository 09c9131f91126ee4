// Band bitmaps: the descriptor in movable global memory, its band table and
// its band blocks in virtual memory.
#include <cstring>

#include "band_internal.h"
#include "globals.h"
#include "vm_lock.h"

// Image sizes (bytes) that decide between one strip and three.
static const DWORD kThreeStripMinimum = 14464;
static const DWORD kOneStripMinimum = 60928;
static const int kBandBytesPerPlane = 16000;
static const int kMaxDimension = 32767;
// VNXLIB refuses blocks of 64 KB or more.
static const DWORD kMaxBlockBytes = 65535;

// bmWidthBytes of a width x 1 bitmap of the format, or 0.
static int MeasureRowBytes(int width, int planes, int bitsPerPixel, BITMAP* header)
{
    // GDI itself is asked for the row size, so the bands match its row padding when their bytes
    // are later exchanged with bitmaps.
    HBITMAP bitmap = CreateBitmap(width, 1, planes, bitsPerPixel, nullptr);
    if (!bitmap)
        return 0;
    BITMAP info;
    const int read = GetObject(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    if (read == 0)
        return 0;
    if (header)
        *header = info;
    return info.bmWidthBytes;
}

// Small images and those of middling size differ: below kThreeStripMinimum one strip, from there
// up to kOneStripMinimum three whatever the width, and above that three only when the image is
// wider than the screen.
static int ChooseStrips(int width, DWORD imageBytes, BOOL singleStrip)
{
    if (singleStrip || imageBytes < kThreeStripMinimum)
        return 1;
    if (imageBytes >= kOneStripMinimum && width <= Startup.displayCaps.horzRes)
        return 1;
    // Three strips need a last strip of at least one column.
    const int stripWidth = (width + 2) / 3;
    // Width 4 gives strips of 2 and leaves 0 columns for the third, so one strip is used. Width 5
    // gives 2, 2 and 1.
    return width - 2 * stripWidth > 0 ? 3 : 1;
}

BOOL ComputeBandGeometry(int width, int height, int planes, int bitsPerPixel, BOOL singleStrip,
                         BandGeometry* g)
{
    if (width <= 0 || height <= 0 || planes <= 0 || bitsPerPixel <= 0)
        return FALSE;
    if (width > kMaxDimension || height > kMaxDimension || planes > 8 || bitsPerPixel > 32)
        return FALSE;
    const unsigned long long imageBits = (unsigned long long)planes * bitsPerPixel * width * height;
    // Worked out in 64 bits and capped, since the largest accepted sizes overflow a DWORD.
    const DWORD imageBytes = imageBits / 8 > 0xFFFFFFFFull ? 0xFFFFFFFFu : (DWORD)(imageBits / 8);
    g->strips = ChooseStrips(width, imageBytes, singleStrip);
    g->stripWidth = (width + g->strips - 1) / g->strips;
    g->lastStripWidth = width - (g->strips - 1) * g->stripWidth;
    g->stripRowBytes = MeasureRowBytes(g->stripWidth, planes, bitsPerPixel, nullptr);
    if (g->stripRowBytes == 0)
        return FALSE;
    // All planes share the 16000 bytes. A 640 x 480 image at 8 bits in one strip has 640-byte
    // rows, so 25 rows to a band.
    g->rowsPerBand = kBandBytesPerPlane / (planes * g->stripRowBytes);
    // A row longer than the budget still gets a band of its own, which also keeps the divisions by
    // rowsPerBand valid.
    if (g->rowsPerBand < 1)
        g->rowsPerBand = 1;
    DWORD s = (DWORD)g->rowsPerBand * ((g->stripRowBytes + 1) & ~1);
    // Adds 17 to 32 bytes and ends on a multiple of 16: 16000 becomes 16032. The block is
    // therefore larger than the pixels in it.
    s = s + 32 - (s % 16);
    g->bandBytes = (DWORD)planes * s;
    if (g->bandBytes > kMaxBlockBytes)
        return FALSE;
    // Rounded up, so the last band row may be partly filled: 480 rows at 25 make 20 band rows, the
    // last with 5.
    g->bandRows = (height + g->rowsPerBand - 1) / g->rowsPerBand;
    g->lastBandRows = height - (g->bandRows - 1) * g->rowsPerBand;
    return TRUE;
}

DWORD BandBitmapSize(int width, int height, int planes, int bitsPerPixel)
{
    BandGeometry g;
    if (!ComputeBandGeometry(width, height, planes, bitsPerPixel, FALSE, &g))
        return 0;
    return (DWORD)g.rowsPerBand * g.stripRowBytes * g.bandRows * g.strips;
}

// The right and bottom edges are inclusive, and the last strip and band row are cut to the image.
// At width 1000 in strips of 334, strip 2 runs from 668 to 999.
RECT BandRect(const BandBitmap& d, int bandRow, int strip)
{
    RECT r;
    r.left = strip * d.stripWidth;
    r.top = bandRow * d.rowsPerBand;
    const int columns = d.header.bmWidth - r.left < d.stripWidth ? d.header.bmWidth - r.left : d.stripWidth;
    const int rows = d.header.bmHeight - r.top < d.rowsPerBand ? d.header.bmHeight - r.top : d.rowsPerBand;
    r.right = r.left + columns - 1;
    r.bottom = r.top + rows - 1;
    return r;
}

// Frees the first `count` band blocks of a locked table.
static void FreeBands(const HANDLE* table, int count)
{
    for (int i = 0; i < count; i++) {
        if (table[i])
            VmFree(table[i]);
    }
}

// Frees every band of the table and the table; FALSE (nothing freed) when
// the table cannot be locked.
static BOOL FreeBandTable(HANDLE table, int count)
{
    // The band handles are stored only in this table, so it must be locked and read before it is
    // freed.
    HANDLE* entries = static_cast<HANDLE*>(VmLock(table));
    if (!entries)
        return FALSE;
    FreeBands(entries, count);
    VmUnlock(table);
    VmFree(table);
    return TRUE;
}

// Allocates the band table and its band blocks; 0 when any fails (nothing
// is left allocated then).
static HANDLE AllocateBands(int bandCount, DWORD bandBytes)
{
    HANDLE table = VmAlloc(0, (DWORD)bandCount * sizeof(HANDLE));
    if (!table)
        return 0;
    HANDLE* entries = static_cast<HANDLE*>(VmLock(table));
    if (!entries) {
        VmFree(table);
        return 0;
    }
    for (int i = 0; i < bandCount; i++) {
        entries[i] = VmAlloc(0, bandBytes);
        if (!entries[i]) {
            // Only the first i entries have been filled; those after them must not be passed to
            // VmFree.
            FreeBands(entries, i);
            VmUnlock(table);
            VmFree(table);
            return 0;
        }
    }
    // The handles were written through the lock, so the table is marked as changed before it is
    // let go.
    VmDirty(table, TRUE);
    VmUnlock(table);
    return table;
}

// Builds the geometry, the bands and the descriptor, in that order, and returns 0 if a step fails.
// The pixels are not set here.
static HANDLE CreateBands(int width, int height, int planes, int bitsPerPixel, BOOL singleStrip)
{
    BandGeometry g;
    if (!ComputeBandGeometry(width, height, planes, bitsPerPixel, singleStrip, &g))
        return 0;
    BITMAP header;
    if (MeasureRowBytes(width, planes, bitsPerPixel, &header) == 0)
        return 0;
    HGLOBAL descriptor = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BandBitmap));
    if (!descriptor)
        return 0;
    const HANDLE table = AllocateBands(g.bandRows * g.strips, g.bandBytes);
    BandBitmap* d = static_cast<BandBitmap*>(GlobalLock(descriptor));
    if (!table || !d) {
        if (table)
            FreeBandTable(table, g.bandRows * g.strips);
        GlobalFree(descriptor);
        return 0;
    }
    // The width, row bytes and format are those of the full image width; only the height needs
    // correcting. The row size of a strip is kept apart in stripRowBytes.
    d->header = header;  // of a width x 1 bitmap
    d->header.bmHeight = height;
    d->header.bmBits = nullptr;
    d->rowsPerBand = (WORD)g.rowsPerBand;
    d->bandRows = (WORD)g.bandRows;
    d->lastBandRows = (WORD)g.lastBandRows;
    d->stripWidth = (WORD)g.stripWidth;
    d->strips = (WORD)g.strips;
    d->lastStripWidth = (WORD)g.lastStripWidth;
    d->stripRowBytes = (WORD)g.stripRowBytes;
    d->palette = 0;
    d->tableOrBitmap = table;
    d->banded = 1;
    GlobalUnlock(descriptor);
    return descriptor;
}

HANDLE CreateBandBitmap(int width, int height, int planes, int bitsPerPixel)
{
    return CreateBands(width, height, planes, bitsPerPixel, FALSE);
}

HANDLE CreateSingleColumnBandBitmap(int width, int height, int planes, int bitsPerPixel)
{
    return CreateBands(width, height, planes, bitsPerPixel, TRUE);
}

// Takes only the planes and bit depth from the model. The strips are chosen afresh for the new
// size, and neither pixels nor palette are carried over.
HANDLE CreateBandBitmapLike(HANDLE bandBitmap, int width, int height)
{
    BITMAP header;
    if (!ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header))
        return 0;
    return CreateBandBitmap(width, height, header.bmPlanes, header.bmBitsPixel);
}

HANDLE CreateBandBitmapFromHeader(const BITMAP* header)
{
    if (!header)
        return 0;
    return CreateBandBitmap(header->bmWidth, header->bmHeight, header->bmPlanes, header->bmBitsPixel);
}

// On success the descriptor owns the GDI bitmap, and FreeBandBitmap will delete it. On failure the
// bitmap stays with the caller. The zeroed memory leaves the palette at 0 and the band fields
// unused.
HANDLE WrapGdiBitmap(HBITMAP bitmap)
{
    BITMAP header;
    if (!bitmap || GetObject(bitmap, sizeof header, &header) == 0)
        return 0;
    HGLOBAL descriptor = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BandBitmap));
    GlobalLockGuard lock(descriptor);
    if (!lock) {
        if (descriptor)
            GlobalFree(descriptor);
        return 0;
    }
    BandBitmap* d = lock.As<BandBitmap>();
    d->header = header;
    d->header.bmBits = nullptr;
    d->tableOrBitmap = bitmap;
    d->banded = 0;
    return descriptor;
}

// Copies the first `count` bytes of the descriptor and returns count, or 0 on failure. Callers
// read a BITMAP this way, so the header must stay the first field.
int ReadBandBitmapHeader(HANDLE bandBitmap, int count, void* destination)
{
    if (count <= 0 || count > BAND_DESCRIPTOR_BYTES || !destination)
        return 0;
    GlobalLockGuard lock(bandBitmap);
    if (!lock)
        return 0;
    std::memcpy(destination, lock.As<BYTE>(), count);
    return count;
}

BOOL IsBandedBitmap(HANDLE bandBitmap)
{
    GlobalLockGuard lock(bandBitmap);
    return lock ? lock.As<BandBitmap>()->banded : FALSE;
}

void SetBandBitmapPalette(HANDLE bandBitmap, HANDLE palette)
{
    GlobalLockGuard lock(bandBitmap);
    if (!lock)
        return;
    BandBitmap* d = lock.As<BandBitmap>();
    // The descriptor owns its palette, so the old one is freed here, except when the same handle
    // is set again, which would otherwise be left dangling.
    if (d->palette && d->palette != palette)
        VmFree(d->palette);
    d->palette = palette;
}

void AttachCopiedPalette(HANDLE bandBitmap, HANDLE palette)
{
    SetBandBitmapPalette(bandBitmap, CopyPalette(palette));
}

// The handle still belongs to the bitmap and goes with it when the bitmap is freed. A result of 0
// means no palette or a failed lock.
HANDLE GetBandBitmapPalette(HANDLE bandBitmap)
{
    GlobalLockGuard lock(bandBitmap);
    return lock ? lock.As<BandBitmap>()->palette : 0;
}

HANDLE GetPaletteCopy(HANDLE bandBitmap)
{
    return CopyPalette(GetBandBitmapPalette(bandBitmap));
}

BOOL FreeBandBitmap(HANDLE bandBitmap)
{
    if (!bandBitmap)
        return TRUE;
    // Works on a copy, so the descriptor is not locked when it is freed below.
    BandBitmap d;
    if (!ReadBandBitmapHeader(bandBitmap, BAND_DESCRIPTOR_BYTES, &d))
        return FALSE;
    if (d.banded) {
        // Leaves before the palette and descriptor are touched, so the handle remains usable and
        // the call can be repeated.
        if (!FreeBandTable(d.tableOrBitmap, d.bandRows * d.strips))
            return FALSE;
    } else {
        DeleteObject(d.tableOrBitmap);
    }
    if (d.palette)
        VmFree(d.palette);
    GlobalFree(bandBitmap);
    return TRUE;
}
