// The information line: the child window at the bottom of the main window
// that shows help texts, positions and the progress of long operations.
#include "globals.h"
#include "info_line.h"
#include "qvwand_ids.h"

#include <cstdio>
#include <cstring>

namespace {

// Shows one line of text in the child window at the bottom of the main window. Help, status and
// progress texts all go through SetInfoLineText, which stores them as the window's own text and
// invalidates the window; PaintInfoLine reads the text back when WM_PAINT comes. UpdateInfoLine
// forces that paint at once, which matters while a long operation keeps the message loop waiting.
// While the window is missing or its mode bit is off, texts are dropped, not kept for later.
int LastTextWidth;
int LastProgress = -100;  // nothing shown yet

BOOL InfoLineVisible() { return Startup.infoLine && (ModeWordB & kInfoLineShown); }

void PaintInfoLine(HWND window)
{
    PAINTSTRUCT paint;
    // Begun and ended even for a hidden line, since BeginPaint validates the window; without it
    // WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    if (InfoLineVisible()) {
        char text[256];
        int length = GetWindowText(window, text, sizeof text);
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetBkMode(dc, OPAQUE);
        TextOut(dc, 0, 0, text, length);
        int width = length ? LOWORD(GetTextExtent(dc, text, length)) : 0;
        // Clears what the previous, perhaps wider, text left, up to the edge.
        RECT client;
        GetClientRect(window, &client);
        RECT rest = {width, 0, client.right, client.bottom};
        HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        FillRect(dc, &rest, brush);
        DeleteObject(brush);
        SelectObject(dc, oldFont);
        LastTextWidth = width;
    }
    EndPaint(window, &paint);
}

} // namespace

LRESULT INFOLINEWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintInfoLine(window);
        return 0;
    case WM_SIZE:
        LastTextWidth = 0;
        return 0;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
        if (!InfoLineVisible())
            return message == WM_ERASEBKGND;
        break;
    case WM_SYSCOLORCHANGE:
        if (InfoLineVisible())
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void SetInfoLineText(LPCSTR text)
{
    if (!InfoLineVisible())
        return;
    char shown[256];
    GetWindowText(Startup.infoLine, shown, sizeof shown);
    // An unchanged text causes no repaint, so callers may repeat themselves on every mouse move
    // without flicker.
    if (std::strcmp(shown, text ? text : "") == 0)
        return;
    SetWindowText(Startup.infoLine, text ? text : "");
    InvalidateRect(Startup.infoLine, nullptr, FALSE);
}

void UpdateInfoLine()
{
    if (InfoLineVisible())
        UpdateWindow(Startup.infoLine);
}

void ShowHelpText(int id)
{
    SetInfoLineText(id ? LoadText(id) : nullptr);
}

void RefreshInfoLine()
{
    if (!InfoLineVisible())
        return;
    // SetInfoLineText ignores a text equal to the one shown, so a dummy goes in first; clearing an
    // already empty line then still invalidates it.
    SetInfoLineText("!");
    SetInfoLineText(nullptr);
    UpdateInfoLine();
}

void ShowStatusText(int id)
{
    if (!(ModeWordA & kInfoLineHelp))
        return;
    ShowHelpText(id);
    UpdateInfoLine();
    SendMessage(Startup.mainWindow, WM_NULL, 0, 0);
}

// With 10 shown last, 11 to 14 are held back and 15 appears; 3 appears too, as when a new
// operation starts over. The start value of -100 lets a first 0 through.
BOOL ProgressStepShown(int percent, int lastShown)
{
    return percent >= 100 || percent < lastShown || percent > lastShown + 4;
}

int FormatProgressText(LPSTR out, int size, int percent, LPCSTR name, int kind)
{
    if (!name)
        name = "";
    switch (kind) {
    case kProgressReading:
        return FormatText(out, size, IDS_READING, name, percent);
    case kProgressWriting:
        return FormatText(out, size, IDS_WRITING, name, percent);
    case kProgressPrinting:
        return FormatText(out, size, IDS_PRINTING, name, percent);
    default: {
        int written = snprintf(out, (size_t)size, "%s %3d%%", name, percent);
        return written < size ? written : size - 1;
    }
    }
}

void ShowProgress(int percent, LPCSTR name, int kind)
{
    if (!(ModeWordA & kInfoLineHelp) || !ProgressStepShown(percent, LastProgress))
        return;
    LastProgress = percent;
    char text[kTextBufferSize + kPathSize];
    FormatProgressText(text, sizeof text, percent, name, kind);
    SetInfoLineText(text);
    UpdateInfoLine();
    SendMessage(Startup.mainWindow, WM_NULL, 0, 0);
}

void ShowWorking(int percent)
{
    char working[kTextBufferSize];
    // Copied because the next LoadText overwrites the shared buffer; strncpy leaves a full buffer
    // without a terminator, hence the line after.
    strncpy(working, LoadText(IDS_WORKING), sizeof working - 1);
    working[sizeof working - 1] = 0;
    ShowProgress(percent, working, 0);
}
