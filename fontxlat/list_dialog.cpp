// The list dialog FILEDLG: a directory list, a selection list and the
// saved lists "TWIN.LST" and "FWIN.LST".
#include "fontxlat.h"
#include "fontxlat_ids.h"

#include "dos.h"
#include "font_io.h"
#include "list_lines.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// Lets the user gather files from a directory listing into a selection list, then writes that list
// to the file the caller named. RunListDialog fills the shared Dialog state before it opens the
// box, because FILEDLG uses the filter at once; Command then routes the controls. Relative names
// are completed from the current directory, which a new listing can change, so the selection holds
// full paths. Saved lists and the selection file share one form: this title, then one path a line.
const char kListTitle[] = "Translate Map ";

namespace {

const size_t kTitleMatch = 12;  // "Translate Ma"
const UINT kDirectoryListing = DDL_DIRECTORY | DDL_DRIVES;
const int kTextSize = DOS_MAX_PATH + 1;

struct ListDialog {
    int templateId;
    char filter[16];
    // The specification left by the last successful listing; Ok compares the edit field with it to
    // see whether the user typed something new.
    char lastSpec[kTextSize];
    // The pointer is kept, not a copy, so the caller's string must last until the dialog closes.
    const char* selectionFile;
};
ListDialog Dialog;

std::string ItemText(HWND list, int index)
{
    char text[kTextSize * 2] = "";
    // LB_GETTEXT copies without a limit, so the length is checked first; a text that does not fit
    // gives an empty string.
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < static_cast<LRESULT>(sizeof text))
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(text));
    return text;
}

int Count(HWND list)
{
    return static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
}

bool Selected(HWND list, int index)
{
    // An invalid index gives a negative answer, which counts as not selected.
    return SendMessage(list, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void SelectAll(HWND list, bool on)
{
    // An index of -1 applies the change to the whole list.
    SendMessage(list, LB_SETSEL, on ? TRUE : FALSE, -1);
}

// Compares exactly, upper and lower case included, and answers -1 when the text is absent.
int Find(HWND list, const std::string& text)
{
    for (int i = 0; i < Count(list); ++i)
        if (ItemText(list, i) == text)
            return i;
    return -1;
}

std::string CurrentDirectory()
{
    char folder[kTextSize] = "";
    DosGetCurrentDir(0, folder, sizeof folder);
    // Drive numbers start at 0 for A, so 2 gives "C:\".
    return std::string(1, static_cast<char>('A' + DosGetDrive())) + ":\\" + folder;
}

bool HasDrive(const std::string& s)
{
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

std::string FullPath(const std::string& item)
{
    if (HasDrive(item))
        return item;
    std::string folder = CurrentDirectory();
    // A root such as "C:\" already ends in a backslash, while "C:\WORK" needs one before the item.
    if (folder.back() != '\\')
        folder += '\\';
    return folder + item;
}

std::string EditText(HWND dialog)
{
    char text[kTextSize] = "";
    GetDlgItemText(dialog, IDC_FILENAME, text, sizeof text);
    return text;
}

// Lists a specification; FALSE (nothing changed) when the platform refuses it.
bool ListSpecification(HWND dialog, const std::string& spec)
{
    char buffer[kTextSize + 8] = "";
    std::strncpy(buffer, spec.c_str(), kTextSize - 1);
    // DlgDirList changes to the folder named and cuts the buffer down to the file part:
    // "C:\WORK\*.FNT" leaves "*.FNT". The edit field and lastSpec therefore take the buffer, not
    // the original text.
    if (!DlgDirList(dialog, buffer, IDC_DIRLIST, IDC_DIRECTORY, kDirectoryListing))
        return false;
    SetDlgItemText(dialog, IDC_FILENAME, buffer);
    std::snprintf(Dialog.lastSpec, sizeof Dialog.lastSpec, "%.*s", int(sizeof Dialog.lastSpec - 1), buffer);
    return true;
}

std::vector<std::string> SelectionLines(HWND dialog)
{
    HWND selection = GetDlgItem(dialog, IDC_SELECTION);
    std::vector<std::string> lines{kListTitle};
    for (int i = 0; i < Count(selection); ++i)
        lines.push_back(ItemText(selection, i));
    return lines;
}

std::string SavedListName()
{
    // The two dialogs that start from XFR files share one saved list, and the others share the
    // second.
    const bool toWindows = Dialog.templateId == DLG_TO_FNT || Dialog.templateId == DLG_TO_FON;
    return LoadXlatString(toWindows ? STR_TO_LIST : STR_FROM_LIST);
}

void SaveList(HWND dialog)
{
    const std::string name = SavedListName();
    if (FileExists(name.c_str()) && XlatMessage(dialog, FormatXlatString(STR_REPLACE, name), MB_YESNO) != IDYES)
        return;
    if (!WriteListLines(name.c_str(), SelectionLines(dialog)))
        XlatMessage(dialog, LoadXlatString(STR_CANNOT_CREATE));
}

void OpenList(HWND dialog)
{
    const std::string name = SavedListName();
    if (!FileExists(name.c_str())) {
        XlatMessage(dialog, FormatXlatString(STR_NOT_FOUND, name));
        return;
    }
    std::vector<ListLine> lines;
    if (ReadListFile(name.c_str(), &lines) != ListLinesResult::Ok) {
        XlatMessage(dialog, LoadXlatString(STR_GETLIST_OPEN));
        return;
    }
    if (lines.empty() || lines[0].text.compare(0, kTitleMatch, LoadXlatString(STR_LIST_TITLE), 0, kTitleMatch) != 0) {
        XlatMessage(dialog, LoadXlatString(STR_INVALID_TITLE));
        return;
    }
    HWND selection = GetDlgItem(dialog, IDC_SELECTION);
    // Cleared only after the file has been read and its title accepted, so a list that is refused
    // leaves the selection as it was.
    SendMessage(selection, LB_RESETCONTENT, 0, 0);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].overlong) {
            XlatMessage(dialog, FormatXlatString(STR_LINE_TOO_LONG, lines[i].text));
            continue;
        }
        const std::string& path = lines[i].text;
        // Empty lines, duplicates and files that no longer exist are passed over without a
        // message.
        if (!path.empty() && Find(selection, path) < 0 && FileExists(path.c_str()))
            SendMessage(selection, LB_ADDSTRING, 0, PointerToLParam(path.c_str()));
    }
}

