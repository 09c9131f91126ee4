// The program's own modal file dialogs, built on DlgDirList/DlgDirSelect.
// A command fills ChosenFileName with the initial name, calls
// SetUpFileDialog, runs the dialog with RunFileDialog and, on 1, finds the
// chosen full name in ChosenFileName (and the picture format chosen in
// ChosenFormatCode).
#pragma once

#include "file_names.h"
#include "windows.h"

// Controls every file dialog template has.
enum {
    IDC_FILE_HELP = 10,
    IDC_FILE_LIST = 105,
    IDC_FILE_NAME = 106,
    IDC_FILE_PATH = 107,
    IDC_FILE_DIRECTORIES = 162,
    IDC_FILE_TITLE = 1000
};

enum { IDS_INVALID_FILE_NAME = 1710 };

extern char ChosenFileName[kFileNameLimit];
// The format the picture dialogs chose; the command hands it to the
// picture it opens or saves, never to another image.
extern WORD ChosenFormatCode;

// Extra behaviour of one kind of dialog, called by FileDialogCommon.
struct FileDialogHooks {
    // A typed name or pattern whose extension differs from the default.
    void (*extensionTyped)(HWND dialog, LPCSTR extension);
    // The name is accepted (before the dialog ends).
    void (*accepted)(HWND dialog);
};

struct FileDialogState {
    char editName[kFileNameLimit + 1];
    char spec[kFileNameLimit + 1];
    char defaultExtension[8];
    int titleId;
    int okId;
    int helpContext;
    WORD formatCode;          // the picture's code the dialog starts from
    FileDialogHooks hooks;
    char startDirectory[kFileNameLimit];  // "C:\DIR\" when the dialog opened
};

// The state of the dialog being run (one at a time); 0 when none.
extern FileDialogState* FileDialog;

// Allocates the state and prepares the edit name and the listing from
// ChosenFileName. defaultExtension 0 takes the one of formatCode. FALSE
// (after the not-enough-memory box) when it cannot be allocated.
BOOL SetUpFileDialog(BOOL forSaving, LPCSTR defaultExtension, WORD formatCode);
// Runs template with procedure after SetUpFileDialog; 1 for OK, 0 for
// Cancel or failure. The state is freed in every case.
int RunFileDialog(int templateId, int titleId, int okId, int helpContext, DLGPROC procedure);
// Frees the state (also when a dialog could not run).
void FreeFileDialog();

BOOL FileDialogCommon(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL INIFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Lists the files and directories of FileDialog->spec again.
void ListFileDialog(HWND dialog);
// Shows text in the name field, all of it selected.
void ShowFileDialogName(HWND dialog, LPCSTR text);
// Sets the default extension and resets the name field and listing to
// "*" plus it, keeping the directory.
void UseFileDialogExtension(HWND dialog, LPCSTR extension);
// At WM_INITDIALOG, before the first listing: the default extension
// becomes extension and the prepared name and listing take it.
void StartFileDialogExtension(LPCSTR extension);
// Whether the dialog's template has control id.
BOOL FileDialogHasControl(HWND dialog, int id);
