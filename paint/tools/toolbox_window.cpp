// TOOLBOXWPROC: the toolbox window. It draws the buttons of the visible
// records, selects a tool on button release, shows help strings and topics,
// and carries out WM_TOOLSELECT, the one way the current tool changes.
#include "tools.h"
#include "toolbox_draw.h"

#include "qvwand_ids.h"
#include "shell_procs.h"

namespace {

// The slot whose button is held down by a press in progress, 0 for none.
int PressedSlot = 0;

void UnhighlightAll()
{
    // Only the selected bit is cleared; the visible, disabled and half bits must survive for the
    // layout and hit test.
    for (int slot = 1; slot <= kToolboxSlots; ++slot)
        ToolboxRecords[slot].flags &= (BYTE)~kSlotSelected;
}

void Redraw(HWND window)
{
    // InvalidateRect with a null handle would repaint every window on the screen, hence the test.
    if (window)
        InvalidateRect(window, nullptr, FALSE);
}

void SendToPaintArea(UINT message, int tool)
{
    if (Startup.paintArea)
        SendMessage(Startup.paintArea, message, (WPARAM)tool, 0);
}

LRESULT SelectTool(HWND window, int tool, LPARAM lParam)
{
    // With kToolNone the message is a plain query: it returns the current tool and changes
    // nothing.
    if (tool == kToolNone)
        return CurrentTool;
    UnhighlightAll();
    int slot = VisibleSlotOfTool(tool);
    // A tool without a visible button still becomes current; it just leaves no button highlighted.
    if (slot && (lParam & kToolSelectShown))
        ToolboxRecords[slot].flags |= kSlotSelected;
    Redraw(window);
    // SendMessage returns only after the paint area has handled the message, so the old tool is
    // finished while CurrentTool still names it. The new tool is activated only once both globals
    // are updated.
    SendToPaintArea(WM_TOOLDEACTIVATE, CurrentTool);
    PreviousTool = CurrentTool;
    CurrentTool = tool;
    SendToPaintArea(WM_TOOLACTIVATE, tool);
    return CurrentTool;
}

// Changes the look only: CurrentTool stays as it is until the button is released. Slot 0 clears
// the highlight.
void Highlight(HWND window, int slot)
{
    UnhighlightAll();
    if (slot >= 1 && slot <= kToolboxSlots)
        ToolboxRecords[slot].flags |= kSlotSelected;
    Redraw(window);
}

BOOL ContextHelpOn() { return (ModeWordA & kContextHelp) != 0; }

void ShowSlotHelp(int slot)
{
    ShowHelpText(slot ? ToolboxRecords[slot].helpString : 0);
}

// The casts keep the sign. During capture the pointer can be left of or above the window, and -5
// would otherwise arrive as 65531.
POINT PointOf(LPARAM lParam) { return POINT{(SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)}; }

void TrackPress(HWND window, POINT point, BOOL buttonDown)
{
    // Mouse moves with the left button down come here too, so a drag that enters the toolbox also
    // starts a press.
    if (GetCapture() != window)
        SetCapture(window);
    int slot = ToolboxHitSlot(point);
    // Only a change of slot posts a highlight; moving about within one button posts nothing.
    if (slot && slot != PressedSlot) {
        PressedSlot = slot;
        PostMessage(window, WM_TOOLBOXHILITE, (WPARAM)slot, 0);
        if (buttonDown && ContextHelpOn())
            ShowSlotHelp(slot);
    } else if (!slot && PressedSlot) {
        // The pointer has left the buttons: the first message clears the highlight and the second
        // gives it back to the current tool. With PressedSlot at 0, a release out here selects
        // nothing.
        PostMessage(window, WM_TOOLBOXHILITE, 0, 0);
        PostMessage(window, WM_TOOLBOXHILITE, (WPARAM)VisibleSlotOfTool(CurrentTool), 0);
        ShowHelpText(0);
        PressedSlot = 0;
    }
}

void OnMouseMove(HWND window, WPARAM keys, POINT point)
{
    ClipCursor(nullptr);
    if (ContextHelpOn())
        ShowSlotHelp(ToolboxHitSlot(point));
    if (keys & MK_LBUTTON)
        TrackPress(window, point, FALSE);
}

void OnButtonUp(HWND window)
{
    if (PressedSlot) {
        int tool = ToolboxRecords[PressedSlot].tool;
        // Posted, so the selection runs after this handler has cleared PressedSlot and given up
        // the capture.
        PostMessage(window, WM_TOOLSELECT, (WPARAM)tool, kToolSelectShown);
        if (tool == kToolText && Startup.mainWindow)
            PostMessage(Startup.mainWindow, WM_COMMAND, CMD_TEXTDLG, 0);
    }
    PressedSlot = 0;
    if (GetCapture() == window)
        ReleaseCapture();
}

void OnDoubleClick(POINT point)
{
    // Windows sends the double click in place of the second button-down message, so this path
    // starts no press of its own.
    int slot = ToolboxHitSlot(point);
    WORD command = slot ? ToolboxRecords[slot].doubleClickCommand : 0;
    if (command && Startup.mainWindow)
        PostMessage(Startup.mainWindow, WM_COMMAND, command, 0);
}

void OnRightButtonUp(POINT point)
{
    int slot = ToolboxHitSlot(point);
    if (slot)
        ShowToolHelpTopic(ToolboxHelpTopic(slot, ModeWordA, ModeWordB));
}

void OnCreate(HWND window)
{
    Startup.toolbox = window;
    PressedSlot = 0;
    // The posted selection below looks for the brush among the visible records, so they must be
    // filled before it is handled; it then finds slot 8.
    ResetToolboxRecords();
    RegisterTools();
    // The brush is the first tool, once the program runs.
    PostMessage(window, WM_TOOLSELECT, kToolBrush, kToolSelectShown);
}

} // namespace

LRESULT TOOLBOXWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 0;
    case WM_SIZE:
        LayOutToolboxWindow(window);
        return 0;
    case WM_PAINT:
        PaintToolbox(window);
        return 0;
    // The result goes back to the sender, so a sent message learns which tool is now current.
    case WM_TOOLSELECT:
        return SelectTool(window, (int)wParam, lParam);
    case WM_TOOLBOXHILITE:
        Highlight(window, (int)wParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(window, wParam, PointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        TrackPress(window, PointOf(lParam), TRUE);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(window);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(PointOf(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRightButtonUp(PointOf(lParam));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
