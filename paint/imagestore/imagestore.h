// The paint program's image store: image slots, band bitmaps whose bands are
// virtual-memory blocks, the drawing buffers, memory device contexts for the
// image formats (with the cached 256-colour driver context), palettes and
// the display palette.
//
// Everything large lives in VNXLIB blocks reached through the Vm* wrapper;
// a block is locked only while one operation works on it.
// Rectangles are inclusive: right and bottom name the last pixel inside.
#pragma once

#include "windows.h"

// ---------------------------------------------------------------------------
// String-table texts of the image store (the shell's string table holds them)

#define IDS_ALL_IMAGES_IN_USE 1010  // "All 4 images are in use.  Close one ..."
#define IDS_NO_MEMORY_FOR_IMAGE 1011  // "Not enough memory to create image"
#define IDS_UNTITLED_PCX 1012  // "Untitled.pcx"
#define IDS_BAND_OUT_OF_MEMORY 1029  // "Band Bitmap - Out of memory"
#define IDS_TITLE_FORMAT 1056  // "QV Daubwand - %s"
#define IDS_NO_BAND_BITMAP 1104  // "Unable to create band bitmap"

// ---------------------------------------------------------------------------
// Image slots and drawing buffers

#define MAX_IMAGE_SLOTS 4
#define IMAGE_NAME_SIZE 144

// File format codes of an image slot.
#define FORMAT_PCX 110
#define FORMAT_TIFF_COMPRESSED 111
#define FORMAT_TIFF_UNCOMPRESSED 112
#define FORMAT_EPS 113

// ImageSlot flags.
#define IMAGE_UNDO_AVAILABLE 0x01
#define IMAGE_TEXT_PENDING 0x02
#define IMAGE_MODIFIED 0x04
#define IMAGE_PRINT_PROOF 0x08
#define IMAGE_PRINTING 0x10
#define IMAGE_PRINT_PROPORTIONAL 0x20
#define IMAGE_OWN_FORMAT 0x40

// The working copy of a rectangle of an image, in the image's own format,
// that the tools paint into; the views create, extend, refresh and commit it.
struct DrawingBuffer {
    HANDLE bandBitmap;  // 0 = none
    int x, y;           // image coordinates of the buffer's top-left pixel
    int width, height;
};

struct ImageSlot {
    char fileName[IMAGE_NAME_SIZE];  // full path ("Untitled.pcx" for a new image)
    HANDLE pixels;                   // BandBitmap handle; 0 = slot free
    DrawingBuffer* drawingBuffer;    // slot i uses DrawingBuffers[i]
    HANDLE palette;                  // PaletteBlock handle
    WORD formatCode;                 // FORMAT_*
    WORD duplicateNumber;            // Window-menu number among slots of the same name
    int width, height;
    // 1 << (bits per pixel x planes), computed in 32 bits and saturated, so
    // that display formats above 16 bits still count their colours.
    DWORD colours;
    int bitsPerPixel, planes;
    int rowBytes;                    // bmWidthBytes of one full-width row
    int xResolution, yResolution;    // dots per inch
    WORD printValues[2];             // kept by the print pipeline
    int printTop, printLeft, printWidth, printHeight;
    int copies;
    BYTE flags;                      // IMAGE_*
};

extern ImageSlot ImageSlots[MAX_IMAGE_SLOTS];
extern DrawingBuffer DrawingBuffers[MAX_IMAGE_SLOTS];
// Index of the current image slot (0 at start-up).
extern int CurrentImage;
inline ImageSlot& CurrentSlot() { return ImageSlots[CurrentImage]; }

// Ties slot i to drawing buffer i, clears them all and makes slot 0 current.
void InitImageSlots();
// → 0 on success, else IDS_NO_MEMORY_FOR_IMAGE. Creates the band bitmap (one
// strip for formats other than 1 bit and the display's) and initialises the
// slot; the caller attaches a palette.
int AllocateImage(int slot, int width, int height, int bitsPerPixel, int planes);
// → 1, or 0 when the image's band bitmap cannot be freed (the slot stays in
// use). Frees drawing buffer, palette and pixels, clears IMAGE_MODIFIED.
BOOL FreeImage(int slot);
// Sets or clears IMAGE_UNDO_AVAILABLE of the current slot (clearing
// IMAGE_TEXT_PENDING) and updates the Undo (201) and Local Undo (203) items.
void SetUndoAvailable(BOOL on);
// Fills a scratch slot record around an existing band bitmap.
void MakeScratchSlot(ImageSlot* slot, HANDLE bandBitmap);
// → the first free slot, or -1.
int FindFreeImageSlot();
// Sets the main window's title to "QV Daubwand - %s" with the current image's name.
void ShowImageTitle();

