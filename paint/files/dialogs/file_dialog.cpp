/*
 * Runs the dialogs that ask for a file name, over one shared state, FileDialog. SetUpFileDialog
 * builds that state from ChosenFileName, RunFileDialog shows the dialog and frees the state, and
 * in between FileDialogCommon handles its messages. Listing a directory also makes it the current
 * one, so the starting directory is noted when the dialog opens and restored when it ends. A name
 * accepted with OK goes back into ChosenFileName.
 */
#include "file_dialog.h"

#include "dos.h"
#include "globals.h"
#include "tools.h"

#include <cctype>
#include <cstring>
#include <new>

// Both input and result: its directory, name and extension seed the next dialog, and a cancelled
// dialog leaves it as it was.
char ChosenFileName[kFileNameLimit];
WORD ChosenFormatCode;
// Null except between SetUpFileDialog and the end of RunFileDialog.
FileDialogState* FileDialog;

namespace {

// Room for what DlgDirList may add to a specification ("*.*").
enum { kSpecRoom = kFileNameLimit + 8, kTypedRoom = 512 };

void Copy(char* to, size_t size, const char* from)
{
    JoinFileName(to, (int)size, from, 0, 0, 0);
}

void UpperCase(char* text)
{
    // The cast matters for accented letters, whose negative char values toupper does not accept.
    for (; *text; ++text)
        *text = (char)std::toupper((unsigned char)*text);
}

// The name pattern of the specification (its last part).
const char* SpecPattern(const char* spec)
{
    const char* slash = std::strrchr(spec, '\\');
    const char* colon = std::strrchr(spec, ':');
    // The later separator wins: "C:\ART\*.PCX" and "C:*.PCX" both give "*.PCX". The result points
    // into spec itself.
    const char* last = slash > colon ? slash : colon;
    return last ? last + 1 : spec;
}

// The specification becomes the current directory plus pattern.
void RecordSpec(const char* pattern)
{
    char directory[kFileNameLimit];
    char saved[kFileNameLimit];
    // Copied first, so that a caller may pass a pointer into spec, which the join overwrites.
    Copy(saved, sizeof saved, pattern);
    if (!CurrentDirectoryOf("", directory, sizeof directory))
        directory[0] = '\0';
    JoinFileName(FileDialog->spec, sizeof FileDialog->spec, directory, saved, 0, 0);
}

BOOL ListOne(HWND dialog, const char* spec, int list, UINT attributes, char* patternOut)
{
    // DlgDirList changes the text it is given, cutting off drive and directory, so it works on a
    // copy. What is left goes to patternOut, which stays untouched on failure.
    char work[kSpecRoom];
    Copy(work, sizeof work, spec);
    const BOOL ok = DlgDirList(dialog, work, list, IDC_FILE_PATH, attributes);
    if (ok)
        Copy(patternOut, kFileNameLimit, work);
    return ok;
}

// Gives the name (or pattern) extension in place of its own.
void ApplyExtension(char* name, size_t size, const char* extension)
{
    FileNameParts parts;
    if (!SplitFileName(name, &parts))
        return;
    // The parts are copies, so name can be overwritten: "C:\ART\*.PCX" with ".TIF" becomes
    // "C:\ART\*.TIF".
    JoinFileName(name, (int)size, parts.drive, parts.directory, parts.name, extension);
}

void RestoreDirectory()
{
    const char* start = FileDialog->startDirectory;
    if (!start[0])
        return;
    // The drive comes first, since the path below has no drive letter and applies to the current
    // one. For "C:\DIR\" the drive number is 2 and the path "\DIR\". The root "\" keeps its only
    // backslash.
    DosSetDrive((BYTE)(start[0] - 'A'));
    char path[kFileNameLimit];
    Copy(path, sizeof path, start + 2);
    const size_t length = std::strlen(path);
    if (length > 1)
        path[length - 1] = '\0';  // "\DIR\" → "\DIR"
    DosChangeDir(path);
}

void EndFileDialog(HWND dialog, int result)
{
    // Must run while FileDialog still exists; RunFileDialog frees it once the dialog has closed.
    RestoreDirectory();
    EndDialog(dialog, result);
}

// Enters the directory or drive selected in the directories list and lists
// it with the same pattern.
void EnterSelectedDirectory(HWND dialog)
{
    char entry[kSpecRoom];
    if (!DlgDirSelect(dialog, entry, IDC_FILE_DIRECTORIES))
        return;
    char pattern[kFileNameLimit];
    // Saved before spec is overwritten. Selecting "ART\" makes the new spec "ART\*.PCX", relative
    // to the current directory, and the listing turns it into a full path again.
    Copy(pattern, sizeof pattern, SpecPattern(FileDialog->spec));
    const size_t length = std::strlen(entry);
    if (length == 2 && entry[1] == ':')
        DosSetDrive((BYTE)(std::toupper((unsigned char)entry[0]) - 'A'));
    JoinFileName(FileDialog->spec, sizeof FileDialog->spec, entry, pattern, 0, 0);
    ListFileDialog(dialog);
    ShowFileDialogName(dialog, SpecPattern(FileDialog->spec));
}

void Refuse(HWND dialog)
{
    WarningBox(LoadText(IDS_INVALID_FILE_NAME));
    SetFocus(GetDlgItem(dialog, IDC_FILE_NAME));
}

// A typed pattern: lists it (the default extension when it has none).
void UsePattern(HWND dialog, const FileNameParts& parts)
{
    const char* extension = (parts.extension[0] && parts.extension[1]) ? parts.extension
                                                                       : FileDialog->defaultExtension;
    JoinFileName(FileDialog->spec, sizeof FileDialog->spec, parts.drive, parts.directory, parts.name, extension);
    ListFileDialog(dialog);
    ShowFileDialogName(dialog, SpecPattern(FileDialog->spec));
}

void PressOk(HWND dialog)
{
    // A selected directory takes precedence over the typed name: OK then opens it and the dialog
    // stays.
    if (SendDlgItemMessage(dialog, IDC_FILE_DIRECTORIES, LB_GETCURSEL, 0, 0) != LB_ERR) {
        EnterSelectedDirectory(dialog);
        return;
    }
    char typed[kTypedRoom];
    const int length = GetDlgItemText(dialog, IDC_FILE_NAME, typed, sizeof typed);
    FileNameParts parts;
    // The length is checked before the name goes into buffers of kFileNameLimit characters.
    if (length <= 0 || length >= kFileNameLimit || !IsAllowedFileName(typed)) {
        Refuse(dialog);
        return;
    }
    UpperCase(typed);
    if (!SplitFileName(typed, &parts)) {
        Refuse(dialog);
        return;
    }
    // The hook hears of a foreign extension before the name is used, for patterns and plain names
    // alike.
    if (parts.extension[0] && parts.extension[1] && std::strcmp(parts.extension, FileDialog->defaultExtension) &&
        FileDialog->hooks.extensionTyped)
        FileDialog->hooks.extensionTyped(dialog, parts.extension);
    if (HasWildcards(typed)) {
        UsePattern(dialog, parts);
        return;
    }
    if (!parts.extension[0] || !parts.extension[1])  // none, or a bare "."
        Copy(parts.extension, sizeof parts.extension, FileDialog->defaultExtension);
    char full[kFileNameLimit];
    if (!MakeAbsoluteName(parts, full, sizeof full)) {
        Refuse(dialog);
        return;
    }
    // Written only after every check has passed, and before the accepted hook, which can read the
    // name while the dialog still exists.
    Copy(ChosenFileName, sizeof ChosenFileName, full);
    if (FileDialog->hooks.accepted)
        FileDialog->hooks.accepted(dialog);
    EndFileDialog(dialog, 1);
}

void InitDialog(HWND dialog)
{
    // Has to come before the first listing, which changes the current directory. If it fails, the
    // empty text tells RestoreDirectory to do nothing.
    if (!CurrentDirectoryOf("", FileDialog->startDirectory, sizeof FileDialog->startDirectory))
        FileDialog->startDirectory[0] = '\0';
    SetDlgItemText(dialog, IDC_FILE_TITLE, LoadText(FileDialog->titleId));
    SetDlgItemText(dialog, IDOK, LoadText(FileDialog->okId));
    ListFileDialog(dialog);
    ShowFileDialogName(dialog, FileDialog->editName);
}

void FileListNotice(HWND dialog, WORD notice)
{
    char name[kSpecRoom];
    if (notice == LBN_SELCHANGE) {
        if (DlgDirSelect(dialog, name, IDC_FILE_LIST))
            return;
        ShowFileDialogName(dialog, name);
        // Clears the directory selection, as otherwise OK would open that directory instead of
        // taking this file.
        SendDlgItemMessage(dialog, IDC_FILE_DIRECTORIES, LB_SETCURSEL, (WPARAM)-1, 0);
    } else if (notice == LBN_DBLCLK) {
        PressOk(dialog);
        // PressOk may have ended the dialog; if it was refused, the list is left without a
        // selection.
        if (IsWindow(dialog))
            SendDlgItemMessage(dialog, IDC_FILE_LIST, LB_SETCURSEL, (WPARAM)-1, 0);
    }
}

void Command(HWND dialog, WPARAM id, LPARAM lParam)
{
    const WORD notice = HIWORD(lParam);
    switch (id) {
    case IDOK: PressOk(dialog); break;
    case IDCANCEL: EndFileDialog(dialog, 0); break;
    // The help topics go where the toolbox's right click sends its own.
    case IDC_FILE_HELP: ShowToolHelpTopic(FileDialog->helpContext); break;
    case IDC_FILE_LIST: FileListNotice(dialog, notice); break;
    case IDC_FILE_DIRECTORIES:
        if (notice == LBN_DBLCLK)
            EnterSelectedDirectory(dialog);
        break;
    }
}

}  // namespace

