// Zoom In, Zoom Out and Set Zoom (ZOOMDLG), and the Zoom menu texts.
#include "views.h"
#include "../shell_procs.h"
#include "../../resources/qvwand_ids.h"

#include <cstdio>

namespace {

// ZOOMDLG controls.
enum {
    kGridBox = 102,
    kFirstInRadio = 103,   // 103-107: zoom-in rates 2, 3, 4, 6, 8
    kLastInRadio = 107,
    kFirstOutRadio = 109,  // 109-114: zoom-out rates 2, 3, 4, 6, 8, 16
    kLastOutRadio = 114,
    kZoomInButton = 118,
    kZoomOutButton = 119
};

const int kSelectionCommands[] = {CMD_INVERT, CMD_OUTLINE, CMD_FILTER};

void DisableSelectionCommands(HMENU menu)
{
    for (int id : kSelectionCommands) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    }
}

// Back at 1:1 from either side: the menu items that depend on the zoom.
void BackToOneToOne(LPARAM lParam)
{
    DisableSelectionCommands(ProgramMenu());
    // lParam 0 also updates the colour commands; any other value leaves them alone. The zoom
    // dialog posts 1 from OK and 0 from its two zoom buttons.
    if (lParam == 0) {
        UpdateColourCommands();
    }
}

// Common end of both zoom commands. The new rates must already be in the view, because the fit and
// the percentage in the menu text are derived from them.
void FinishZoom(ViewRecord& view)
{
    UpdateColorPatternItem();
    CommitEdits();
    FitPaintArea(view);
    UpdateWindowMenuItem(view.number);
}

// Relies on the radio ids running in the order of the rate table: zoom-in rate 6 is at index 3,
// hence 103 + 3 = 106. A rate not in the table selects the second button.
int RadioForRate(const int* rates, int count, int rate, int firstRadio)
{
    for (int i = 0; i < count; ++i) {
        if (rates[i] == rate) {
            return firstRadio + i;
        }
    }
    return firstRadio + 1;  // rate 3
}

int CheckedRate(HWND dialog, const int* rates, int firstRadio, int lastRadio, int current)
{
    // 0 means that no button is checked, and the current rate is kept. Otherwise the id gives the
    // index: 105 - 103 = 2, which is zoom-in rate 4.
    const int id = CheckedRadio(dialog, firstRadio, lastRadio, 0);
    return id ? rates[id - firstRadio] : current;
}

// The grid is offered only for zoom-in rates above 3.
void EnableGridBox(HWND dialog, int rate) { EnableWindow(GetDlgItem(dialog, kGridBox), rate > 3); }

// Stores the dialog's rates and grid option; TRUE in *inChanged when the
// zoom-in rate or the grid changed, in *outChanged for the zoom-out rate.
void StoreZoomChoice(HWND dialog, BOOL* inChanged, BOOL* outChanged)
{
    int inRate = CheckedRate(dialog, ZoomInRates, kFirstInRadio, kLastInRadio, ZoomInRate);
    int outRate = CheckedRate(dialog, ZoomOutRates, kFirstOutRadio, kLastOutRadio, ZoomOutRate);
    BOOL grid = IsDlgButtonChecked(dialog, kGridBox) != 0;
    // The old grid state is taken here and both comparisons are made before the settings are
    // overwritten below; afterwards no change could be detected.
    BOOL hadGrid = (ModeWordB & kZoomGrid) != 0;
    *inChanged = inRate != ZoomInRate || grid != hadGrid;
    *outChanged = outRate != ZoomOutRate;
    ZoomInRate = inRate;
    ZoomOutRate = outRate;
    ModeWordB = grid ? (ModeWordB | kZoomGrid) : (ModeWordB & ~kZoomGrid);
    // The grid is one setting for the whole program, so the flag is copied to every view,
    // including empty ones that may be opened later.
    for (int i = 0; i < kViewCount; ++i) {
        Views[i].flags = grid ? (Views[i].flags | kViewGrid) : (Views[i].flags & ~kViewGrid);
    }
}

// Posts the commands, so they run in order from the message queue after the dialog has handled its
// click, and each sees the zoom left by the one before.
void PostZoom(int command, int times, LPARAM lParam)
{
    for (int i = 0; i < times; ++i) {
        PostMessage(Startup.mainWindow, WM_COMMAND, command, lParam);
    }
}

