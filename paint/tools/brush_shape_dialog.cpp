// BRUSHSHAPESDLG (dialog 7, "Select a Brush Shape"): seven owner-drawn
// buttons, one a shape; the chosen one carries a frame.
#include "tools.h"
#include "tools/tool_resources.h"

#include "qvwand_ids.h"
#include "settings.h"

namespace {

// Shows the brush shapes as buttons and stores the one picked. ChosenShape carries the selection
// between messages: WM_INITDIALOG loads it from Settings, Choose changes it, and Accept writes it
// back, so Cancel drops it. Choose paints nothing itself; it invalidates buttons, and the
// WM_DRAWITEM that follows lets DrawButton compare each with ChosenShape.
const int kFrameWidth = 3;
const int kFrameInset = 3;

// A shape number is the button's id less IDC_SHAPE_FIRST, so the ids must run in the order of the
// cases in DrawShape.
int ChosenShape = 0;

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    // LineTo leaves out its end point: a line from x - 5 to x + 5 colours pixels up to x + 4.
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// The shape around the centre (x, y), in the selected pen and brush.
void DrawShape(HDC dc, int shape, int x, int y)
{
    switch (shape) {
    case 0:
        Ellipse(dc, x - 5, y - 5, x + 5, y + 5);
        break;
    case 1:
        Rectangle(dc, x - 4, y - 4, x + 4, y + 4);
        break;
    case 2: {
        POINT corners[4] = {{x, y - 5}, {x - 5, y}, {x, y + 5}, {x + 5, y}};
        Polygon(dc, corners, 4);
        break;
    }
    case 3:
        Line(dc, x - 5, y, x + 5, y);
        break;
    case 4:
        Line(dc, x, y - 5, x, y + 5);
        break;
    case 5:
        Line(dc, x - 4, y + 4, x + 4, y - 4);
        break;
    // Takes shape 6, the falling diagonal, and any number without a case.
    default:
        Line(dc, x - 4, y - 4, x + 4, y + 4);
        break;
    }
}

void DrawFrame(HDC dc, const RECT& r, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, kFrameWidth, colour);
    if (!pen) {
        MemoryErrorBox();
        return;
    }
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The hollow brush keeps Rectangle from painting over the shape, which is already drawn.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left + kFrameInset, r.top + kFrameInset, r.right - kFrameInset, r.bottom - kFrameInset);
    // The old objects go back first, since a pen must not be deleted while a device context still
    // has it selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void DrawButton(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    // Stock objects stand in where a brush or pen could not be made; they are not deleted, so the
    // deletions below test the created handles.
    FillRect(dc, &r, background ? background : (HBRUSH)GetStockObject(WHITE_BRUSH));
    if (background)
        DeleteObject(background);
    int shape = (int)item.CtlID - IDC_SHAPE_FIRST;
    HPEN pen = CreatePen(PS_SOLID, 1, text);
    HBRUSH brush = CreateSolidBrush(text);
    HGDIOBJ oldPen = SelectObject(dc, pen ? (HGDIOBJ)pen : GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush ? (HGDIOBJ)brush : GetStockObject(BLACK_BRUSH));
    DrawShape(dc, shape, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    if (pen)
        DeleteObject(pen);
    if (brush)
        DeleteObject(brush);
    // The frame comes last because the background fill would cover it.
    if (shape == ChosenShape)
        DrawFrame(dc, r, text);
}

void Choose(HWND dialog, int shape)
{
    for (int id = IDC_SHAPE_FIRST; id <= IDC_SHAPE_LAST; ++id) {
        // Going from shape 1 to 4 repaints just those two buttons. The old one is known only while
        // ChosenShape is unchanged, so the assignment waits until after the loop. No erase is
        // asked for, as DrawButton fills the whole button.
        if (id - IDC_SHAPE_FIRST == ChosenShape || id - IDC_SHAPE_FIRST == shape)
            InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
    }
    ChosenShape = shape;
}

void Accept(HWND dialog)
{
    Settings.brushShape = ChosenShape;
    EndDialog(dialog, 1);
}

} // namespace

BOOL BRUSHSHAPESDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreDialog(dialog);
        // A stored value outside 0 to 6 becomes 1, the rectangle.
        ChosenShape = Settings.brushShape >= 0 && Settings.brushShape <= 6 ? Settings.brushShape : 1;
        return TRUE;
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (wParam >= IDC_SHAPE_FIRST && wParam <= IDC_SHAPE_LAST) {
            // A double click picks the shape and closes the dialog as OK would.
            if (HIWORD(lParam) == BN_DOUBLECLICKED) {
                Choose(dialog, (int)wParam - IDC_SHAPE_FIRST);
                Accept(dialog);
            } else if (HIWORD(lParam) == BN_CLICKED) {
                Choose(dialog, (int)wParam - IDC_SHAPE_FIRST);
            }
            return TRUE;
        }
        switch (wParam) {
        case IDC_SHAPE_SIZE:
            ToolOptionsCommand(dialog, CMD_LINEWIDTH);
            return TRUE;
        case IDOK:
            Accept(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            ShowToolHelpTopic(HELP_BRUSHSHAPESDLG);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