void Add(HWND dialog)
{
    HWND files = GetDlgItem(dialog, IDC_DIRLIST);
    HWND selection = GetDlgItem(dialog, IDC_SELECTION);
    for (int i = 0; i < Count(files); ++i) {
        if (!Selected(files, i))
            continue;
        const std::string path = FullPath(ItemText(files, i));
        // Folder and drive entries appear in brackets, as "[SUB]" or "[-c-]", and normally drop
        // out here because no file has that path. AddAll relies on this when it selects the whole
        // listing.
        if (Find(selection, path) < 0 && FileExists(path.c_str()))
            SendMessage(selection, LB_ADDSTRING, 0, PointerToLParam(path.c_str()));
    }
}

void AddAll(HWND dialog)
{
    HWND files = GetDlgItem(dialog, IDC_DIRLIST);
    SelectAll(files, true);
    Add(dialog);
    SelectAll(files, false);
}

void Remove(HWND dialog)
{
    HWND files = GetDlgItem(dialog, IDC_DIRLIST);
    HWND selection = GetDlgItem(dialog, IDC_SELECTION);
    bool anyFile = false;
    for (int i = 0; i < Count(files); ++i) {
        if (!Selected(files, i))
            continue;
        anyFile = true;
        int found = Find(selection, FullPath(ItemText(files, i)));
        if (found >= 0)
            SendMessage(selection, LB_DELETESTRING, static_cast<WPARAM>(found), 0);
    }
    // Files marked in the directory list take precedence; entries marked in the selection list are
    // removed only when none are marked there.
    if (anyFile)
        return;
    // Runs backwards because a deletion moves the later entries down by one.
    for (int i = Count(selection) - 1; i >= 0; --i)
        if (Selected(selection, i))
            SendMessage(selection, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
}

std::string NothingSelectedText()
{
    return std::string(".\\") + Dialog.lastSpec;
}

void FilesSelectionChanged(HWND dialog)
{
    HWND files = GetDlgItem(dialog, IDC_DIRLIST);
    std::string text = NothingSelectedText();
    for (int i = 0; i < Count(files); ++i) {
        if (!Selected(files, i))
            continue;
        const std::string item = ItemText(files, i);
        // Turns a list entry into something that can be listed. With "*.FNT" as the last
        // specification, "[-c-]" becomes "C:*.FNT" and "[SUB]" becomes "SUB\*.FNT"; a file name
        // stays as it is.
        if (item.size() > 4 && item.compare(0, 2, "[-") == 0)
            text = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(item[2])))) + ":" +
                   Dialog.lastSpec;
        else if (item.size() > 2 && item[0] == '[')
            text = item.substr(1, item.size() - 2) + "\\" + Dialog.lastSpec;
        else
            text = item;
        break;
    }
    SetDlgItemText(dialog, IDC_FILENAME, text.c_str());
    HWND selection = GetDlgItem(dialog, IDC_SELECTION);
    // Selecting by message sends no LBN_SELCHANGE, so this handler and SelectionChanged do not set
    // each other off.
    SelectAll(selection, false);
    if (!HasDrive(text)) {
        int found = Find(selection, FullPath(text));
        if (found >= 0)
            SendMessage(selection, LB_SETSEL, TRUE, found);
    }
}

