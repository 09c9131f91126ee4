// The screen layout: the children moved to their places, the current and
// alternate layouts, and Set Screen Layout (SETLAYOUTDLG).
#include "views.h"
#include "../../resources/qvwand_ids.h"

namespace {

// SETLAYOUTDLG controls.
enum {
    kScrollBarsBox = 100,
    kToolsBox = 101,
    kPaletteBox = 102,
    kMenuBox = 103,
    kInfoLineBox = 105,
    kAllOnButton = 113,
    kAllOffButton = 114
};

// The layout bits the current/alternate swap exchanges.
const WORD kSwappedBits = kLayoutScrollBars | kLayoutToolbox | kLayoutPalette | kLayoutMenu | kLayoutWidthBox;

// The menu bar while the layout keeps it off the window.
HMENU KeptMenu = 0;

struct LayoutBox {
    int control;
    WORD bit;
};

// The information line is missing from this table because its state is a flag in ModeWordB, not a
// layout bit; the dialog code handles its box separately.
const LayoutBox kLayoutBoxes[] = {
    {kScrollBarsBox, kLayoutScrollBars},
    {kToolsBox, kLayoutToolbox},
    {kPaletteBox, kLayoutPalette},
    {kMenuBox, kLayoutMenu},
};

BOOL InfoLineShown() { return (ModeWordB & kInfoLineShown) != 0; }

void MoveChild(HWND window, int kind)
{
    if (window) {
        ChildPlacement p = ChildPlace(kind);
        MoveWindow(window, p.x, p.y, p.width, p.height, FALSE);
    }
}

// Hidden children are moved too, so they are in place when shown later. The paint area is left
// out, since FitPaintArea sizes it together with its scroll bars and buffer.
void MoveChildPlaces()
{
    MoveChild(Startup.toolbox, kChildToolbox);
    MoveChild(Startup.widthBox, kChildWidthBox);
    MoveChild(Startup.paletteWindow, kChildPalette);
    MoveChild(Startup.infoLine, kChildInfoLine);
}

void ShowChild(HWND window, BOOL show)
{
    if (window) {
        EnableWindow(window, show);
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    }
}

// SetMenu with 0 detaches the menu without destroying it, so KeptMenu holds the handle until the
// bar comes back. Asking twice for the same state does nothing: after showing, KeptMenu is 0, and
// after hiding, GetMenu finds none.
void ApplyMenu(BOOL show)
{
    HWND main = Startup.mainWindow;
    if (show && KeptMenu) {
        SetMenu(main, KeptMenu);
        KeptMenu = 0;
    } else if (!show && GetMenu(main)) {
        KeptMenu = GetMenu(main);
        SetMenu(main, 0);
    }
}

// The paint area's rectangle in the main window's client coordinates.
RECT PaintAreaRect()
{
    // Without a paint-area window the rectangle stays empty, and UnionRect in ApplyLayout then
    // ignores it.
    RECT rect{0, 0, 0, 0};
    HWND paintArea = CurrentViewRecord().window;
    if (paintArea) {
        GetWindowRect(paintArea, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ScreenToClient(Startup.mainWindow, &corners[0]);
        ScreenToClient(Startup.mainWindow, &corners[1]);
        rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return rect;
}

void SetLayoutBoxes(HWND dialog, BOOL on)
{
    for (const LayoutBox& box : kLayoutBoxes) {
        CheckDlgButton(dialog, box.control, on);
    }
    CheckDlgButton(dialog, kInfoLineBox, on);
}

// Puts the choice into AlternateLayout without applying it; SetLayoutCommand then swaps it in. The
// layout in use before thus becomes the alternate one, and the former alternate is overwritten.
void StoreLayoutChoice(HWND dialog)
{
    WORD bits = 0;
    for (const LayoutBox& box : kLayoutBoxes) {
        if (IsDlgButtonChecked(dialog, box.control)) {
            bits |= box.bit;
        }
    }
    // The width box has no check box of its own: it comes with the toolbox or the palette and goes
    // when both are off.
    if (bits & (kLayoutToolbox | kLayoutPalette)) {
        bits |= kLayoutWidthBox;
    }
    AlternateLayout.layoutBits = bits;
    AlternateLayout.infoLine = IsDlgButtonChecked(dialog, kInfoLineBox) != 0;
}

}  // namespace

// Finds the menu even while the layout keeps it off the window, so callers can go on changing its
// items.
HMENU ProgramMenu()
{
    HMENU menu = Startup.mainWindow ? GetMenu(Startup.mainWindow) : 0;
    return menu ? menu : KeptMenu;
}

// Gathers the live values for ComputeChildPlace. They are read afresh on each call, so a place
// asked for after a menu or size change fits the new client area.
ChildPlaceInputs CurrentChildPlaceInputs()
{
    ChildPlaceInputs in{};
    RECT client{0, 0, 0, 0};
    if (Startup.mainWindow) {
        GetClientRect(Startup.mainWindow, &client);
    }
    in.clientWidth = client.right - client.left;
    in.clientHeight = client.bottom - client.top;
    in.verticalResolution = DisplayCapability(VERTRES);
    in.cyMenu = GetSystemMetrics(SM_CYMENU);
    in.cyBorder = GetSystemMetrics(SM_CYBORDER);
    in.layout = LOBYTE(ModeWordA);
    in.infoLineShown = InfoLineShown();
    return in;
}

ChildPlacement ChildPlace(int kind) { return ComputeChildPlace(kind, CurrentChildPlaceInputs()); }

void MoveChildren()
{
    // Fitting rebuilds the drawing buffer from the image: what was just
    // painted goes into the image first.
    CommitEdits();
    MoveChildPlaces();
    FitPaintArea(CurrentViewRecord());
}

// The mode words must already hold the new layout; the arguments tell what was in force before.
// Comparing the two means that just the children whose state differs are shown or hidden.
void ApplyLayout(WORD oldLayoutBits, BOOL oldInfoLine)
{
    WORD changed = (LOBYTE(ModeWordA) ^ oldLayoutBits) & kSwappedBits;
    BOOL infoChanged = InfoLineShown() != (oldInfoLine != FALSE);
    // Taken before anything moves, so that the old and new areas can be repainted together at the
    // end.
    RECT oldArea = PaintAreaRect();
    // The menu goes first because adding or removing the bar changes the client height from which
    // all the places below are computed.
    if (changed & kLayoutMenu) {
        ApplyMenu((ModeWordA & kLayoutMenu) != 0);
    }
    if (changed & kLayoutToolbox) {
        ShowChild(Startup.toolbox, (ModeWordA & kLayoutToolbox) != 0);
    }
    if (changed & kLayoutPalette) {
        ShowChild(Startup.paletteWindow, (ModeWordA & kLayoutPalette) != 0);
    }
    if (changed & kLayoutWidthBox) {
        ShowChild(Startup.widthBox, (ModeWordA & kLayoutWidthBox) != 0);
    }
    if (infoChanged) {
        ShowChild(Startup.infoLine, InfoLineShown());
    }
    MoveChildPlaces();
    // FitPaintArea refills the drawing buffer from the image, so pending edits have to be written
    // there before it runs.
    CommitEdits();
    FitPaintArea(CurrentViewRecord());
    HMENU menu = ProgramMenu();
    HiliteMenuItem(Startup.mainWindow, menu, 2, MF_BYPOSITION | MF_UNHILITE);
    DrawMenuBar(Startup.mainWindow);
    RECT newArea = PaintAreaRect();
    RECT both;
    UnionRect(&both, &oldArea, &newArea);
    InvalidateRect(Startup.mainWindow, &both, TRUE);
    UpdateWindow(Startup.mainWindow);
}

// Exchanges the current and alternate layouts, so a second call brings the first one back. Bits of
// ModeWordA outside kSwappedBits stay as they are.
void AlternateLayoutCommand()
{
    // Edits are committed while the old layout still stands, before the mode words change.
    CommitEdits();
    WORD oldBits = LOBYTE(ModeWordA);
    BOOL oldInfoLine = InfoLineShown();
    WORD current = ModeWordA & kSwappedBits;
    ModeWordA = (WORD)((ModeWordA & ~kSwappedBits) | (AlternateLayout.layoutBits & kSwappedBits));
    ModeWordB = AlternateLayout.infoLine ? (ModeWordB | kInfoLineShown) : (ModeWordB & ~kInfoLineShown);
    AlternateLayout.layoutBits = current;
    AlternateLayout.infoLine = oldInfoLine;
    ApplyLayout(oldBits, oldInfoLine);
}

void SetLayoutCommand()
{
    // The dialog ends with 1 for OK alone; after Cancel, AlternateLayout has not been touched.
    if (RunDialog(DLG_SETLAYOUT, Startup.mainWindow, SETLAYOUTDLG, "SETLAYOUTDLG") == 1) {
        AlternateLayoutCommand();
    }
}

BOOL SETLAYOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // The boxes start from the layout in use, not from the alternate one that OK will
        // overwrite.
        for (const LayoutBox& box : kLayoutBoxes) {
            CheckDlgButton(dialog, box.control, (ModeWordA & box.bit) != 0);
        }
        CheckDlgButton(dialog, kInfoLineBox, InfoLineShown());
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case kAllOnButton:
        case kAllOffButton:
            // Both buttons share this line: the comparison gives TRUE for All On and FALSE for All
            // Off. Nothing is stored until OK.
            SetLayoutBoxes(dialog, wParam == kAllOnButton);
            return TRUE;
        case IDOK:
            StoreLayoutChoice(dialog);
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            // Help (topic 38) is answered once the help system is there.
            return TRUE;
        }
    default:
        return FALSE;
    }
}
