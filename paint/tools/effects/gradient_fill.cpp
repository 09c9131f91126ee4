// The gradient fill: the grey ramp of the gradient type, made in an 8-bit
// band bitmap of the rectangle's size, rendered through the halftone engine
// in the colours from the secondary to the background colour.
#include "effects.h"

#include "band_draw.h"
#include "globals.h"
#include "halftone.h"
#include "pattern_box.h"
#include "settings.h"

#include <algorithm>
#include <vector>

namespace {

const int kBuildingGradient = 4476;  // "Building gradient..."
const int kChunkBytes = 32767;
const WORD kNeutralBrightness = 128;

// Fills the ramp bitmap with the levels a chunk of rows at a time, so that
// no more than one chunk is ever held outside its bands.
BOOL FillRamp(HANDLE ramp, int type, int width, int height)
{
    const int rows = std::clamp(kChunkBytes / width, 1, height);
    std::vector<BYTE> levels((size_t)rows * width);
    for (int top = 0; top < height; top += rows) {
        const int count = std::min(rows, height - top);
        if (!GradientLevelRows(type, width, height, top, count, levels.data()) ||
            !WriteIndexRect(ramp, 0, 0, top, width - 1, top + count - 1, levels.data(), width))
            return FALSE;
    }
    return TRUE;
}

BOOL IsTwoColour(HANDLE bandBitmap)
{
    BITMAP header = {};
    return ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header) && header.bmBitsPixel * header.bmPlanes == 1;
}

// Renders the ramp's pixels from offset on into part of the destination:
// halftoned to black and white on a two-colour image, mapped to the image
// palette otherwise.
BOOL RenderRamp(HANDLE ramp, POINT offset, HANDLE destination, const RECT& part)
{
    const HalftoneSettings& gradient = Settings.halftone[HALFTONE_GRADIENT];
    // The ramp's colours follow the record's brightness; the rendering
    // itself must not apply it a second time.
    HANDLE colours = MakeGradientPalette(CurrentColour(CELL_SECONDARY), CurrentColour(CELL_BACKGROUND), gradient);
    if (!colours)
        return FALSE;
    HalftoneSettings neutral = gradient;
    neutral.brightness = kNeutralBrightness;
    neutral.reserved = 0;
    const int width = part.right - part.left + 1, height = part.bottom - part.top + 1;
    const HalftoneDestination to = HalftoneToImage(destination, part.left, part.top);
    ImageRows rows;
    const HalftoneRowSource source = ImageRegionRows(&rows, ramp, offset.x, offset.y);
    const BOOL ok = IsTwoColour(destination)
                        ? HalftoneToMono(to, width, height, source, neutral, colours)
                        : HalftoneToPalette(to, width, height, source, neutral, colours, CurrentSlot().palette);
    FreeImageRows(&rows);
    VmFree(colours);
    return ok;
}

} // namespace

BOOL GradientFillRect(DrawingBuffer* buffer, HDC dc, const RECT& rect)
{
    RECT pixels, part;
    if (!dc || !buffer || !BandBitmapRect(buffer->bandBitmap, &pixels) || !IntersectInclusive(&part, &rect, &pixels))
        return FALSE;
    ShowStatusText(kBuildingGradient);
    const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    // The ramp spans the whole rectangle; only its part inside the buffer is drawn.
    const int width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
    const HANDLE ramp = CreateBandBitmap(width, height, 1, 8);
    const BOOL ok = ramp && FillRamp(ramp, Settings.gradientType, width, height) &&
                    RenderRamp(ramp, POINT{part.left - rect.left, part.top - rect.top}, buffer->bandBitmap, part);
    FreeBandBitmapIfAny(ramp);
    SetCursor(previous);
    return ok;
}
