// ASPECTDLG (dialog 21, "Adjust the Aspect Ratio"): custom, screen or
// printer ratio, with a preview of a square under the ratio.
#include "tools.h"
#include "tools/tool_resources.h"

#include "settings.h"

#include <cstdio>
#include <cstring>

namespace {

// Chooses an aspect ratio, kept as whole thousandths with 1000 as neutral. The dialog's own text
// fields hold the working state: Choose and OnEditChange put a ratio into the current field
// through ShowCurrent, and DrawPreview and OnOk parse it back from there. Settings is written in
// OnOk alone, so Cancel leaves it as it was.
const int kBarHeight = 10;
const int kNeutralRatio = 1000;

// The ratio of a device context's resolutions x 1000, 1000 without one.
int DeviceRatio(HDC dc)
{
    if (!dc)
        return kNeutralRatio;
    int x = GetDeviceCaps(dc, LOGPIXELSX);
    int y = GetDeviceCaps(dc, LOGPIXELSY);
    // 120 by 96 dots per inch gives 1250. The product is formed as a long because 120000 would not
    // fit a 16-bit int, and a zero y must not become the divisor.
    return y > 0 ? (int)((long)x * 1000 / y) : kNeutralRatio;
}

int ScreenRatio()
{
    HDC dc = GetDC(0);
    int ratio = DeviceRatio(dc);
    if (dc)
        ReleaseDC(0, dc);
    return ratio;
}

// The printer of WIN.INI's "device" line ("name,driver,port").
int PrinterRatio()
{
    char device[128];
    // The empty default has no comma, so a missing entry ends in the neutral ratio below.
    GetProfileString("windows", "device", "", device, sizeof device);
    // The line is cut in place: once both commas are overwritten with zeros, `device` holds the
    // name alone, and `driver` and `port` point into the same array. It must therefore outlive the
    // CreateDC call.
    char* driver = std::strchr(device, ',');
    char* port = driver ? std::strchr(driver + 1, ',') : nullptr;
    if (!port)
        return kNeutralRatio;
    *driver++ = 0;
    *port++ = 0;
    HDC dc = CreateDC(driver, device, port, nullptr);
    int ratio = DeviceRatio(dc);
    if (dc)
        DeleteDC(dc);
    return ratio;
}

void ShowRatio(HWND dialog, int control, int thousandths)
{
    char text[16];
    // Three decimals show each thousandth: 1250 reads "1.250".
    std::snprintf(text, sizeof text, "%.3f", thousandths / 1000.0);
    SetDlgItemText(dialog, control, text);
}

BOOL ReadRatio(HWND dialog, int control, int* thousandths)
{
    char text[48];
    GetDlgItemText(dialog, control, text, sizeof text);
    return ParseAspectRatio(text, thousandths);
}

void ShowCurrent(HWND dialog, int thousandths)
{
    // DrawPreview takes its ratio from this text, so a change of the text has to come with a
    // repaint.
    ShowRatio(dialog, IDC_ASPECT_CURRENT, thousandths);
    InvalidateRect(GetDlgItem(dialog, IDC_PREVIEW), nullptr, TRUE);
}

void Choose(HWND dialog, int type)
{
    int ratio = kNeutralRatio;
    if (type == IDC_ASPECT_CUSTOM) {
        // A custom field that does not parse counts as neutral here; OnOk is stricter and refuses
        // it.
        if (!ReadRatio(dialog, IDC_ASPECT_EDIT, &ratio))
            ratio = kNeutralRatio;
    } else if (type == IDC_ASPECT_SCREEN) {
        ratio = ScreenRatio();
    } else {
        ratio = PrinterRatio();
    }
    ShowCurrent(dialog, ratio);
}

void OnEditChange(HWND dialog)
{
    int ratio;
    char text[48];
    GetDlgItemText(dialog, IDC_ASPECT_EDIT, text, sizeof text);
    // An emptied field is on its way to a new number; OK refuses it.
    if (!text[0])
        return;
    if (!IsDecimalText(text)) {
        NoteBox(LoadText(IDS_ASPECT_RANGE));
        return;
    }
    // While the screen or printer ratio is chosen, typing leaves the current ratio alone.
    if (ParseAspectRatio(text, &ratio) && IsDlgButtonChecked(dialog, IDC_ASPECT_CUSTOM))
        ShowCurrent(dialog, ratio);
}

int SelectedType(HWND dialog) { return CheckedRadio(dialog, IDC_ASPECT_CUSTOM, IDC_ASPECT_PRINTER, ASPECT_SCREEN); }

void OnOk(HWND dialog)
{
    int current;
    int custom;
    // Both fields must parse, even if the custom ratio is not the chosen one. Otherwise the dialog
    // stays open and no setting has changed.
    if (!ReadRatio(dialog, IDC_ASPECT_CURRENT, &current) || !ReadRatio(dialog, IDC_ASPECT_EDIT, &custom)) {
        WarningBox(LoadText(IDS_ASPECT_RANGE));
        return;
    }
    Settings.aspectRatio = current;
    Settings.customAspect = custom;
    Settings.aspectType = SelectedType(dialog);
    EndDialog(dialog, 1);
}

// A framed white field and a square outline a quarter in from each side:
// horizontal bars 10 pixels high, vertical bars t = ratio x 10 wide.
void DrawPreview(HWND dialog, const DRAWITEMSTRUCT& item)
{
    int ratio;
    if (!ReadRatio(dialog, IDC_ASPECT_CURRENT, &ratio))
        ratio = kNeutralRatio;
    const RECT& r = item.rcItem;
    HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    FillRect(item.hDC, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    FrameRect(item.hDC, &r, black);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    int left = r.left + width / 4;
    int right = r.right - width / 4;
    int top = r.top + height / 4;
    int bottom = r.bottom - height / 4;
    // Rounded to the nearest pixel: 1000 gives 10, and 1250 gives 13000 / 1000 = 13.
    int t = (ratio * 10 + 500) / 1000;
    // Each vertical bar straddles its edge, with the odd pixel on the right: a t of 13 reaches
    // from 6 left of it to 7 right. The horizontal bars extend by the same amounts, so the corners
    // close.
    RECT bars[4] = {
        {left - t / 2, top, right + (t - t / 2), top + kBarHeight},
        {left - t / 2, bottom - kBarHeight, right + (t - t / 2), bottom},
        {left - t / 2, top, left + (t - t / 2), bottom},
        {right - t / 2, top, right + (t - t / 2), bottom},
    };
    for (const RECT& bar : bars)
        FillRect(item.hDC, &bar, black);
}

void OnInit(HWND dialog)
{
    CentreDialog(dialog);
    // The setting stores the control's id itself, so the three radio ids must stay consecutive,
    // custom first and printer last. A value outside them falls back to the screen.
    int type = Settings.aspectType >= IDC_ASPECT_CUSTOM && Settings.aspectType <= IDC_ASPECT_PRINTER
                   ? Settings.aspectType
                   : ASPECT_SCREEN;
    CheckRadioButton(dialog, IDC_ASPECT_CUSTOM, IDC_ASPECT_PRINTER, type);
    ShowRatio(dialog, IDC_ASPECT_CURRENT, Settings.aspectRatio);
    // Setting the text of an edit field sends EN_CHANGE, so OnEditChange runs here; with the
    // custom button already checked, the current ratio follows the custom one.
    ShowRatio(dialog, IDC_ASPECT_EDIT, Settings.customAspect);
}

} // namespace

BOOL ASPECTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_DRAWITEM:
        DrawPreview(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_ASPECT_CUSTOM:
        case IDC_ASPECT_SCREEN:
        case IDC_ASPECT_PRINTER:
            // The id arrives in wParam and the notification code in the high word of lParam, the
            // 16-bit layout of WM_COMMAND.
            if (HIWORD(lParam) == BN_CLICKED)
                Choose(dialog, (int)wParam);
            return TRUE;
        case IDC_ASPECT_EDIT:
            if (HIWORD(lParam) == EN_CHANGE)
                OnEditChange(dialog);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            ShowToolHelpTopic(HELP_ASPECTDLG);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
