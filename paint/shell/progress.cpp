// The progress box of long operations, its Cancel button, and the message
// pump the operations call between steps.
#include "globals.h"
#include "imagestore.h"
#include "progress.h"
#include "qvwand_ids.h"

#include <cstdio>
#include <cstring>

namespace {

// Lets a long operation show a progress box and be cancelled. OpenProgress creates the box and
// disables the main windows, and the operation calls PumpMessages between its steps so that
// ABORTDLG gets its messages. Cancel sets kCancelRequested in ModeWordB, and the pump answers 0
// until CloseProgress clears the bit and enables the windows again.
const int kLongestShownName = 30;

void EnableMainWindows(BOOL enable)
{
    HWND windows[4] = {Startup.paletteWindow, Startup.toolbox, Startup.widthBox, Startup.mainWindow};
    for (HWND window : windows) {
        if (window)
            EnableWindow(window, enable);
    }
}

} // namespace

void ShortenProgressName(LPCSTR name, LPSTR out, int size)
{
    if (!out || size <= 0)
        return;
    if (!name)
        name = "";
    if ((int)std::strlen(name) <= kLongestShownName) {
        snprintf(out, (size_t)size, "%s", name);
        return;
    }
    const char* base = std::strrchr(name, '\\');
    base = base ? base + 1 : name;
    // "C:\PICTURES\HOLIDAY\SUMMER\BEACH.PCX" becomes "C:\...\BEACH.PCX"; without a drive the text
    // starts at the backslash.
    int driveLength = (name[0] && name[1] == ':') ? 2 : 0;
    snprintf(out, (size_t)size, "%.*s\\...\\%s", driveLength, name, base);
}

BOOL ABORTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        CentreDialog(dialog);
        SetDlgItemText(dialog, IDC_PROGRESS_FILE, CurrentSlot().fileName);
        // FALSE keeps the focus on Cancel; TRUE would let Windows set it to the default control.
        return FALSE;
    case WM_COMMAND:
        if (wParam == IDCANCEL) {
            SetCursor(LoadCursor(0, IDC_WAIT));
            EndDialog(dialog, 0);
            ModeWordB |= kCancelRequested;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int OpenProgress(LPCSTR operation, LPCSTR fileName)
{
    // Only one box can be open, as Startup.modelessDialog holds a single handle.
    if (Startup.modelessDialog) {
        MessageBeep(0);
        return 0;
    }
    SetCursor(LoadCursor(0, IDC_ARROW));
    HWND dialog = CreateDialog(Startup.instance, MAKEINTRESOURCE(DLG_PROGRESS), Startup.mainWindow, ABORTDLG);
    if (!dialog)
        return 0;
    Startup.modelessDialog = dialog;
    SetDlgItemText(dialog, IDC_PROGRESS_OPERATION, operation ? operation : "");
    char shown[kPathSize];
    ShortenProgressName(fileName, shown, sizeof shown);
    SetDlgItemText(dialog, IDC_PROGRESS_FILE, shown);
    EnableMainWindows(FALSE);
    return 1;
}

void CloseProgress()
{
    // Done before the box goes away, because Windows would otherwise find its owner disabled and
    // could activate another program's window.
    EnableMainWindows(TRUE);
    if (Startup.modelessDialog && IsWindow(Startup.modelessDialog))
        DestroyWindow(Startup.modelessDialog);
    Startup.modelessDialog = 0;
    ModeWordB &= ~kCancelRequested;
}

int PumpMessages()
{
    MSG message;
    while (!(ModeWordB & kCancelRequested) && PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The main loop must still see it.
            PostQuitMessage((int)message.wParam);
            break;
        }
        HWND dialog = Startup.modelessDialog;
        // Keys such as Tab are handled inside this call, so the message must not be dispatched a
        // second time.
        if (dialog && IsWindow(dialog) && IsDialogMessage(dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return !(ModeWordB & kCancelRequested);
}

int PumpMessagesKeepFile(HFILE* file, OFSTRUCT* fileStruct, UINT openMode)
{
    if (!file || !fileStruct || *file == HFILE_ERROR)
        return 0;
    // Moving 0 bytes from the current place just reports the offset, to be restored after the file
    // is reopened.
    LONG position = _llseek(*file, 0, 1);
    _lclose(*file);
    *file = HFILE_ERROR;
    int goOn = PumpMessages();
    HFILE reopened = OpenFile(nullptr, fileStruct, openMode | OF_REOPEN);
    // The caller can tell the two meanings of 0 apart by *file: HFILE_ERROR after a failure here,
    // open at the old position after Cancel.
    if (reopened == HFILE_ERROR || position < 0 || _llseek(reopened, position, 0) != position) {
        if (reopened != HFILE_ERROR)
            _lclose(reopened);
        MemoryErrorBox();
        return 0;
    }
    *file = reopened;
    return goOn;
}
