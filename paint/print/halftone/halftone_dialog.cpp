// HALFTONEDLG, the Halftone Options dialog: edits copies of the Gradient,
// Printer and Screen records and puts them back on OK.
#include "halftone.h"
#include "globals.h"
#include "halftonedlg.h"
#include "printer_name.h"
#include "qvwand_ids.h"
#include "views.h"

#include <algorithm>
#include <cstring>

namespace {

enum {
    kBrightnessNameId = 4453,  // "Brightness"
    kFrequencyNameId = 1134,   // "Halftone Screen Size"
    kSmallestCell = 2,
    kLargestCell = 16,
    kBrightnessPage = 16,
    kCellPage = 2
};

// All edits stay in these copies until OK, which is what lets Cancel drop them.
struct HalftoneDialogWork {
    HalftoneSettings records[HALFTONE_RECORDS];
    int shown;  // HALFTONE_GRADIENT, _PRINTER or _SCREEN
};

// The dialog is modal and never open twice.
HalftoneDialogWork Work;

DWORD ColoursOf(HDC dc)
{
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    // Planes and bits multiply: four planes of one bit give 16 colours. From 32 bits on the shift
    // would overflow a DWORD, so the count is capped; 0 means the device gave no usable answer.
    return bits <= 0 ? 0 : bits >= 32 ? 0xFFFFFFFFu : (DWORD)1 << bits;
}

// The colours of the printer named in WIN.INI ("name,driver,port"); 0 when
// none is set up or its context cannot be made.
DWORD PrinterColours()
{
    char device[160] = "";
    GetProfileString("windows", "device", "", device, sizeof device);
    // The string is split in place: both commas become terminators, and name, driver and port then
    // share the one buffer. The empty default has no commas and so ends in the answer 0.
    char* driver = std::strchr(device, ',');
    char* port = driver ? std::strchr(driver + 1, ',') : nullptr;
    if (!driver || !port)
        return 0;
    *driver++ = 0;
    *port++ = 0;
    HDC dc = CreateDC(driver, device, port, nullptr);
    if (!dc)
        return 0;
    const DWORD colours = ColoursOf(dc);
    DeleteDC(dc);
    return colours;
}

bool PrinterAvailable()
{
    char name[160];
    CopyPrinterName(name, sizeof name);
    return std::strcmp(name, LoadText(IDS_NONE)) != 0;
}

DWORD RecordDeviceColours(int record)
{
    if (record == HALFTONE_PRINTER)
        return PrinterColours();
    // The Gradient and Screen records are both judged by the display.
    HDC dc = GetDC(0);
    const DWORD colours = dc ? ColoursOf(dc) : 0;
    if (dc)
        ReleaseDC(0, dc);
    return colours;
}

// The frequency a cell size gives on a device of this resolution.
int CellFrequency(int cell, int resolution)
{
    // Holding the cell within 2 to 16 also keeps the divisor from becoming 0.
    const int held = std::clamp(cell, (int)kSmallestCell, (int)kLargestCell);
    // 200 / 141 stands for the square root of 2 in whole numbers. At a resolution of 300, a cell
    // of 4 gives 60000 / 564 = 106 and a cell of 8 gives 53.
    return resolution * 200 / (held * 141);
}

bool UsesScreenSize(int method)
{
    return method == HALFTONE_BAYER || method == HALFTONE_FATTING || method == HALFTONE_HEXBAYER;
}

void EnableScreenSize(HWND dialog, int method)
{
    const BOOL on = UsesScreenSize(method);
    for (int control : {IDC_HT_SIZE_LABEL, IDC_HT_FREQUENCY, IDC_HT_LPI_LABEL, IDC_HT_CELL_BAR})
        EnableWindow(GetDlgItem(dialog, control), on);
}

int CheckedMethod(HWND dialog) { return CheckedRadio(dialog, IDC_HT_NONE, IDC_HT_HEXBAYER, HALFTONE_BAYER); }

void ShowRecord(HWND dialog, int record)
{
    const HalftoneSettings& r = Work.records[record];
    const int resolution = HalftoneDeviceResolution(record);
    const int lowest = LowestScreenFrequency(resolution);
    const int highest = HighestScreenFrequency(resolution);
    SetDialogScrollBar(dialog, IDC_HT_BRIGHTNESS_BAR, r.brightness, 1, 255);
    SetDlgItemInt(dialog, IDC_HT_BRIGHTNESS, r.brightness, FALSE);
    SetDlgItemInt(dialog, IDC_HT_HIGHEST, highest, FALSE);
    SetDlgItemInt(dialog, IDC_HT_LOWEST, lowest, FALSE);
    const int cell = std::clamp((int)r.cellSize, (int)kSmallestCell, (int)kLargestCell);
    // The bar runs against the cell size, 18 being the sum of both limits: cell 2 sits at position
    // 16 and cell 16 at position 2, so a higher position means a higher frequency.
    SetDialogScrollBar(dialog, IDC_HT_CELL_BAR, 18 - cell, kSmallestCell, kLargestCell);
    int frequency = r.frequency;
    // A stored frequency outside this device's limits is not shown; one worked out from the cell
    // size and held within the limits takes its place.
    if (frequency < lowest || frequency > highest)
        frequency = std::clamp(CellFrequency(cell, resolution), lowest, highest);
    SetDlgItemInt(dialog, IDC_HT_FREQUENCY, frequency, FALSE);
    // On a two-colour device black and white is checked and colour disabled. StoreShownRecord
    // reads the buttons, so storing the record afterwards clears its colour flag even if it was
    // set before. An unknown count of 0 leaves the choice open.
    const bool twoColours = RecordDeviceColours(record) == 2;
    EnableWindow(GetDlgItem(dialog, IDC_HT_COLOUR), !twoColours);
    CheckRadioButton(dialog, IDC_HT_BLACKWHITE, IDC_HT_COLOUR,
                     twoColours || !r.colour ? IDC_HT_BLACKWHITE : IDC_HT_COLOUR);
    // The button ids double as the method numbers and the two have to stay equal. A stored method
    // outside their range is shown as HALFTONE_BAYER.
    const int method = r.method >= IDC_HT_NONE && r.method <= IDC_HT_HEXBAYER ? (int)r.method : (int)HALFTONE_BAYER;
    CheckRadioButton(dialog, IDC_HT_NONE, IDC_HT_HEXBAYER, method);
    EnableScreenSize(dialog, method);
    CheckRadioButton(dialog, IDC_HT_GRADIENT, IDC_HT_SCREEN, IDC_HT_GRADIENT + record);
    // StoreShownRecord and Scroll take the record from here, so it must change together with the
    // controls.
    Work.shown = record;
}

// Validates the fields and stores them into the shown record; FALSE (the
// record unchanged, the message shown) when a field is not valid.
bool StoreShownRecord(HWND dialog)
{
    // The limits belong to the device of the shown record, so the same frequency can be valid for
    // one record and refused for another.
    const int resolution = HalftoneDeviceResolution(Work.shown);
    const int lowest = LowestScreenFrequency(resolution);
    const int highest = HighestScreenFrequency(resolution);
    BOOL ok = TRUE;
    const int brightness = ValidateIntField(dialog, IDC_HT_BRIGHTNESS, kBrightnessNameId, 1, 255, 128, &ok, TRUE);
    if (!ok)
        return false;
    const int frequency = ValidateIntField(dialog, IDC_HT_FREQUENCY, kFrequencyNameId, lowest, highest,
                                           (lowest + highest) / 2, &ok, TRUE);
    if (!ok)
        return false;
    // The changes are made to a copy and put back at the end, so a refusal by SetScreenFrequency
    // leaves the record as it was.
    HalftoneSettings record = Work.records[Work.shown];
    if (!SetScreenFrequency(&record, frequency, resolution))
        return false;
    record.method = (WORD)CheckedMethod(dialog);
    record.brightness = (WORD)brightness;
    record.colour = IsDlgButtonChecked(dialog, IDC_HT_COLOUR) ? 1 : 0;
    Work.records[Work.shown] = record;
    return true;
}

void Scroll(HWND dialog, HWND bar, int code, int thumb)
{
    const int id = GetDlgCtrlID(bar);
    if (id == IDC_HT_BRIGHTNESS_BAR) {
        // Scrolling changes only the bar and the number field; the record takes the value when
        // StoreShownRecord reads the field.
        const int position = ScrollTarget(code, thumb, GetScrollPos(bar, SB_CTL), 1, 255, kBrightnessPage);
        SetScrollPos(bar, SB_CTL, position, TRUE);
        SetDlgItemInt(dialog, IDC_HT_BRIGHTNESS, position, FALSE);
    } else if (id == IDC_HT_CELL_BAR) {
        const int position =
            ScrollTarget(code, thumb, GetScrollPos(bar, SB_CTL), kSmallestCell, kLargestCell, kCellPage);
        SetScrollPos(bar, SB_CTL, position, TRUE);
        // The position is turned back into a cell size first: position 14 is cell 4, shown as 106
        // at a resolution of 300.
        SetDlgItemInt(dialog, IDC_HT_FREQUENCY, CellFrequency(18 - position, HalftoneDeviceResolution(Work.shown)),
                      FALSE);
    }
}

bool ScreenLooksDifferent(const HalftoneSettings& a, const HalftoneSettings& b)
{
    return a.method != b.method || a.frequency != b.frequency || a.brightness != b.brightness || a.colour != b.colour;
}

void Finish(HWND dialog)
{
    // An invalid field keeps the dialog open, with nothing copied to the settings.
    if (!StoreShownRecord(dialog))
        return;
    // This has to be compared before the copy below, after which both sides would be equal and no
    // repaint would follow.
    const bool repaint = ScreenLooksDifferent(Work.records[HALFTONE_SCREEN], Settings.halftone[HALFTONE_SCREEN]);
    std::copy(Work.records, Work.records + HALFTONE_RECORDS, Settings.halftone);
    if (repaint) {
        // The cached table belongs to the old screen settings and must be gone before the windows
        // repaint.
        FreeHalftoneResources();
        if (Startup.paintArea)
            InvalidateRect(Startup.paintArea, nullptr, TRUE);
        if (Startup.paletteWindow)
            InvalidateRect(Startup.paletteWindow, nullptr, FALSE);
    }
    EndDialog(dialog, 1);
}

void Command(HWND dialog, int id)
{
    if (id >= IDC_HT_GRADIENT && id <= IDC_HT_SCREEN) {
        // The three record buttons need consecutive ids in the order of the records.
        const int record = id - IDC_HT_GRADIENT;
        if (record == Work.shown)
            return;
        // The fields serve all three records, so the shown one is stored before they are refilled.
        // If that fails, the check mark, which the click has already moved, goes back to the
        // record still shown.
        if (StoreShownRecord(dialog))
            ShowRecord(dialog, record);
        else
            CheckRadioButton(dialog, IDC_HT_GRADIENT, IDC_HT_SCREEN, IDC_HT_GRADIENT + Work.shown);
    } else if (id >= IDC_HT_NONE && id <= IDC_HT_HEXBAYER) {
        EnableScreenSize(dialog, id);
    } else if (id == IDOK) {
        Finish(dialog);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    }
    // Help (context 302) is answered once the help system is there.
}

}  // namespace

BOOL HALFTONEDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // Work outlives the dialog, so each opening fetches the settings afresh; otherwise edits
        // dropped by Cancel would show up again.
        std::copy(Settings.halftone, Settings.halftone + HALFTONE_RECORDS, Work.records);
        CentreDialog(dialog);
        EnableWindow(GetDlgItem(dialog, IDC_HT_PRINTER), PrinterAvailable());
        ShowRecord(dialog, HALFTONE_SCREEN);
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The messages are packed the 16-bit way: the scroll code is in wParam, the thumb position
        // in the low word of lParam and the bar's window in the high word. The cast to SHORT keeps
        // the position's sign.
        Scroll(dialog, (HWND)HIWORD(lParam), (int)wParam, (SHORT)LOWORD(lParam));
        return TRUE;
    case WM_COMMAND:
        // Here wParam is the control id alone; the notification code in lParam is not looked at.
        Command(dialog, (int)wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

int RunHalftoneDialog(HWND owner) { return RunDialog(DLG_HALFTONEDLG, owner, HALFTONEDLG, "DITHDLG"); }
