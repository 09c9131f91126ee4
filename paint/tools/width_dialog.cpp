// WIDTHDLG (dialog 30, "Set the Line Width"): the line width in the current
// unit of measure, in pixels and on a scroll bar, with a preview cross.
#include "tools.h"
#include "tools/tool_resources.h"

#include "imagestore.h"
#include "qvwand_ids.h"
#include "settings.h"

#include <cstdio>
#include <cstdlib>

namespace {

const int kWidthPage = 5;

// The dialog's master value. The unit text, the pixel number, the scroll bar and the preview are
// all derived from it, and it reaches the line width only through OK.
int DialogWidth = 1;       // pixels
BOOL WritingField = FALSE;  // our own text change of edit 106

int Resolution()
{
    const ImageSlot& slot = CurrentSlot();
    int dpi = slot.pixels ? slot.xResolution : DefaultImageXResolution;
    // Keeps the resolution handed to ConvertUnits at 1 or more.
    return dpi > 0 ? dpi : 1;
}

void WriteUnitText(HWND dialog)
{
    BOOL ok = FALSE;
    LONG value = ConvertUnits(MakeFixed(DialogWidth, 0), UNIT_PIXELS, CurrentUnit, Resolution(), FALSE, &ok);
    char text[24];
    // If the conversion fails, the plain pixel number is shown instead.
    std::snprintf(text, sizeof text, "%.1f", ok ? FixedToReal(value) : (double)DialogWidth);
    // Setting the text raises EN_CHANGE at once. Without the flag OnFieldChange would read the
    // text, rounded to one decimal, back into DialogWidth.
    WritingField = TRUE;
    SetDlgItemText(dialog, IDC_WIDTH_EDIT, text);
    WritingField = FALSE;
}

void ShowPixels(HWND dialog)
{
    SetDlgItemInt(dialog, IDC_WIDTH_PIXELS, (UINT)DialogWidth, FALSE);
    SetScrollPos(GetDlgItem(dialog, IDC_WIDTH_SCROLL), SB_CTL, DialogWidth, TRUE);
    InvalidateRect(GetDlgItem(dialog, IDC_PREVIEW), nullptr, TRUE);
}

// The pixels of edit 106, or -1 when it holds no width of 0 to 40 pixels.
int ReadWidthField(HWND dialog)
{
    char text[48];
    GetDlgItemText(dialog, IDC_WIDTH_EDIT, text, sizeof text);
    // Checked before atof, which turns text such as "abc" into 0, and 0 would pass the range test
    // below as a real width.
    if (!IsDecimalText(text))
        return -1;
    BOOL ok = FALSE;
    LONG pixels = ConvertUnits(ToFixed(std::atof(text), FALSE), CurrentUnit, UNIT_PIXELS, Resolution(), FALSE, &ok);
    int width = ok ? RoundFixed(pixels) : -1;
    // The range is tested in pixels after rounding, so the limits are the same in every unit.
    return width >= 0 && width <= kMaxLineWidth ? width : -1;
}

void OnFieldChange(HWND dialog)
{
    // Room for one character and the ending zero is enough to tell an empty field from a filled
    // one.
    char text[2];
    GetDlgItemText(dialog, IDC_WIDTH_EDIT, text, sizeof text);
    // An emptied field is on its way to a new number; OK refuses it.
    if (WritingField || !text[0])
        return;
    int width = ReadWidthField(dialog);
    // DialogWidth and the preview stay at the last good width, and the typed text is left for the
    // user to correct.
    if (width < 0) {
        NoteBox(LoadText(IDS_LINE_WIDTH_RANGE));
        return;
    }
    DialogWidth = width;
    // Only the pixel side is refreshed; rewriting the unit text here would replace what the user
    // is still typing.
    ShowPixels(dialog);
}

void OnScroll(HWND dialog, WPARAM code, LPARAM lParam)
{
    // Steps start from DialogWidth, so a width typed just before counts as the starting point.
    int position = ScrolledLineWidth(DialogWidth, code, lParam, kWidthPage);
    if (position < 0)
        return;
    DialogWidth = position;
    WriteUnitText(dialog);
    ShowPixels(dialog);
}

// A white field with a black cross, each bar DialogWidth thick and centred.
void DrawPreview(const DRAWITEMSTRUCT& item)
{
    const RECT& r = item.rcItem;
    FillRect(item.hDC, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    // A width of 0 is drawn like 1, so the cross never disappears.
    int thickness = DialogWidth < 1 ? 1 : DialogWidth;
    int midX = (r.left + r.right) / 2;
    int midY = (r.top + r.bottom) / 2;
    // FillRect leaves out the right and bottom edges, so the bar is exactly `thickness` rows high:
    // with midY 50 and thickness 5 it runs from 48 up to but not including 53, centred on row 50.
    RECT across = {r.left + 2, midY - thickness / 2, r.right - 1, midY - thickness / 2 + thickness};
    RECT down = {midX - thickness / 2, r.top + 2, midX - thickness / 2 + thickness, r.bottom - 1};
    FillRect(item.hDC, &across, (HBRUSH)GetStockObject(BLACK_BRUSH));
    FillRect(item.hDC, &down, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

void OnInit(HWND dialog)
{
    CentreDialog(dialog);
    // Starts from the number in the width box and not from Settings.lineWidth, which may have been
    // raised by the tool rules. It must come before the calls below, which display it.
    DialogWidth = GetWidthBoxValue();
    SetScrollRange(GetDlgItem(dialog, IDC_WIDTH_SCROLL), SB_CTL, 0, kMaxLineWidth, FALSE);
    ShowUnitName(dialog);
    WriteUnitText(dialog);
    ShowPixels(dialog);
}

void OnOk(HWND dialog)
{
    char text[4];
    GetDlgItemText(dialog, IDC_WIDTH_EDIT, text, sizeof text);
    int width = text[0] ? ReadWidthField(dialog) : -1;
    if (width < 0) {
        WarningBox(LoadText(IDS_LINE_WIDTH_RANGE));
        // The dialog stays open, so the user can correct the number or cancel.
        return;
    }
    // Updates the width box along with the setting and applies the rules of the current tool, so
    // the stored width can be larger than the number typed.
    SetLineWidth(width);
    EndDialog(dialog, 1);
}

} // namespace

BOOL WIDTHDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_DRAWITEM:
        DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_HSCROLL:
        OnScroll(dialog, wParam, lParam);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_WIDTH_EDIT:
            if (HIWORD(lParam) == EN_CHANGE)
                OnFieldChange(dialog);
            return TRUE;
        case IDC_WIDTH_UNITS:
            RunDialog(DLG_UNITS, dialog, UNITDLG, nullptr);
            // The unit may have changed but the pixels have not, so only the unit name and its
            // number are written again.
            ShowUnitName(dialog);
            WriteUnitText(dialog);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            // Nothing needs undoing: SetLineWidth was not called, and OnInit reloads DialogWidth
            // the next time.
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            ShowToolHelpTopic(HELP_WIDTHDLG);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
