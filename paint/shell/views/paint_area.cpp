// PAINTAREAWPROC: the paint-area window that shows the current view. It
// paints from the drawing buffer, scrolls, commits the buffer when a tool is
// activated, and hands mouse, key and timer input to the current tool.
#include "views.h"

namespace {

const int kToolCount = 23;  // tool ids 1-22

struct ToolEntry {
    ToolFunction function;
    HCURSOR cursor;
    int helpText;  // string id shown by context-sensitive help, 0 for none
};

ToolEntry ToolTable[kToolCount];

// Runs 2, 1, 0, 2, ... from one WM_PAINT to the next; a failure to draw is
// reported only at 2, so that a failing repaint does not report each time.
int PaintCounter = 2;

ToolEntry ToolOf(int tool)
{
    return tool > 0 && tool < kToolCount ? ToolTable[tool] : ToolEntry{};
}

void RefreshClassCursor(HWND window)
{
    HCURSOR cursor = ToolOf(CurrentTool).cursor;
    SetClassWord(window, GCW_HCURSOR, cursor ? cursor : LoadCursor(0, IDC_ARROW));
}

BOOL ImageExists() { return CurrentSlot().pixels != 0; }

BOOL ImageHasBuffer()
{
    const DrawingBuffer* buffer = CurrentSlot().drawingBuffer;
    return ImageExists() && buffer && buffer->bandBitmap;
}

ViewRecord& ViewOf(HWND window)
{
    int number = GetWindowWord(window, 0);
    return number < kViewCount ? Views[number] : CurrentViewRecord();
}

BOOL ShowsPaintAreaHelp()
{
    return (ModeWordB & kInfoLineShown) && !(ModeWordA & kInfoLineHelp) && (ModeWordA & kContextHelp);
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ViewRecord& view = ViewOf(window);
    int counter = PaintCounter;
    PaintCounter = counter == 0 ? 2 : counter - 1;
    const RECT& r = paint.rcPaint;
    // An empty update region (a window above was taken away over nothing
    // of ours) has nothing to draw: that is no failure.
    BOOL drawn = TRUE;
    if (r.right > r.left && r.bottom > r.top) {
        drawn = RenderView(dc, view, RECT{r.left, r.top, r.right - 1, r.bottom - 1});
    }
    const DrawingBuffer* buffer = ViewBuffer(view);
    BOOL reportFailure = !drawn && counter == 2 && buffer && buffer->bandBitmap;
    if (!drawn && !reportFailure) {
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, WHITENESS);
    }
    if (drawn && CurrentToolFunction) {
        CurrentToolFunction(window, WM_TOOLPAINT, dc, PointerToLParam(&paint));
    }
    EndPaint(window, &paint);
    if (reportFailure) {
        ResizeMemoryErrorBox();
        ValidateRect(window, nullptr);
    }
}

// Commits the drawing buffer into the image unless local undo is involved,
// then makes the tool current and lets it start.
LRESULT OnToolActivate(HWND window, WPARAM tool, LPARAM lParam)
{
    ImageSlot& image = CurrentSlot();
    if (ImageHasBuffer() && (image.flags & IMAGE_UNDO_AVAILABLE) && CurrentTool != kToolLocalUndo &&
        PreviousTool != kToolLocalUndo) {
        image.flags |= IMAGE_MODIFIED;
        CommitDrawingBuffer(CurrentViewRecord(), nullptr);
        SetUndoAvailable(FALSE);
    }
    CurrentToolFunction = ToolOf(tool).function;
    RefreshClassCursor(window);
    return CurrentToolFunction ? CurrentToolFunction(window, WM_TOOLACTIVATE, tool, lParam) : 0;
}

LRESULT OnMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE && ShowsPaintAreaHelp()) {
        ShowHelpText(ToolOf(CurrentTool).helpText);
    }
    RefreshClassCursor(window);
    if (CurrentToolFunction && ImageExists()) {
        return CurrentToolFunction(window, message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void RegisterToolFunction(int tool, ToolFunction function, HCURSOR cursor, int helpText)
{
    if (tool > 0 && tool < kToolCount) {
        ToolTable[tool] = ToolEntry{function, cursor, helpText};
    }
}

LRESULT PAINTAREAWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        return OnMouse(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_TIMER:
        return CurrentToolFunction && ImageHasBuffer() ? CurrentToolFunction(window, message, wParam, lParam) : 0;
    case WM_SYSCHAR:
        if (GetCapture() == window) {
            return 0;
        }
        return DefWindowProc(GetParent(window), message, wParam, lParam);
    case WM_SIZE:
        CommitEdits();
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        ScrollPaintArea(ViewOf(window), message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam, (SHORT)LOWORD(lParam));
        return 0;
    case WM_TOOLACTIVATE:
        return OnToolActivate(window, wParam, lParam);
    case WM_TOOLDEACTIVATE:
        return CurrentToolFunction ? CurrentToolFunction(window, message, wParam, lParam) : 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