void SelectionChanged(HWND dialog)
{
    HWND selection = GetDlgItem(dialog, IDC_SELECTION);
    std::string text = NothingSelectedText();
    for (int i = 0; i < Count(selection); ++i)
        if (Selected(selection, i)) {
            text = ItemText(selection, i);
            break;
        }
    SetDlgItemText(dialog, IDC_FILENAME, text.c_str());
    // Remove looks at the directory list first, so clearing it here makes Remove act on the
    // selection list.
    SelectAll(GetDlgItem(dialog, IDC_DIRLIST), false);
}

bool ShiftHeld()
{
    // The high bit of the key state means held down, which makes the value negative.
    return GetKeyState(VK_SHIFT) < 0;
}

void Ok(HWND dialog)
{
    const std::string text = EditText(dialog);
    // A new specification that can be listed keeps the dialog open; an empty, unchanged or refused
    // text goes on to finish the dialog.
    if (!text.empty() && text != Dialog.lastSpec && ListSpecification(dialog, text))
        return;
    // The selection file is this batch's own fresh file: no question.
    if (!WriteListLines(Dialog.selectionFile, SelectionLines(dialog))) {
        XlatMessage(dialog, LoadXlatString(STR_CANNOT_CREATE));
        EndDialog(dialog, IDCANCEL);
        return;
    }
    // Comes after the write because the caller reads the selection file as soon as it gets IDOK.
    EndDialog(dialog, IDOK);
}

void Command(HWND dialog, WPARAM id, WORD code)
{
    switch (id) {
    case IDOK: Ok(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case IDC_ADD: Add(dialog); break;
    case IDC_ADDALL: AddAll(dialog); break;
    case IDC_REMOVE: Remove(dialog); break;
    case IDC_OPENLIST: OpenList(dialog); break;
    case IDC_SAVELIST: SaveList(dialog); break;
    case IDC_DIRLIST:
        if (code == LBN_SELCHANGE)
            FilesSelectionChanged(dialog);
        else if (code == LBN_DBLCLK && !ShiftHeld()) {
            // The first click of the pair has already put the entry's text in the edit field. A
            // folder or drive is opened through it; if the listing is refused, the marked files
            // are added instead.
            const std::string text = EditText(dialog);
            if (text.empty() || !ListSpecification(dialog, text))
                Add(dialog);
        }
        break;
    case IDC_SELECTION:
        if (code == LBN_SELCHANGE)
            SelectionChanged(dialog);
        else if (code == LBN_DBLCLK && !ShiftHeld())
            Remove(dialog);
        break;
    }
}

}  // namespace

BOOL FILEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Set before the listing, so that lastSpec holds the filter even if the platform refuses
        // it.
        std::strcpy(Dialog.lastSpec, Dialog.filter);
        ListSpecification(dialog, Dialog.filter);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // The control id is the whole of wParam, and the notification code is the high word of
        // lParam.
        Command(dialog, wParam, HIWORD(lParam));
        return TRUE;
    }
    return FALSE;
}

BOOL RunListDialog(int templateId, int filterId, LPCSTR selectionFile)
{
    Dialog.templateId = templateId;
    // Copies at most 15 characters; the last byte keeps the zero it has from static storage and
    // ends the string.
    std::strncpy(Dialog.filter, LoadXlatString(filterId).c_str(), sizeof Dialog.filter - 1);
    Dialog.selectionFile = selectionFile;
    return DialogBox(Xlat.instance, MAKEINTRESOURCE(templateId), Xlat.mainWindow, FILEDLG) == IDOK;
}
