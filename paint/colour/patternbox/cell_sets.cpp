// Choosing and building the cell set of the pattern box: pattern cells (48
// greys or 256 colours), the image palette, or brightness and contrast
// levels; and the current colours each set starts with.
#include "colour_model.h"
#include "globals.h"
#include "pattern_box.h"

// Decides which colours the pattern box offers and fills PatternBox.cells with them. RebuildCells
// picks a builder from the paint effect, the image and the dialog flag; the builder sets the
// counts, the cell colours and cellMode, and may give the current colours their starting values.
// cellMode remembers the last set built, which lets a builder return FALSE and leave the cells
// alone when nothing has to change. Cell rectangles are not touched here, so a TRUE result calls
// for a new layout.
PatternBoxState PatternBox;
BOOL PaletteDialogOpen;

namespace {

const int kLevelCells = 40;
const int kLevelEffectCell = 20;
const int kGreyDefaultSecondary = 24;
const int kColourDefaultSecondary = 5;

bool ImageHasPalette()
{
    const ImageSlot& slot = CurrentSlot();
    return slot.pixels && slot.palette;
}

bool TwoColourImage() { return CurrentSlot().colours == 2; }

void SetCells(int count, int rows)
{
    PatternBox.cellCount = count;
    PatternBox.rowCount = rows;
}

// Primary cell 0, secondary and background as given, when no primary
// brush is kept.
void DefaultCurrentColours(int secondary, int background)
{
    // The primary brush stands for all three: if it exists, secondary and background are left as
    // they are too.
    if (CurrentBrush(CELL_PRIMARY))
        return;
    SetCurrentColour(CELL_PRIMARY, PatternBox.cells[0].colour);
    SetCurrentColour(CELL_SECONDARY, PatternBox.cells[secondary].colour);
    SetCurrentColour(CELL_BACKGROUND, PatternBox.cells[background].colour);
}

BOOL PatternCells()
{
    // Greys are used without a paletted image, on a two-colour display, or for a two-colour image.
    const bool grey = !ImageHasPalette() || Startup.displayCaps.colours == 2 || TwoColourImage();
    const bool tint = CurrentPaintEffect() == kPaintTint;
    const int setMode = grey ? kCellModeGreySet : kCellModeColourSet;
    // With this set already showing, a kept primary brush means nothing to do. Without one, the
    // cells stay but the default colours are set again below. Tint skips this test and rebuilds on
    // each call.
    if (PatternBox.cellMode == setMode && !tint) {
        if (CurrentBrush(CELL_PRIMARY))
            return FALSE;
    } else {
        const int count = grey ? GREY_PATTERN_CELLS : COLOUR_PATTERN_CELLS;
        SetCells(count, grey ? 2 : 6);
        for (int i = 0; i < count; i++)
            PatternBox.cells[i].colour = ReadPatternColour(count, i);
        // The tint mode equals neither set mode, so the first call after leaving Tint rebuilds the
        // cells.
        PatternBox.cellMode = tint ? kCellModeTint : setMode;
    }
    DefaultCurrentColours(grey ? kGreyDefaultSecondary : kColourDefaultSecondary, PatternBox.cellCount - 1);
    return TRUE;
}

// Under Tile Pattern the effect cell holds the transparency colour, which
// starts as the background colour.
void TileEffectColour(int defaultBackground)
{
    const HBRUSH background = CurrentBrush(CELL_BACKGROUND);
    // Without a background brush the effect colour is replaced even if it has a brush; with one,
    // an existing effect colour is kept.
    if (!background) {
        SetCurrentColour(CELL_EFFECT, PatternBox.cells[defaultBackground].colour);
        return;
    }
    if (!CurrentBrush(CELL_EFFECT))
        SetCurrentColour(CELL_EFFECT, BrushColour(background));
}

BOOL ImagePaletteCells()
{
    const ImageSlot& slot = CurrentSlot();
    const bool two = !ImageHasPalette() || TwoColourImage();
    const int count = two ? 2 : 256;
    SetCells(count, count == 256 ? 6 : 1);
    // An index the palette lacks reads as black.
    for (int i = 0; i < count; i++)
        PatternBox.cells[i].colour = ImageHasPalette() ? GetPaletteEntry(slot.palette, i) : RGB(0, 0, 0);
    const PaintEffect effect = CurrentPaintEffect();
    PatternBox.cellMode = effect == kPaintTint ? kCellModeTint : kCellModeImagePalette;
    // The dialog only borrows the cells, so return before any current colour is changed.
    if (PaletteDialogOpen)
        return TRUE;
    if (effect == kPaintTile) {
        TileEffectColour(count - 1);
    } else if (two) {
        DefaultCurrentColours(1, 1);
    } else {
        // The palette is present here, because two is also true for an image without one.
        const bool allGrey = PaletteKind(slot.palette) == PALETTE_GREY;
        DefaultCurrentColours(allGrey ? 128 : kColourDefaultSecondary, 255);
    }
    return TRUE;
}

BOOL LevelCells(PaintEffect effect)
{
    const int mode = effect == kPaintBrightness ? kCellModeBrightness : kCellModeContrast;
    // Returning early keeps the level the user has chosen; a real rebuild sets it back to cell 20
    // below.
    if (PatternBox.cellMode == mode)
        return FALSE;
    SetCells(kLevelCells, 1);
    for (int k = 0; k < kLevelCells; k++) {
        // Brightness runs over the full range: cell 0 is 0, cell 20 is 130, cell 39 is 255.
        // Contrast covers the upper half: cell 0 is 128, cell 20 is 65 + 128 = 193, cell 39 is 127
        // + 128 = 255.
        int level = 255 * k / 39;
        if (mode == kCellModeContrast)
            level = 255 * k / 78 + 128 < 255 ? 255 * k / 78 + 128 : 255;
        PatternBox.cells[k].colour = RGB(level, level, level);
    }
    SetCurrentColour(CELL_EFFECT, PatternBox.cells[kLevelEffectCell].colour);
    PatternBox.cellMode = mode;
    return TRUE;
}

}  // namespace