// The default image resolution in whole dots per inch (the shell rounds the
// settings' fixed-point value; default 300 x 300). New images and scratch
// slots take it.
extern int DefaultImageXResolution;
extern int DefaultImageYResolution;

// ---------------------------------------------------------------------------
// Virtual-memory wrapper: the program's one way into VNXLIB

BOOL VmInit(HINSTANCE instance);  // 1 registered (again: 1 at once), 0 refused
void VmExit();
HANDLE VmAlloc(WORD flags, DWORD size);  // 0 on failure
void VmFree(HANDLE handle);
void* VmLock(HANDLE handle);  // null on failure
void VmUnlock(HANDLE handle);
void VmDirty(HANDLE handle, BOOL dirty);
HANDLE VmDiscard(HANDLE handle);  // → the handle
DWORD VmCompact(DWORD size);  // size 0: the bytes virtual memory can still give
// The client number, -1 while unregistered.
int VmClientNumber();

// ---------------------------------------------------------------------------
// Band bitmaps

// The descriptor, held in a movable global block. Its first member reads as
// a GDI BITMAP header wherever one is expected (bits pointer always null).
struct BandBitmap {
    BITMAP header;         // bmType 0, width, height, row bytes, planes, bits
    WORD rowsPerBand;      // m
    WORD bandRows;         // t = bands from top to bottom
    WORD lastBandRows;     // height - (t - 1) x m
    WORD stripWidth;       // w = pixels per band from left to right
    WORD strips;           // f = bands from left to right (1 or 3)
    WORD lastStripWidth;   // width - (f - 1) x w
    WORD stripRowBytes;    // bmWidthBytes of a w x 1 bitmap of the format
    HANDLE palette;        // attached PaletteBlock, 0 = none
    HANDLE tableOrBitmap;  // banded: VM handle of the BandTable; else a GDI bitmap
    WORD banded;           // 1 = pixels in VM bands, 0 = in the GDI bitmap
};

// Byte counts for ReadBandBitmapHeader.
#define BAND_HEADER_BYTES ((int)sizeof(BITMAP))
#define BAND_DESCRIPTOR_BYTES ((int)sizeof(BandBitmap))

// The BandTable is a VM block of bandRows x strips handles, row-major: band
// row i, strip j is entry i x strips + j. A band block holds the pixels of
// one band as GetBitmapBits gives them for a stripWidth x rowsPerBand bitmap.

HANDLE CreateBandBitmap(int width, int height, int planes, int bitsPerPixel);
HANDLE CreateSingleColumnBandBitmap(int width, int height, int planes, int bitsPerPixel);
HANDLE CreateBandBitmapLike(HANDLE bandBitmap, int width, int height);
HANDLE CreateBandBitmapFromHeader(const BITMAP* header);
HANDLE WrapGdiBitmap(HBITMAP bitmap);  // non-banded descriptor; 0 when GetObject fails
// Total bytes the bands would take, without allocating; 0 for a bad format.
DWORD BandBitmapSize(int width, int height, int planes, int bitsPerPixel);
// Copies the first count bytes of the descriptor; → count, or 0.
int ReadBandBitmapHeader(HANDLE bandBitmap, int count, void* destination);
BOOL IsBandedBitmap(HANDLE bandBitmap);
// Frees the palette attached before and attaches the given one.
void SetBandBitmapPalette(HANDLE bandBitmap, HANDLE palette);
void AttachCopiedPalette(HANDLE bandBitmap, HANDLE palette);
HANDLE GetBandBitmapPalette(HANDLE bandBitmap);
HANDLE GetPaletteCopy(HANDLE bandBitmap);
BOOL FreeBandBitmap(HANDLE bandBitmap);  // → 1; a 0 handle is accepted

// ---------------------------------------------------------------------------
// Band walks and transfers

