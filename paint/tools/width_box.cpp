// The line-width box: the width icon (bitmap 18; a click opens the width
// dialog) and inside it the width box, an edit field with a scroll bar of
// 0 to 40, and the width rules that turn its number into the line width.
#include "tools.h"
#include "tools/tool_resources.h"

#include "qvwand_ids.h"
#include "settings.h"
#include "shell_procs.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char kWidthBoxClass[] = "KXArtWidthbox";
const int kLinePage = 4;

// Both handles are set while the box handles WM_CREATE and zeroed on WM_DESTROY, so a zero test
// tells whether there is a box to work on.
HWND WidthBox = 0;       // the KXArtWidthbox window
HWND WidthEdit = 0;      // its edit control
BOOL WritingBack = FALSE;  // our own text change, not the user's
BOOL IconPressed = FALSE;

// The part of the icon that shows the picture, and the part of the box.
RECT PictureRect(HWND icon)
{
    RECT client;
    GetClientRect(icon, &client);
    // The picture takes the left third, rounded down: a client width of 90 gives 0 to 29 to the
    // picture and the rest, from 30, to the box.
    return RECT{0, 0, client.right / 3, client.bottom};
}

BOOL Inside(const RECT& r, LPARAM lParam)
{
    int x = (SHORT)LOWORD(lParam);
    int y = (SHORT)HIWORD(lParam);
    // The right and bottom edges are outside, unlike the inclusive rectangles of the toolbox
    // records.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void WriteWidth(int width)
{
    if (!WidthEdit)
        return;
    // The longest value, -2147483648, takes eleven characters, and the ending zero is the twelfth.
    char text[12];  // any int
    std::snprintf(text, sizeof text, "%d", width);
    // An edit control sends EN_CHANGE before SetWindowText returns, so OnEditChange runs while the
    // flag is set and shows no warning for this text.
    WritingBack = TRUE;
    SetWindowText(WidthEdit, text);
    WritingBack = FALSE;
}

// Typing, scrolling and SetLineWidth all meet here, since each changes the edit text. This is
// where the text becomes the line width and the scroll bar follows it.
void OnEditChange()
{
    char text[16];
    GetWindowText(WidthEdit, text, sizeof text);
    BOOL warn = FALSE;
    int value = WidthBoxTextValue(text, &warn);
    if (warn && !WritingBack) {
        WarningBox(LoadText(IDS_LINE_WIDTH_RANGE));
        // Writing the corrected number enters this function again with WritingBack set. After "55"
        // is typed the field becomes "40", the inner call stores that, and the lines below repeat
        // it with the same value.
        WriteWidth(value);
    }
    SetLineWidthForTool(value);
    // The scroll bar shows the number as typed, not the result of the tool rules: under the spray
    // a 4 leaves the bar at 4 while the line width becomes 5.
    SetScrollPos(WidthBox, SB_HORZ, value, TRUE);
}

void OnScroll(HWND box, WPARAM code, LPARAM lParam)
{
    int position = ScrolledLineWidth(GetScrollPos(box, SB_HORZ), code, lParam, kLinePage);
    // Codes that move nothing give -1, and the position is left alone.
    if (position < 0)
        return;
    SetScrollPos(box, SB_HORZ, position, TRUE);
    // The line width isn't set here directly; the new text raises EN_CHANGE, and OnEditChange
    // stores it.
    WriteWidth(position);
}

void CreateWidthBox(HWND icon)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = WIDTHBOXWPROC;
    wc.hInstance = Startup.instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kWidthBoxClass;
    WNDCLASS existing;
    // Registering a name twice fails, so the class is looked up first in case the icon window is
    // created again. The contents of `existing` are not used.
    if (!GetClassInfo(Startup.instance, kWidthBoxClass, &existing))
        RegisterClass(&wc);
    RECT client;
    GetClientRect(icon, &client);
    RECT picture = PictureRect(icon);
    // The returned handle can be dropped because the new window stores itself in WidthBox during
    // WM_CREATE.
    CreateWindow(kWidthBoxClass, "", WS_CHILD | WS_HSCROLL | WS_VISIBLE, picture.right, 0,
                 client.right - picture.right, client.bottom, icon, 0, Startup.instance, nullptr);
}

void PaintIcon(HWND icon)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(icon, &paint);
    HBITMAP picture = LoadBitmap(Startup.instance, MAKEINTRESOURCE(BMP_WIDTH_ICON));
    HDC memory = picture ? CreateCompatibleDC(dc) : 0;
    // Without a picture or memory context the drawing is skipped, but EndPaint must still run to
    // close the paint cycle.
    if (memory) {
        BITMAP info = {};
        GetObject(picture, sizeof info, &info);
        HGDIOBJ old = SelectObject(memory, picture);
        RECT r = PictureRect(icon);
        // The two colours take effect only if the picture is monochrome: its 0 bits then become
        // black and its 1 bits white.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, info.bmWidth, info.bmHeight,
                   IconPressed ? NOTSRCCOPY : SRCCOPY);
        // A bitmap can't be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (picture)
        DeleteObject(picture);
    EndPaint(icon, &paint);
}