void OnZoomDialogCommand(HWND dialog, int id)
{
    const ViewRecord& view = CurrentViewRecord();
    BOOL inChanged = FALSE;
    BOOL outChanged = FALSE;
    switch (id) {
    case IDOK:
        StoreZoomChoice(dialog, &inChanged, &outChanged);
        // OK applies a new rate only to a zoom already in effect. A view at 3 with rate 4 chosen
        // gets one Zoom In, which sets it to 4 directly; a view at 1:1 just keeps the setting for
        // later.
        if (view.zoomIn > 1 && inChanged) {
            PostZoom(CMD_ZOOMIN, 1, 1);
        } else if (view.zoomOut > 1 && outChanged) {
            PostZoom(CMD_ZOOMOUT, 1, 1);
        }
        EndDialog(dialog, 1);
        break;
    case kZoomInButton:
        StoreZoomChoice(dialog, &inChanged, &outChanged);
        // From a zoomed-out view the first command only returns to 1:1 and the second one
        // magnifies. The view is still unchanged here, as the commands are merely posted.
        PostZoom(CMD_ZOOMIN, view.zoomOut > 1 ? 2 : 1, 0);
        EndDialog(dialog, 1);
        break;
    case kZoomOutButton:
        StoreZoomChoice(dialog, &inChanged, &outChanged);
        PostZoom(CMD_ZOOMOUT, view.zoomIn > 1 ? 2 : 1, 0);
        EndDialog(dialog, 1);
        break;
    case IDCANCEL:
        EndDialog(dialog, 0);
        break;
    default:
        // Follows the choice at once: rates 2 and 3 disable the grid box; 4, 6 and 8 enable it.
        if (id >= kFirstInRadio && id <= kLastInRadio) {
            EnableGridBox(dialog, ZoomInRates[id - kFirstInRadio]);
        }
        break;
    }
}

}  // namespace

void UpdateZoomMenuTexts(const ViewRecord& view)
{
    HMENU menu = ProgramMenu();
    char text[40];
    BOOL in = view.zoomIn > 1;
    BOOL out = view.zoomOut > 1;
    // The number is the rate the command leads to. From a zoomed-out view Zoom In goes to 1:1, so
    // it shows 1 instead of ZoomInRate.
    snprintf(text, sizeof text, "Zoom &In  (%2d)\t^Z", out ? 1 : ZoomInRate);
    ModifyMenu(menu, CMD_ZOOMIN, MF_BYCOMMAND | MF_STRING | (in ? MF_CHECKED | MF_DISABLED | MF_GRAYED : 0),
               CMD_ZOOMIN, text);
    snprintf(text, sizeof text, "Zoom &Out (%2d)\t^O", in ? 1 : ZoomOutRate);
    ModifyMenu(menu, CMD_ZOOMOUT, MF_BYCOMMAND | MF_STRING | (out ? MF_CHECKED | MF_DISABLED | MF_GRAYED : 0),
               CMD_ZOOMOUT, text);
}

// Moves one step: from zoomed out to 1:1, otherwise to ZoomInRate. Repeating it when zoomed in
// does not magnify further but applies the current rate.
void ZoomIn(LPARAM lParam)
{
    CommitEdits();
    ViewRecord& view = CurrentViewRecord();
    // Magnification is set only while zoomOut is 1, and ZoomOut mirrors this, so at most one of
    // the two factors is above 1.
    if (view.zoomOut == 1) {
        view.zoomIn = ZoomInRate;
    } else {
        view.zoomOut = 1;
        BackToOneToOne(lParam);
    }
    FinishZoom(view);
}

void ZoomOut(LPARAM lParam)
{
    if (CurrentViewRecord().window) {
        // The tool is deactivated before the edits are committed and the zoom changes.
        SendMessage(CurrentViewRecord().window, WM_TOOLDEACTIVATE, (WPARAM)CurrentTool, 0);
    }
    CommitEdits();
    ViewRecord& view = CurrentViewRecord();
    if (view.zoomIn == 1) {
        view.zoomOut = ZoomOutRate;
    } else {
        // Leaving a magnified view stops at 1:1; a second Zoom Out is needed to reduce.
        view.zoomIn = 1;
        BackToOneToOne(lParam);
    }
    FinishZoom(view);
}

void SetZoomCommand() { RunDialog(DLG_ZOOM, Startup.mainWindow, ZOOMDLG, "ZOOMDLG"); }

BOOL ZOOMDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, kFirstInRadio, kLastInRadio,
                         RadioForRate(ZoomInRates, 5, ZoomInRate, kFirstInRadio));
        CheckRadioButton(dialog, kFirstOutRadio, kLastOutRadio,
                         RadioForRate(ZoomOutRates, 6, ZoomOutRate, kFirstOutRadio));
        CheckDlgButton(dialog, kGridBox, (ModeWordB & kZoomGrid) ? 1 : 0);
        // Sets the grid box for the stored rate on opening; later radio clicks are handled in
        // OnZoomDialogCommand.
        EnableGridBox(dialog, ZoomInRate);
        return TRUE;
    case WM_COMMAND:
        // Help (topic 69) is answered once the help system is there.
        if (wParam != IDC_HELPBUTTON) {
            OnZoomDialogCommand(dialog, wParam);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