#define BANDWALK_READONLY 0x01
#define BANDWALK_WRITEBACK 0x02
#define BANDWALK_OVERWRITE 0x80  // with WRITEBACK: the callback replaces whole bands

struct BandWalkRequest {
    HDC dc;          // memory DC of the image's format (through-bitmap walks)
    WORD flags;      // BANDWALK_*
    RECT rect;       // image pixels, inclusive
    // Direct walks: the locked band block and a copy of the descriptor.
    BYTE* bandBits;
    BandBitmap descriptor;
    void* context;   // the caller's own data
};

// Called once per band with the band's rectangle in image pixels
// (inclusive); non-zero for success.
typedef BOOL (*BandWalkProc)(BandWalkRequest* request, const RECT* band);

// → 1 when every band under the rectangle was handled, 0 when the callback
// failed or a band could not be locked (the walk stops there).
BOOL WalkBandsThroughBitmap(HANDLE bandBitmap, BandWalkProc callback, BandWalkRequest* request);
BOOL WalkBandsDirect(HANDLE bandBitmap, BandWalkProc callback, BandWalkRequest* request);

// BitBlt where either side may be a band bitmap instead of a DC.
BOOL BandBlit(HANDLE destBand, HDC destDC, int x, int y, int width, int height, HANDLE srcBand, HDC srcDC,
              int srcX, int srcY, DWORD rop);
// PatBlt with the brush selected in dc, over every band under the rectangle.
BOOL BandPatBlt(HANDLE bandBitmap, HDC dc, int x, int y, int width, int height, DWORD rop);
// StretchBlt from a band bitmap (COLORONCOLOR).
BOOL BandStretchBlt(HDC destDC, int x, int y, int width, int height, HANDLE srcBand, HDC srcDC, int srcX,
                    int srcY, int srcWidth, int srcHeight, DWORD rop);

// The address of pixel (x, y) inside its band: the band's table index and
// the byte offset within the block (1 bit: bit 7 - (bx mod 8) of that byte).
struct BandPixelAddress {
    int bandIndex;
    DWORD byteOffset;
    int bit;  // 7 - (bx mod 8) for 1-bit images, else 0
};
BOOL LocateBandPixel(const BandBitmap* descriptor, int x, int y, BandPixelAddress* address);

// ---------------------------------------------------------------------------
// Device contexts for image formats

// A new memory DC for bitmaps of the format; 8 bits x 1 plane (or 0, 0)
// goes through the 256-colour driver. The caller deletes it.
HDC FormatMemoryDC(int bitsPerPixel, int planes);
HDC BandBitmapMemoryDC(HANDLE bandBitmap);
BOOL DropDriverDC();
// Format of the bitmap selected into dc; 0 only when the scratch bitmap fails.
BOOL DCBitmapFormat(HDC dc, int* bitsPerPixel, int* planes);
void FreeScratchBitmap();
void DeleteDCIfAny(HDC dc);
void DeleteObjectIfAny(HGDIOBJ object);
void FreeBandBitmapIfAny(HANDLE bandBitmap);
// "QV381" on Windows 3, "QV281" on Windows 2.
const char* DriverModuleName();

// Byte-block helpers (counts of 16 bits).
void CopyBytes(void* dest, const void* src, WORD count);  // overlap-safe
BOOL BytesEqual(const void* a, const void* b, WORD count);
void FillBytes(void* dest, BYTE value, WORD count);
void FillWords(void* dest, WORD value, WORD count);  // count in words
void InvertBytes(void* dest, WORD count);
void XorBytes(void* dest, const void* src, WORD count);
void TranslateBytes(void* dest, const BYTE* table, WORD count);

