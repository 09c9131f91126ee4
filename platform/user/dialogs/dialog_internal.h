// What the files of the dialog manager share: the record kept beside each
// dialog window, and the steps that several of them take.
#pragma once

#include "kernel_resource.h"
#include "user.h"

#include <memory>

struct DialogState {
    DLGPROC proc = nullptr;
    int result = 0;
    bool ended = false;
    bool modal = false;
    WORD defId = 0;          // DM_SETDEFID; 0: none (Enter means IDOK)
    HWND defLook = 0;        // the push button drawn as the default now
    HFONT font = 0;          // the template's font, owned by the dialog; 0: the system font
    int baseX = 8;           // dialog base units of that font
    int baseY = 16;
    HWND lastFocus = 0;      // the control to give the focus back to
    HINSTANCE instance = 0;
};

DialogState* FindDialog(HWND hDlg);
// Enters a new dialog window's record; DefDlgProc drops it at WM_NCDESTROY.
DialogState* AttachDialogState(HWND hDlg, std::unique_ptr<DialogState> state);
// The class of dialogs whose template names none.
const char* DialogClassName();

// Creates a dialog from its template's bytes; 0 when it cannot.
HWND CreateDialogFromResource(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc,
                              LPARAM param, bool modal);

// Gives the focus to a control as the dialog manager does: an edit gets
// its whole text selected.
void SetDialogFocus(HWND hDlg, HWND control);
// The dialog notes where the focus is, so that it can give it back on
// activation, and lets the default push button follow it.
void DialogNoteFocus(HWND hDlg);

// Presses a button as the space bar does: it shows pushed, then clicks.
void PressButton(HWND button);

// The dialog's first control with WS_TABSTOP that is visible and enabled.
HWND FirstTabStop(HWND hDlg);

// The base units of a font (0: the system font): its average character
// width and its height.
void FontBaseUnits(HFONT font, int* x, int* y);
// Dialog units to pixels with the given base units.
RECT DialogUnitsToPixels(const RECT& units, int baseX, int baseY);

// Creates a dialog from a template record (dialog units); 0 when it cannot.
HWND CreateDialogFromRecord(HINSTANCE instance, const ParsedDialog& t, HWND owner, DLGPROC proc,
                            LPARAM param, bool modal);

// Shows a modal dialog made with `modal` set and runs it to its end;
// returns EndDialog's result. The dialog is destroyed and the focus goes
// back to `focusBefore` when that window can still take it.
int RunModalDialog(HWND hDlg, HWND owner, HWND focusBefore);
// The top-level window that owns what a window opens.
HWND TopLevelOwner(HWND hwnd);