PaintEffect CurrentPaintEffect()
{
    struct Bit {
        const WORD* word;
        WORD bit;
        PaintEffect effect;
    };
    const Bit bits[] = {
        {&ModeWordB, kEffectTilePattern, kPaintTile},    {&ModeWordB, kEffectSmudge, kPaintSmudge},
        {&ModeWordA, kEffectBlend, kPaintBlend},         {&ModeWordA, kEffectBrightness, kPaintBrightness},
        {&ModeWordA, kEffectContrast, kPaintContrast},   {&ModeWordA, kEffectTint, kPaintTint},
        {&ModeWordA, kEffectGradient, kPaintGradient},
    };
    // The first matching entry wins, so the table order is the priority when several bits are set;
    // Tile Pattern comes before the rest.
    for (const Bit& b : bits) {
        if (*b.word & b.bit)
            return b.effect;
    }
    return kPaintStandard;
}

BOOL RebuildCells(BOOL force)
{
    // This value matches no real set, so the builders cannot take their early exit.
    if (force)
        PatternBox.cellMode = kCellModeForce;
    // Both indexes refer to the old cells and could point at a different colour after a rebuild.
    PatternBox.hoverIndex = 0;
    PatternBox.pressedIndex = 0;
    const PaintEffect effect = CurrentPaintEffect();
    if (PaletteDialogOpen || effect == kPaintTile)
        return ImagePaletteCells();
    if (effect == kPaintBrightness || effect == kPaintContrast)
        return LevelCells(effect);
    const ImageSlot& slot = CurrentSlot();
    if (ImageHasPalette() && slot.colours > 2 &&
        ((ModeWordB & kSolidColorsOnly) || PaletteKind(slot.palette) == PALETTE_GREY))
        return ImagePaletteCells();
    return PatternCells();
}

void InitPatternBox(HWND window)
{
    PatternBox.window = window;
    // The order matters: with no brushes left, the rebuild sees no primary brush to keep, and the
    // pattern sets must be filled before cells are read from them.
    FreeCurrentBrushes();
    ResetPatternSets();
    RebuildCells(TRUE);
}
