// PATTERNBOXWPROC: the pattern box's messages, mouse and keyboard.
#include "globals.h"
#include "imagestore.h"
#include "pattern_box.h"
#include "pattern_box_texts.h"

namespace {

// Commands the double click sends to the main window.
const int kCommandSetColorPattern = 703;
const int kCommandGetTilePattern = 709;

bool IgnoresColours(PaintEffect effect) { return effect == kPaintBlend || effect == kPaintSmudge; }

int HelpText(PaintEffect effect)
{
    switch (effect) {
    case kPaintBrightness:
        return IDS_PATBOX_HELP_BRIGHTNESS;
    case kPaintContrast:
        return IDS_PATBOX_HELP_CONTRAST;
    case kPaintTint:
        return IDS_PATBOX_HELP_TINT;
    case kPaintTile:
        return IDS_PATBOX_HELP_TILE;
    case kPaintBlend:
    case kPaintSmudge:
        return IDS_PATBOX_HELP_IGNORED;
    default:
        return IDS_PATBOX_HELP_STANDARD;
    }
}

// Posted, not drawn at once, so frames are drawn in the order they were requested.
void PostHilite(HWND window, int stockBrush, int cell)
{
    PostMessage(window, PATBOX_HILITE, (WPARAM)stockBrush, (LPARAM)cell);
}

// The pressed cell follows the pointer; a point in no cell keeps it.
void Track(HWND window, POINT point)
{
    const int cell = CellAt(point);
    // pressedIndex is the cell plus one, so cell 0 is stored as 1 and 0 can mean none.
    if (cell < 0 || cell + 1 == PatternBox.pressedIndex)
        return;
    // The old cell gets its black outline back before the new one is framed in white.
    if (PatternBox.pressedIndex)
        PostHilite(window, BLACK_BRUSH, PatternBox.pressedIndex - 1);
    PostHilite(window, WHITE_BRUSH, cell);
    PatternBox.pressedIndex = cell + 1;
}

void ButtonDown(HWND window, POINT point)
{
    ShowPatternBoxHelp();
    if (IgnoresColours(CurrentPaintEffect())) {
        MessageBeep(0);
        return;
    }
    // Capture keeps moves and the release coming here when the pointer leaves the box.
    SetCapture(window);
    // Some effects leave the last cell framed after release. Clearing it here also lets Track
    // frame the same cell again, since Track skips the one already pressed.
    if (PatternBox.pressedIndex) {
        PostHilite(window, BLACK_BRUSH, PatternBox.pressedIndex - 1);
        PatternBox.pressedIndex = 0;
    }
    Track(window, point);
}

// The current colour a release chooses.
int ReleaseTarget(bool shift, bool right, PaintEffect effect)
{
    const int target = shift ? CELL_BACKGROUND : (right ? CELL_SECONDARY : CELL_PRIMARY);
    // The level effects have a single colour to set, so button and Shift make no difference. Under
    // Tile Pattern, Shift still reaches the background while a plain click with either button sets
    // the transparency colour.
    if (effect == kPaintBrightness || effect == kPaintContrast || (effect == kPaintTile && !shift))
        return CELL_EFFECT;
    return target;
}

void ButtonUp(HWND window, WPARAM keys, bool right)
{
    // A press under Blend or Smudge takes no capture, so its release ends here.
    if (GetCapture() != window)
        return;
    // Zero means the drag touched no cell. Otherwise the last cell touched is chosen, even if the
    // button is released outside it.
    if (PatternBox.pressedIndex) {
        const int cell = PatternBox.pressedIndex - 1;
        const PaintEffect effect = CurrentPaintEffect();
        const bool shift = (keys & MK_SHIFT) || GetKeyState(VK_SHIFT) < 0;
        const int target = ReleaseTarget(shift, right, effect);
        const bool levels = effect == kPaintBrightness || effect == kPaintContrast || effect == kPaintTile;
        if (levels || target == CELL_PRIMARY)
            PatternBox.lastPrimaryIndex = cell;
        SetCurrentColour(target, PatternBox.cells[cell].colour);
        // Standard and Gradient drop the frame on release; the other effects keep the chosen cell
        // framed until the next press or rebuild.
        if (effect == kPaintStandard || effect == kPaintGradient) {
            PostHilite(window, BLACK_BRUSH, cell);
            PatternBox.pressedIndex = 0;
        }
        // The ColorBox is drawn inclusive of right and bottom, while InvalidateRect leaves those
        // edges out, hence one more pixel each way.
        RECT box = PatternBox.colorBox;
        box.right++;
        box.bottom++;
        InvalidateRect(window, &box, FALSE);
    }
    ReleaseCapture();
}

void DoubleClick(HWND window)
{
    const PaintEffect effect = CurrentPaintEffect();
    const HWND main = GetParent(window);
    if (effect == kPaintTile)
        PostMessage(main, WM_COMMAND, kCommandGetTilePattern, 0);
    else if (effect == kPaintStandard)
        PostMessage(main, WM_COMMAND, kCommandSetColorPattern, 0);
}

void Hilite(HWND window, int stockBrush, int cell)
{
    // The request waited in the queue, and a rebuild may have shrunk the set meanwhile: index 200
    // is dropped once only 2 cells remain.
    if (cell < 0 || cell >= PatternBox.cellCount)
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    FrameInclusive(dc, &PatternBox.cells[cell].rect, (HBRUSH)GetStockObject(stockBrush));
    ReleaseDC(window, dc);
}

void PaletteChanged()
{
    // Dropped before the checks, so this happens even when the current image has no palette to
    // program.
    DropDriverDC();
    const ImageSlot& slot = CurrentSlot();
    if (!slot.pixels || !slot.palette)
        return;
    HDC screen = GetDC(0);
    if (!screen)
        return;
    ProgramDisplayPalette(screen, slot.palette);
    ReleaseDC(0, screen);
}

void Relayout(HWND window)
{
    // Before the first build there are no cells to lay out.
    if (PatternBox.cellCount <= 0)
        return;
    RECT client;
    GetClientRect(window, &client);
    LayoutCells(client.right, client.bottom);
    InvalidateRect(window, nullptr, TRUE);
}

void Rebuild(HWND window, BOOL force)
{
    // TRUE means cells or starting colours were set, so the posted WM_MOVE runs Relayout, which
    // places the cells and repaints the whole box. FALSE means the cells still stand and only the
    // ColorBox is redrawn, as the effect it pictures may differ.
    if (RebuildCells(force)) {
        PostMessage(window, WM_MOVE, 0, 0);
        return;
    }
    RECT box = PatternBox.colorBox;
    box.right++;
    box.bottom++;
    InvalidateRect(window, &box, FALSE);
}

// The casts to SHORT keep the sign: during capture a pointer just left of the box sends 0xFFFF,
// which must read as -1 and not 65535.
POINT MousePoint(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

}  // namespace

void ShowPatternBoxHelp()
{
    ShowHelpText((ModeWordA & kContextHelp) ? HelpText(CurrentPaintEffect()) : 0);
}

LRESULT PATTERNBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        InitPatternBox(window);
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        Relayout(window);
        return 0;
    case WM_PAINT:
        PaintPatternBox(window);
        return 0;
    case WM_MOUSEMOVE:
        ShowPatternBoxHelp();
        // Without capture no button press is being followed, so moving only updates the help text.
        if (GetCapture() == window)
            Track(window, MousePoint(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ButtonDown(window, MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        ButtonUp(window, wParam, message == WM_RBUTTONUP);
        return 0;
    case WM_LBUTTONDBLCLK:
        DoubleClick(window);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        // Alt with a letter reaches the main menu.
        return DefWindowProc(GetParent(window), message, wParam, lParam);
    case PATBOX_HILITE:
        Hilite(window, (int)wParam, (int)lParam);
        return 0;
    case PATBOX_FREEBRUSHES:
        FreeCurrentBrushes();
        return 0;
    case PATBOX_PALETTECHANGED:
        PaletteChanged();
        return 0;
    case PATBOX_SETCELL:
        return (LRESULT)SetCellFromBrush((int)wParam, (HBRUSH)LOWORD(lParam));
    case PATBOX_REBUILD:
        Rebuild(window, wParam != 0);
        return 0;
    case WM_DESTROY:
        FreeCurrentBrushes();
        // With the handle cleared, later colour changes no longer try to invalidate a destroyed
        // window.
        PatternBox.window = 0;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