void SetIconPressed(HWND icon, BOOL pressed)
{
    IconPressed = pressed;
    RECT r = PictureRect(icon);
    InvalidateRect(icon, &r, FALSE);
}

} // namespace

int ScrolledLineWidth(int position, WPARAM code, LPARAM lParam, int page)
{
    switch (code) {
    case SB_LINEUP:
        --position;
        break;
    case SB_LINEDOWN:
        ++position;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb's place is read from the low word of lParam, while the code comes alone in its
        // parameter.
        position = (SHORT)LOWORD(lParam);
        break;
    default:
        return -1;
    }
    // Clamping keeps -1 free to mean "no move": a page of 4 up from position 2 gives -2, which
    // becomes 0.
    return position < 0 ? 0 : (position > kMaxLineWidth ? kMaxLineWidth : position);
}

int LineWidthForTool(int width, int tool)
{
    if (tool == kToolSpray)
        return (width < 3 ? 3 : width) | 1;
    return width < 1 ? 1 : width;
}

int WidthBoxTextValue(LPCSTR text, BOOL* warn)
{
    *warn = FALSE;
    // No warning for an empty text, so the user can clear the field before typing a new number.
    // The tool rules then turn the 0 into a usable width.
    if (!text[0])
        return 0;
    for (LPCSTR c = text; *c; ++c) {
        // Signs, spaces and decimal points fail here too, so strtol below sees digits only. A
        // number too large for a long comes back as the largest long and ends up as 40.
        if (*c < '0' || *c > '9') {
            *warn = TRUE;
            return 1;
        }
    }
    long value = std::strtol(text, nullptr, 10);
    if (value > kMaxLineWidth) {
        *warn = TRUE;
        return kMaxLineWidth;
    }
    return (int)value;
}

int GetWidthBoxValue()
{
    if (!WidthEdit)
        return 1;
    char text[16];
    GetWindowText(WidthEdit, text, sizeof text);
    BOOL warn;
    int value = WidthBoxTextValue(text, &warn);
    // An empty field counts as 1 here although WidthBoxTextValue reads it as 0; a typed 0 stays 0.
    return text[0] && !warn ? value : 1;
}

int SetLineWidthForTool(int width)
{
    Settings.lineWidth = LineWidthForTool(width, CurrentTool);
    return Settings.lineWidth;
}

void SetLineWidth(int width)
{
    if (WidthBox)
        SetScrollPos(WidthBox, SB_HORZ, width, TRUE);
    WriteWidth(width);
    // Needed for the time when there is no edit control: WriteWidth then returns early and no
    // EN_CHANGE stores the width.
    SetLineWidthForTool(width);
}

void ApplyToolSettings() { SetLineWidth(Settings.lineWidth); }

LRESULT WIDTHICONWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateWidthBox(window);
        return 0;
    case WM_PAINT:
        PaintIcon(window);
        return 0;
    case WM_SIZE:
        if (WidthBox) {
            RECT picture = PictureRect(window);
            MoveWindow(WidthBox, picture.right, 0, LOWORD(lParam) - picture.right, HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (Inside(PictureRect(window), lParam)) {
            // The capture brings the button release here even when the pointer has left the icon.
            SetCapture(window);
            SetIconPressed(window, TRUE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (IconPressed) {
            ReleaseCapture();
            SetIconPressed(window, FALSE);
            // Releasing outside the picture cancels the click: the icon returns to normal and no
            // dialog opens.
            if (Inside(PictureRect(window), lParam) && Startup.mainWindow)
                PostMessage(Startup.mainWindow, WM_COMMAND, CMD_LINEWIDTH, 0);
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT WIDTHBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        WidthBox = window;
        RECT client;
        GetClientRect(window, &client);
        WidthEdit = CreateWindow("EDIT", "1", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL, 0,
                                 0, client.right, client.bottom, window, (HMENU)IDC_WIDTHBOX_EDIT,
                                 Startup.instance, nullptr);
        SetScrollRange(window, SB_HORZ, 0, kMaxLineWidth, FALSE);
        // Matches the "1" the edit control is created with.
        SetScrollPos(window, SB_HORZ, 1, FALSE);
        return 0;
    }
    case WM_SIZE:
        if (WidthEdit)
            MoveWindow(WidthEdit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COMMAND:
        // The control id is the whole of wParam and the notification code is the high word of
        // lParam.
        if (wParam == IDC_WIDTHBOX_EDIT && HIWORD(lParam) == EN_CHANGE)
            OnEditChange();
        return 0;
    case WM_HSCROLL:
        OnScroll(window, wParam, lParam);
        return 0;
    case WM_DESTROY:
        WidthBox = 0;
        WidthEdit = 0;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