BOOL SetUpFileDialog(BOOL forSaving, LPCSTR defaultExtension, WORD formatCode)
{
    // Frees the state of an earlier set-up that was never run.
    FreeFileDialog();
    FileDialog = new (std::nothrow) FileDialogState{};
    if (!FileDialog) {
        MemoryErrorBox();
        return FALSE;
    }
    FileDialog->formatCode = formatCode;
    FileNameParts parts;
    if (!SplitFileName(ChosenFileName, &parts))
        parts = FileNameParts{};
    UpperCase(parts.name);
    UpperCase(parts.extension);
    Copy(FileDialog->defaultExtension, sizeof FileDialog->defaultExtension,
         defaultExtension ? defaultExtension : ExtensionOfFormat(formatCode));
    // For "C:\ART\CAT.PCX", saving offers "CAT.PCX" and opening offers "*.PCX"; the spec is
    // "C:\ART\*.PCX" in both cases. The name UNTITLED counts as no name.
    if (forSaving && parts.name[0] && std::strcmp(parts.name, "UNTITLED") != 0)
        JoinFileName(FileDialog->editName, sizeof FileDialog->editName, parts.name, parts.extension, 0, 0);
    else
        JoinFileName(FileDialog->editName, sizeof FileDialog->editName, "*", parts.extension, 0, 0);
    JoinFileName(FileDialog->spec, sizeof FileDialog->spec, parts.drive, parts.directory, "*", parts.extension);
    return TRUE;
}

