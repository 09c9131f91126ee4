// The four batch commands: a list dialog, then each file of the list in
// turn, every failure shown and the batch going on with the next file.
#include "fontxlat.h"
#include "fontxlat_ids.h"

#include "dos.h"
#include "font_io.h"
#include "list_lines.h"

#include <cstring>

namespace {

const char kListPrefix[] = "LST";
const char kDefaultFonName[] = "FONTRES";

char FonName[DOS_MAX_PATH + 1];

// A fresh temporary file of this batch alone (created, so no other batch
// or leftover takes the name); "" when none can be made.
std::string FreshListFile()
{
    char name[DOS_MAX_PATH + 1] = "";
    return GetTempFileName(0, kListPrefix, 0, name) ? std::string(name) : std::string();
}

// The drive, folder and base name: the name without its extension.
std::string OutputBase(const std::string& name)
{
    size_t folder = name.find_last_of("\\/:");
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && (folder == std::string::npos || dot > folder))
        return name.substr(0, dot);
    return name;
}

BOOL ProgressProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

class ProgressBox {
public:
    ProgressBox() : box_(CreateDialog(Xlat.instance, MAKEINTRESOURCE(DLG_PROGRESS), Xlat.mainWindow, ProgressProc)) {}
    ~ProgressBox()
    {
        if (box_)
            DestroyWindow(box_);
    }
    void Show(const std::string& name)
    {
        if (box_)
            SetDlgItemText(box_, IDC_PROGRESS_NAME, name.c_str());
    }

private:
    HWND box_;
};

class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursor(0, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

void Report(const std::string& message)
{
    if (!message.empty())
        XlatMessage(Xlat.mainWindow, message);
}

// The selection of a list dialog: its file lines (after the header), or
// the message 2001 or 2002. Cancel gives FALSE with no message.
struct Selection {
    std::string file;
    std::vector<ListLine> lines;
    std::string message;

    ~Selection()
    {
        if (!file.empty())
            DosDelete(file.c_str());
    }
};

BOOL ChooseFiles(int templateId, int filterId, Selection* s)
{
    s->file = FreshListFile();
    if (s->file.empty()) {
        Report(LoadXlatString(STR_TEMP_CREATE));
        return FALSE;
    }
    if (!RunListDialog(templateId, filterId, s->file.c_str()))
        return FALSE;
    ListLinesResult read = ReadListFile(s->file.c_str(), &s->lines);
    if (read == ListLinesResult::CannotOpen)
        s->message = LoadXlatString(STR_LIST_OPEN);
    else if (read != ListLinesResult::Ok || s->lines.empty())
        s->message = LoadXlatString(STR_LIST_READ);
    else
        s->lines.erase(s->lines.begin());
    return TRUE;
}

// One line of a list: shown in the progress box, translated; the message
// shown when it fails. TRUE on success.
// The output is the line's output base unless `output` names another.
bool TranslateLine(ProgressBox& progress, const ListLine& line, TranslateMode mode, UINT* number = nullptr,
                   const std::string& output = std::string())
{
    if (line.overlong) {
        Report(FormatXlatString(STR_LINE_TOO_LONG, line.text));
        return false;
    }
    progress.Show(line.text);
    std::string message;
    {
        WaitCursor wait;
        const std::string target = output.empty() ? OutputBase(line.text) : output;
        message = TranslateFile(line.text.c_str(), target.c_str(), mode, number);
    }
    Report(message);
    return message.empty();
}

void SimpleBatch(int templateId, int filterId, TranslateMode mode, bool reportEmpty)
{
    Selection s;
    if (!ChooseFiles(templateId, filterId, &s))
        return;
    if (s.message.empty()) {
        ProgressBox progress;
        for (const ListLine& line : s.lines)
            TranslateLine(progress, line, mode);
        if (s.lines.empty() && reportEmpty)
            s.message = LoadXlatString(STR_NO_FONT);
    }
    Report(s.message);
}

BOOL RunFonNameDialog()
{
    return DialogBox(Xlat.instance, MAKEINTRESOURCE(DLG_FON_NAME), Xlat.mainWindow, ANAMEDLG) == IDOK;
}

// Translates the XFR files into FNT files beside them, which the library
// then takes in; an FNT file of the user's own in that place is left alone
// and its XFR file skipped.
int TranslateForLibrary(const std::vector<ListLine>& lines, std::vector<std::string>* bases)
{
    ProgressBox progress;
    for (const ListLine& line : lines) {
        const std::string base = OutputBase(line.text);
        if (!line.overlong && FileExists((base + ".FNT").c_str())) {
            Report(FormatXlatString(STR_INTERMEDIATE_EXISTS, base + ".FNT"));
            continue;
        }
        if (TranslateLine(progress, line, kXfrToFnt))
            bases->push_back(base);
    }
    return static_cast<int>(bases->size());
}

}  // namespace

BOOL ANAMEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, IDC_FON_NAME, kDefaultFonName);
        return TRUE;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        if (wParam == IDOK)
            GetDlgItemText(dialog, IDC_FON_NAME, FonName, DOS_MAX_PATH);
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return FALSE;
}

void TranslateToFnt()
{
    SimpleBatch(DLG_TO_FNT, STR_XFR_FILTER, kXfrToFnt, true);
}

void TranslateFromFnt()
{
    SimpleBatch(DLG_FROM_FNT, STR_FNT_FILTER, kFntToXfr, false);
}

void TranslateToFon()
{
    Selection s;
    if (!ChooseFiles(DLG_TO_FON, STR_XFR_FILTER, &s))
        return;
    std::string message = s.message;
    const std::string fntList = message.empty() ? FreshListFile() : std::string();
    if (message.empty() && fntList.empty())
        message = LoadXlatString(STR_TEMP_CREATE);
    std::vector<std::string> bases;
    if (message.empty() && TranslateForLibrary(s.lines, &bases) == 0)
        message = LoadXlatString(s.lines.empty() ? STR_NO_FONT : STR_COMPILE_CANCELLED);
    if (message.empty()) {
        WaitCursor wait;
        if (!WriteListLines(fntList.c_str(), bases))
            message = LoadXlatString(STR_TEMP_CREATE);
        else if (RunFonNameDialog())
            message = TranslateFile(fntList.c_str(), FonName, kFonBuild);
        else
            message = LoadXlatString(STR_COMPILE_CANCELLED);
    }
    if (!fntList.empty())
        DosDelete(fntList.c_str());
    Report(message);
}

void TranslateFromFon()
{
    Selection s;
    if (!ChooseFiles(DLG_FROM_FON, STR_FON_FILTER, &s))
        return;
    if (!s.message.empty()) {
        Report(s.message);
        return;
    }
    ProgressBox progress;
    UINT number = 0;  // counts on across the batch: no two libraries share FNT or XFR names
    for (const ListLine& fon : s.lines) {
        const std::string fntList = FreshListFile();
        if (fntList.empty()) {
            Report(LoadXlatString(STR_TEMP_CREATE));
            continue;
        }
        if (TranslateLine(progress, fon, kFonExtract, &number, fntList)) {
            std::vector<ListLine> fnts;
            if (ReadListFile(fntList.c_str(), &fnts) != ListLinesResult::Ok)
                Report(LoadXlatString(STR_LIST_OPEN));
            for (const ListLine& fnt : fnts) {
                TranslateLine(progress, fnt, kFntToXfr);
                DosDelete(fnt.text.c_str());
            }
        }
        DosDelete(fntList.c_str());
    }
}
