// DWANDMAINWPROC: the main window's procedure. It owns the menu bar, takes
// every command and accelerator, keeps its place in the clipboard-viewer
// chain, and passes keys and tool messages on to the paint area.
#include "globals.h"
#include "imagestore.h"
#include "qvwand_ids.h"
#include "scanner_link.h"
#include "shell_procs.h"
#include "shutdown.h"
#include "views.h"

namespace {

// Receives the main window's messages and hands them to the part that deals with them: commands to
// the dispatcher after a guard, keys and tool messages to the paint area, close and session
// requests to the shutdown code. What is not fully dealt with falls through to DefWindowProc. The
// window joins the clipboard-viewer chain at WM_CREATE and must pass chain messages to
// NextClipboardViewer until LeaveClipboardChain takes it out; otherwise the viewers behind it hear
// nothing.
HWND NextClipboardViewer;
BOOL TitleShortened;

const int kFirstCommand = 101;
const int kLastCommand = 890;
const int kDisplayPopup = 2;
const int kMenuHelpOffset = 2000;

void ShowFullTitle()
{
    if (CurrentSlot().pixels)
        ShowImageTitle();
    else
        SetWindowText(Startup.mainWindow, LoadText(IDS_PROGRAM_NAME));
}

void OnSize(WPARAM kind)
{
    if (kind == SIZE_MINIMIZED) {
        DropDriverDC();
        CommitEdits();
        SetWindowText(Startup.mainWindow, LoadText(IDS_PROGRAM_NAME));
        // The children stay where they are while the window is minimized; the flag makes the next
        // size message of another kind put the full title back.
        TitleShortened = TRUE;
        return;
    }
    if (TitleShortened) {
        ShowFullTitle();
        TitleShortened = FALSE;
    }
    MoveChildren();
}

// The help text of the Edit, Display, Font and Effects items on the
// information line while the menu is browsed.
void OnMenuSelect(WPARAM item, LPARAM lParam)
{
    if (!(ModeWordA & kInfoLineHelp))
        return;
    WORD flags = LOWORD(lParam);
    int popup = item / 100;
    // Item 305 gives popup 3 and text 2305. For a popup the item value is no command id, and when
    // the menu closes Windows sends flags of 0xFFFF, so both cases clear the line.
    BOOL described = !(flags & (MF_POPUP | MF_SYSMENU | MF_SEPARATOR)) && (popup == 2 || popup == 3 ||
                                                                          popup == 4 || popup == 6);
    ShowHelpText(described ? (int)item + kMenuHelpOffset : 0);
}

void ForwardToPaintArea(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Startup.paintArea)
        PostMessage(Startup.paintArea, message, wParam, lParam);
}

} // namespace

// Needs the window to still exist; zeroing the link stops forwarding afterwards.
void LeaveClipboardChain(HWND window)
{
    ChangeClipboardChain(window, NextClipboardViewer);
    NextClipboardViewer = 0;
}

LRESULT DWANDMAINWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The scanner message gets its number at run time, so it cannot be a case label. A number of 0
    // would match WM_NULL, which the information line sends here.
    if (Startup.scannerMessage && message == Startup.scannerMessage)
        return ScannerReturnMessage(window, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        if (wParam >= kFirstCommand && wParam <= kLastCommand) {
            if (!CommandGuardDrops(window, wParam, lParam))
                DispatchCommand(window, wParam, lParam);
            return 0;
        }
        break;
    case WM_CREATE:
        NextClipboardViewer = SetClipboardViewer(window);
        RegisterClipboardFormat("KavexDW");
        return 0;
    case WM_DESTROY:
        CloseScannerLink();
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        OnSize(wParam);
        return 0;
    case WM_CLOSE:
        // DefWindowProc would destroy the window even when the user cancels, so it is not reached.
        ShutDown(window, TRUE);
        return 0;
    case WM_QUERYENDSESSION:
        return QueryEndSession();
    case WM_ENDSESSION:
        if (wParam)
            EndSession(window);
        return 0;
    case WM_ACTIVATEAPP:
        if (DisplayPalette.savedPalette)
            HandOverDisplayPalette((BOOL)wParam);
        break;
    case WM_MOUSEACTIVATE:
        SetFocus(window);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_TOOLDEACTIVATE:
    case WM_TOOLACTIVATE:
        ForwardToPaintArea(message, wParam, lParam);
        return 0;
    case WM_INITMENUPOPUP:
        SetFocus(window);
        if (!HIWORD(lParam) && LOWORD(lParam) == kDisplayPopup)
            UpdateSolidColorsItem((HMENU)wParam);
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(wParam, lParam);
        break;
    case WM_MOUSEMOVE:
        ShowHelpText(0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_DRAWCLIPBOARD:
        if (NextClipboardViewer)
            SendMessage(NextClipboardViewer, message, wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        // wParam is the window leaving and the low word of lParam its successor: if the direct
        // neighbour leaves, the link skips it, else the news travels on.
        if (wParam == NextClipboardViewer)
            NextClipboardViewer = LOWORD(lParam);
        else if (NextClipboardViewer)
            SendMessage(NextClipboardViewer, message, wParam, lParam);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