int RunFileDialog(int templateId, int titleId, int okId, int helpContext, DLGPROC procedure)
{
    if (!FileDialog)
        return 0;
    FileDialog->titleId = titleId;
    FileDialog->okId = okId;
    FileDialog->helpContext = helpContext;
    const int result = RunDialog(templateId, Startup.mainWindow, procedure, 0);
    FreeFileDialog();
    // Any other result, such as a dialog that could not be created, counts as cancelled.
    return result == 1 ? 1 : 0;
}

void FreeFileDialog()
{
    delete FileDialog;
    FileDialog = nullptr;
}

void ListFileDialog(HWND dialog)
{
    char pattern[kFileNameLimit];
    Copy(pattern, sizeof pattern, SpecPattern(FileDialog->spec));
    char listed[kFileNameLimit];
    BOOL ok = ListOne(dialog, FileDialog->spec, IDC_FILE_LIST, 0, listed);
    if (ok) {
        Copy(pattern, sizeof pattern, listed);
        // The first listing has already moved to the directory, so the pattern alone is enough
        // here. DDL_EXCLUSIVE keeps plain files out of this list.
        ok = ListOne(dialog, pattern, IDC_FILE_DIRECTORIES, DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY, listed);
    }
    if (!ok) {
        // The directory is missing: list the current one with the pattern.
        SendDlgItemMessage(dialog, IDC_FILE_LIST, LB_RESETCONTENT, 0, 0);
        RecordSpec(pattern);
        if (ListOne(dialog, FileDialog->spec, IDC_FILE_LIST, 0, listed))
            ListOne(dialog, pattern, IDC_FILE_DIRECTORIES, DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY, listed);
    }
    // Whichever way the listing went, spec ends as the current directory plus the pattern.
    RecordSpec(pattern);
}

void ShowFileDialogName(HWND dialog, LPCSTR text)
{
    SetDlgItemText(dialog, IDC_FILE_NAME, text);
    // Selects the whole text, from 0 to the end, so that typing replaces it.
    SendDlgItemMessage(dialog, IDC_FILE_NAME, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

// For use while the dialog is open: it lists again and replaces the name field with the new
// pattern.
void UseFileDialogExtension(HWND dialog, LPCSTR extension)
{
    Copy(FileDialog->defaultExtension, sizeof FileDialog->defaultExtension, extension);
    char pattern[16];
    JoinFileName(pattern, sizeof pattern, "*", extension, 0, 0);
    RecordSpec(pattern);
    ListFileDialog(dialog);
    ShowFileDialogName(dialog, pattern);
}

// For use between SetUpFileDialog and RunFileDialog: it changes only the state, which the dialog
// reads when it opens.
void StartFileDialogExtension(LPCSTR extension)
{
    Copy(FileDialog->defaultExtension, sizeof FileDialog->defaultExtension, extension);
    ApplyExtension(FileDialog->editName, sizeof FileDialog->editName, extension);
    ApplyExtension(FileDialog->spec, sizeof FileDialog->spec, extension);
}

BOOL FileDialogHasControl(HWND dialog, int id)
{
    return GetDlgItem(dialog, id) != 0;
}

BOOL FileDialogCommon(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a state the message is left to the default handling.
    if (!FileDialog)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        Command(dialog, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL INIFILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FileDialogCommon(dialog, message, wParam, lParam);
}