// Rectangle, pen and path helpers.
void ClientRectInclusive(HWND window, RECT* rect);
void NormalizeRect(RECT* rect);
void NormalizeCorners(POINT* p, POINT* q);
BOOL IntersectInclusive(RECT* result, const RECT* a, const RECT* b);
void DrawInclusiveRectangle(HDC dc, POINT corner1, POINT corner2);
void FrameInclusive(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF BrushColour(HBRUSH brush);
HPEN PenFromBrush(HBRUSH brush, int width);
int BitmapRowBytes(int width, int bitsPerPixel);
// Appends a backslash unless present; FALSE (path unchanged) when it would not fit.
BOOL AppendBackslash(char* path, size_t size);
int ChangeToPath(const char* path);  // 0, or -1 when DOS refuses
HLOCAL CopyToLocal(const char* text);

// ---------------------------------------------------------------------------
// Palettes

#define PALETTE_GREY 1
#define PALETTE_COLOUR 2
#define PALETTE_BLACKWHITE 3
#define PALETTE_UNDETERMINED 5

#define MAX_PALETTE_ENTRIES 256

#pragma pack(push, 1)
struct PaletteEntryHls {
    BYTE red, green, blue, zero;  // reads as a COLORREF
    SHORT hue;                    // tenths of a degree, 0..3599; -1 when grey
    WORD lightness;               // thousandths
    WORD saturation;              // thousandths
};
struct PaletteBlock {
    WORD kind;   // PALETTE_*
    WORD count;  // n
    PaletteEntryHls entries[1];
};
#pragma pack(pop)
static_assert(sizeof(PaletteEntryHls) == 10, "a palette block holds 10-byte entries");

struct Hls {
    int hue, lightness, saturation;
};
Hls RgbToHls(int red, int green, int blue);
COLORREF HlsToRgb(int hue, int lightness, int saturation);
inline int GreyLevel(int red, int green, int blue) { return (30 * red + 59 * green + 11 * blue) / 100; }

HANDLE NewPalette(int count);
int PaletteCount(HANDLE palette);
int PaletteKind(HANDLE palette);
BOOL SetPaletteEntry(HANDLE palette, int index, COLORREF colour);
COLORREF GetPaletteEntry(HANDLE palette, int index);
HANDLE CopyPalette(HANDLE palette);
BOOL CopyPaletteInto(HANDLE destination, HANDLE source);
BOOL PalettesEqual(HANDLE a, HANDLE b);
int NearestPaletteIndex(HANDLE palette, COLORREF colour);
COLORREF NearestPaletteColour(HANDLE palette, COLORREF colour);
HANDLE FitPalette(HANDLE target, HANDLE source);
BOOL HasMiddleGreys(HANDLE palette);
HBRUSH PaletteBrush(HANDLE palette, int index);
HBRUSH PaletteBrushIndirect(HANDLE palette, const LOGBRUSH* brush);
HGLOBAL MakeLogPalette(HANDLE palette);  // 1032-byte LOGPALETTE block; caller frees
HANDLE ReadDisplayPalette(HDC dc);
// table[i] = the display entry nearest to palette entry i (i itself past the
// palette's entries): how a picture's indexes are shown on a 256-colour
// display, whose palette manager may have placed the entries anywhere.
// FALSE when the display's palette cannot be read.
BOOL DisplayIndexTable(HDC dc, HANDLE palette, BYTE* table);
int ProgramDisplayPalette(HDC dc, HANDLE palette);
void FixDisplayPalette(HANDLE palette);

// PaletteMode bits, decided by the shell at start-up.
#define PALETTEMODE_WIN2_LIBRARY 0x01  // programmed through QV2 ("UseVGA")
#define PALETTEMODE_COLORTABLE 0x02    // the display supports SETCOLORTABLE
#define PALETTEMODE_WIN3_LIBRARY 0x04  // programmed through QV3 (system palette)

// The display-palette state the image store keeps for the program.
struct DisplayPaletteState {
    WORD paletteMode;       // PALETTEMODE_*
    HANDLE savedPalette;    // the display's palette found at start-up, 0 = not read
    HANDLE currentCopy;     // the palette last programmed, 0 = none
    HANDLE defaultMono;     // the default black-and-white palette
};
extern DisplayPaletteState DisplayPalette;

// The program's fixed default colour of an index 0-255 (0 outside): the
// colours of a new 256-colour image and of style-4 brushes without a palette.
COLORREF DefaultColour(int index);

// Creates the default black-and-white palette; → its handle or 0.
HANDLE CreateDefaultMonoPalette();
// WM_ACTIVATEAPP: programs the current image's palette on activation, the
// saved display palette on deactivation (only when one was saved).
void HandOverDisplayPalette(BOOL active);
// Frees the saved, current and default palettes (shutdown).
void FreeDisplayPalettes();
