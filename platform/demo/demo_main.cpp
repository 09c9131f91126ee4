// The demonstration program of the platform: a main window with a caption,
// a menu bar and scroll bars, a dialog with an edit field and a list, and
// message boxes; scripts drive it in the platform's end-to-end tests.
#include "demo_ids.h"
#include "demo_layout.h"
#include "demo_state.h"

#include <cstdio>

// Builds the main window and runs its message loop. Menu commands, scroll messages and closing
// arrive at MainWindowProc, which hands them to small functions working on the one DemoState from
// Demo(). That state's colour is an index into this table, or -1 for no choice, and it decides
// what the title, the Clear command, the painting and the closing question do. After a change to
// it ShowChoice must run, or the window keeps showing the old choice.
const DemoColour kDemoColours[] = {
    {"Red", RGB(255, 0, 0)},    {"Green", RGB(0, 255, 0)},   {"Blue", RGB(0, 0, 255)},
    {"Yellow", RGB(255, 255, 0)}, {"Cyan", RGB(0, 255, 255)}, {"Magenta", RGB(255, 0, 255)},
    {"Grey", RGB(128, 128, 128)}, {"Black", RGB(0, 0, 0)},     {"Maroon", RGB(128, 0, 0)},
    {"Navy", RGB(0, 0, 128)},     {"Olive", RGB(128, 128, 0)}, {"Teal", RGB(0, 128, 128)},
};
const int kDemoColourCount = sizeof kDemoColours / sizeof kDemoColours[0];

namespace {

const char kClassName[] = "QvDemoMain";
const int kScrollMax = 10;

}  // namespace

DemoState& Demo()
{
    static DemoState state;
    return state;
}

// Both strings are passed to the format whether it uses them or not, so a text may hold at most
// two %s placeholders and no others. A text that cannot be loaded gives an empty string, as the
// buffer starts zeroed. Results are cut at 511 characters.
std::string DemoText(UINT id, const char* first, const char* second)
{
    char format[256] = {};
    LoadString(Demo().instance, id, format, sizeof format);
    char text[512] = {};
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

namespace {

void ShowChoice(HWND hwnd)
{
    std::string title = DemoText(IDS_TITLE);
    if (Demo().colour >= 0)
        title += " - " + Demo().name;
    SetWindowText(hwnd, title.c_str());
    EnableMenuItem(GetMenu(hwnd), IDM_CLEAR, Demo().colour >= 0 ? MF_ENABLED : MF_GRAYED);
    // TRUE erases the background first, so an old swatch or line of text does not remain under the
    // new painting.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    SetBkMode(hdc, TRANSPARENT);
    if (Demo().colour < 0) {
        const char hint[] = "Choose a colour from the File menu.";
        // The length leaves out the terminating zero.
        TextOut(hdc, kSwatchLeft, 24, hint, sizeof hint - 1);
    } else {
        const DemoColour& c = kDemoColours[Demo().colour];
        std::string line = Demo().name + " chose " + c.name + ".";
        TextOut(hdc, kSwatchLeft, 24, line.c_str(), static_cast<int>(line.size()));
        RECT swatch{kSwatchLeft, kSwatchTop, kSwatchLeft + kSwatchWidth, kSwatchTop + kSwatchHeight};
        HBRUSH brush = CreateSolidBrush(c.rgb);
        FillRect(hdc, &swatch, brush);
        // The brush was created for this painting and must be deleted here; the stock brush below
        // must not be.
        DeleteObject(brush);
        // The frame is drawn inside the rectangle, one pixel wide, which leaves 158 x 94 pixels of
        // the chosen colour.
        FrameRect(hdc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EndPaint(hwnd, &ps);
}

// The scroll bars only move their thumbs: the demonstration has nothing to scroll.
void Scroll(HWND hwnd, int bar, WPARAM code, LPARAM lParam)
{
    int pos = GetScrollPos(hwnd, bar);
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= 3; break;
    case SB_PAGEDOWN: pos += 3; break;
    case SB_THUMBPOSITION: pos = LOWORD(lParam); break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = kScrollMax; break;
    // Other codes, such as those sent while the thumb is dragged, leave the position alone.
    default: return;
    }
    // Clamped to the range: a page down from 9 gives 12 and is set as 10, a page up from 2 gives
    // -1 and is set as 0.
    SetScrollPos(hwnd, bar, pos < 0 ? 0 : (pos > kScrollMax ? kScrollMax : pos), TRUE);
}

void Command(HWND hwnd, WPARAM id)
{
    switch (id) {
    case IDM_CHOOSE:
        // A cancelled dialog changed nothing, so there is nothing to redraw.
        if (RunChooseDialog(hwnd))
            ShowChoice(hwnd);
        break;
    case IDM_CLEAR:
        // The name is kept, so the dialog next opens with it filled in but no colour selected.
        Demo().colour = -1;
        ShowChoice(hwnd);
        break;
    case IDM_EXIT:
        // Going through WM_CLOSE makes Exit ask the same question as closing the window does.
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case IDM_ABOUT:
        MessageBox(hwnd, DemoText(IDS_ABOUT).c_str(), "About QV Demo", MB_OK | MB_ICONINFORMATION);
        break;
    default:
        break;
    }
}

// Closing asks about a choice made; Cancel keeps the program running.
void Close(HWND hwnd)
{
    if (Demo().colour >= 0) {
        std::string question = DemoText(IDS_SAVE, Demo().name.c_str());
        int answer = MessageBox(hwnd, question.c_str(), DemoText(IDS_TITLE).c_str(),
                                MB_YESNOCANCEL | MB_ICONQUESTION);
        // Yes and No both go on to destroy the window.
        if (answer == IDCANCEL)
            return;
    }
    DestroyWindow(hwnd);
}

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_COMMAND: Command(hwnd, wParam); return 0;
    case WM_HSCROLL: Scroll(hwnd, SB_HORZ, wParam, lParam); return 0;
    case WM_VSCROLL: Scroll(hwnd, SB_VERT, wParam, lParam); return 0;
    // Returning here without DefWindowProc matters, as the default handling would destroy the
    // window even after Cancel.
    case WM_CLOSE: Close(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool RegisterMainClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // Window classes take a system colour as its index plus one, so that index 0 differs from no
    // brush.
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszMenuName = MAKEINTRESOURCE(IDR_MENU);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // Must come before the first DemoText, which loads its strings from this instance.
    Demo().instance = instance;
    if (!RegisterMainClass(instance))
        return 1;
    HWND hwnd = CreateWindow(kClassName, DemoText(IDS_TITLE).c_str(), WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                             kDemoLeft, kDemoTop, kDemoWidth, kDemoHeight, 0, 0, instance, nullptr);
    if (hwnd == 0)
        return 1;
    // Ranges are set before the position and without redrawing, as the window is not shown yet.
    SetScrollRange(hwnd, SB_HORZ, 0, kScrollMax, FALSE);
    SetScrollRange(hwnd, SB_VERT, 0, kScrollMax, FALSE);
    SetScrollPos(hwnd, SB_VERT, 3, FALSE);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    HACCEL keys = LoadAccelerators(instance, MAKEINTRESOURCE(IDR_MENU));
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // A translated key has already been sent as a command; dispatching it as well would handle
        // it twice.
        if (TranslateAccelerator(hwnd, keys, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // WM_QUIT carries the value given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}
