// The halftone and dithering engine: turns rows of palette indexes into
// black and white (1 bit) or into the indexes of a smaller target palette,
// by one of six methods, for images, the screen, the printer, the clipboard
// and the gradient fills. Every reduction of a picture to fewer colours goes
// through HalftoneToMono or HalftoneToPalette.
//
// The settings records (HalftoneSettings, HALFTONE_GRADIENT/PRINTER/SCREEN,
// the method ids HALFTONE_NONE ... HALFTONE_HEXBAYER) live in settings.h;
// callers pass a copy of one.
#pragma once

#include "imagestore.h"
#include "settings.h"

#include <vector>

// ---------------------------------------------------------------------------
// Source rows

// Supplies the source rows of a halftoning, top to bottom: fetch writes row
// `row` (0 = the first output row) as `width` palette indexes, one byte each,
// and answers FALSE when the row cannot be had (the halftoning then fails).
struct HalftoneRowSource {
    BOOL (*fetch)(void* context, int row, BYTE* indexes, int width);
    void* context;
};

// Rows read from a band bitmap of 1, 4 or 8 bits per pixel and one plane,
// mapped onto the output: output column x reads image column
// left + (x * columnStep + columnPhase) / columnDivisor, and output row y
// image row top + (y * rowStep + rowPhase) / rowDivisor. A row that maps to
// the same image row as the one before is copied, not read again. Pixels
// outside the image read as index 0.
struct ImageRows {
    HANDLE bandBitmap;
    int left, top;
    int columnStep, columnPhase, columnDivisor;
    int rowStep, rowPhase, rowDivisor;
    // Kept while reading: the last mapped row and the image columns under it.
    int cachedRow;  // image row of `mapped`, -1 for none
    std::vector<BYTE> mapped;
    std::vector<BYTE> imageColumns;
};

// The three ways the program reads an image for halftoning. Each answers
// the source to pass on; FreeImageRows releases the buffers afterwards.
// Rows of the image region whose top-left pixel is (left, top), unscaled.
HalftoneRowSource ImageRegionRows(ImageRows* rows, HANDLE bandBitmap, int left, int top);
// The region sourceRect (inclusive) scaled by nearest neighbour to
// outputWidth x outputHeight: output row y takes source row
// floor(y x source height / output height), and columns likewise. A source
// with fetch 0 comes back for an empty rectangle or output size.
HalftoneRowSource ScaledImageRows(ImageRows* rows, HANDLE bandBitmap, const RECT& sourceRect, int outputWidth,
                                  int outputHeight);
// Rows of a zoomed view: every image pixel repeated zoomIn times (zoomOut 1)
// or every zoomOut-th pixel of every zoomOut-th row (zoomIn 1). phaseX and
// phaseY are the window pixels of the first block already off the left and
// top edges (0 .. zoomIn - 1).
HalftoneRowSource ZoomedImageRows(ImageRows* rows, HANDLE bandBitmap, int left, int top, int zoomIn, int zoomOut,
                                  int phaseX, int phaseY);
void FreeImageRows(ImageRows* rows);

// ---------------------------------------------------------------------------
// Destinations

// Where the output goes: an image plane (a band bitmap, at image position
// x, y) or, when bandBitmap is 0, a device context (at logical x, y).
// Ordered matrices are laid from the destination position, so that
// neighbouring pieces of one picture join without seams.
struct HalftoneDestination {
    HANDLE bandBitmap;
    HDC dc;
    int x, y;
};
inline HalftoneDestination HalftoneToImage(HANDLE bandBitmap, int x, int y) { return {bandBitmap, 0, x, y}; }
inline HalftoneDestination HalftoneToDevice(HDC dc, int x, int y) { return {0, dc, x, y}; }

// ---------------------------------------------------------------------------
// The two entry points

// Writes width x height pixels of 1-bit output (1 = white): to a device
// context with text colour black and background white, to a band bitmap
// through the block copy. FALSE when nothing could be done: a method
// outside 110 .. 115, a "Bayer" cell size below 2, an empty size, no band
// memory even for one row, or a source row or band that could not be had.
BOOL HalftoneToMono(const HalftoneDestination& destination, int width, int height, HalftoneRowSource source,
                    HalftoneSettings settings, HANDLE sourcePalette);
// Writes the indexes of the target palette: into an 8-bit band bitmap (or a
// 1-bit one for a two-entry target), or into a device context of 1, 4 or 8
// bits per pixel whose pixel values are the target's indexes. A grey source
// going to a target without middle greys is done by HalftoneToMono. FALSE
// as for HalftoneToMono, or when the target palette cannot be read.
BOOL HalftoneToPalette(const HalftoneDestination& destination, int width, int height, HalftoneRowSource source,
                       HalftoneSettings settings, HANDLE sourcePalette, HANDLE targetPalette);

// ---------------------------------------------------------------------------
// Luminance, brightness and gradients

// The brightness as an exponent in 256ths: 128 gives 256 (linear); 1 gives
// about 3.94, 255 gives 0.0625.
int BrightnessExponent(int brightness);
// 0 .. 1000: the luminance (30 R + 59 G + 11 B) / 100 raised to the
// exponent (256ths), in thousandths of full white.
int AdjustedLuminance(COLORREF colour, int exponent);
// The colour with its HLS lightness scaled by its adjusted luminance over
// its linear one (capped at 1000), hue and saturation kept. Black and any
// colour whose linear luminance is 0 stay as they are.
COLORREF BrightnessAdjustedColour(COLORREF colour, int exponent);

// A 256-entry palette running from the first colour (entry 0) to the second
// (entry 255): entry i = (first x (1000 - h) + second x h) / 1000 per
// channel, h = AdjustedLuminance of grey i with the settings' brightness;
// when the second colour is darker than the first, h is taken for grey
// 255 - i and replaced by 1000 - h. 0 when the palette cannot be made.
HANDLE MakeGradientPalette(COLORREF first, COLORREF second, const HalftoneSettings& settings);

// Drops the cached colour-pair table; called at shutdown and whenever the
// screen settings change.
void FreeHalftoneResources();

// ---------------------------------------------------------------------------
// The screen

// TRUE when a picture of imageColours colours has to be halftoned to be
// shown on dc: the device shows fewer colours than the picture.
BOOL ScreenNeedsHalftone(HDC dc, DWORD imageColours);
// Draws width x height pixels at (x, y) of a display context from the rows,
// with a copy of the Screen settings: to black and white on a two-colour
// display or when the Screen record asks for black-and-white halftone,
// otherwise to the colours the display shows now (read at every call).
BOOL HalftoneToScreen(HDC dc, int x, int y, int width, int height, HalftoneRowSource source,
                      HANDLE imagePalette);
// TRUE when the Screen record's method carries errors from pixel to pixel
// ("Diffused", "Enhanced"): a piece of a rendering then depends on every
// pixel rendered before it, not on its position alone.
BOOL ScreenRenderingDiffuses();

// ---------------------------------------------------------------------------
// The Halftone Options dialog (template 17)

BOOL HALFTONEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs it (Options menu "Set Halftone...", the gradient and load dialogs);
// 1 after OK.
int RunHalftoneDialog(HWND owner);
