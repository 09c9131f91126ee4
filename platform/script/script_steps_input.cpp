// Steps that give plain input: menu commands, keys, typing and the mouse.
#include "script_image_map.h"
#include "script_input.h"
#include "script_steps.h"
#include "script_windows.h"

#include "user_menu.h"
#include "user_message.h"
#include "user_window.h"

namespace {

// Either flag alone rules an item out, so a state is tested with & against both.
const UINT kUnusable = MF_GRAYED | MF_DISABLED;

// Where the command sits in the menu bar: the bar position and, when it is
// in a pop-up, the pop-up.
struct MenuPlace {
    int barPosition = -1;
    HMENU popup = 0;
};

// Looks at the bar and one level of pop-ups; a command inside a nested pop-up is not found. The
// first match wins when an id occurs twice, and `place` is left untouched when there is none.
bool FindCommand(HMENU bar, UINT id, MenuPlace* place)
{
    int n = GetMenuItemCount(bar);
    for (int pos = 0; pos < n; ++pos) {
        HMENU popup = GetSubMenu(bar, pos);
        if (popup == 0) {
            if (GetMenuItemID(bar, pos) == id) {
                *place = MenuPlace{pos, 0};
                return true;
            }
            continue;
        }
        int m = GetMenuItemCount(popup);
        for (int k = 0; k < m; ++k)
            if (GetSubMenu(popup, k) == 0 && GetMenuItemID(popup, k) == id) {
                *place = MenuPlace{pos, popup};
                return true;
            }
    }
    return false;
}

}  // namespace

// The main window is brought to the front by a click on its caption.
StepState ActivateMainWindow(HWND main, StepRun& run)
{
    if (GetActiveWindow() == main)
        return StepState::Done;
    // Stage 1 means the caption was clicked on an earlier call and the window is still not active,
    // so a second click is not tried.
    if (run.stage > 0)
        return run.Fail("the main window cannot be made active");
    POINT at;
    if (!FindHitPoint(main, HTCAPTION, &at))
        return run.Fail("the main window has no caption to click");
    if (!InputReadyForClick())
        return StepState::Later;
    InputClick(at, false);
    run.stage = 1;
    return StepState::Again;
}

// With the keyboard, as a person who knows the menu: Alt opens the bar,
// the arrows walk to the command, Return chooses it. The command's state is
// read once its pop-up is open, after the program's WM_INITMENUPOPUP.
StepState RunMenu(const ScriptStep& step, StepRun& run)
{
    const UINT id = static_cast<UINT>(step.id);
    HWND main = MainWindow();
    if (main == 0)
        return run.Fail("the program has no main window");
    HMENU bar = GetMenu(main);
    if (bar == 0)
        return run.Fail("the main window has no menu");
    // Stages 0 and 1 belong to ActivateMainWindow, which shares this StepRun; stage 2 says the
    // keys that open the menu have been given.
    if (run.stage < 2) {
        if (!IsWindowEnabled(main))
            return run.Fail("the main window is disabled (a dialog or message box is open)");
        StepState s = ActivateMainWindow(main, run);
        if (s != StepState::Done)
            return s;
        MenuPlace place;
        if (!FindCommand(bar, id, &place))
            return run.Fail("no menu item " + std::to_string(id));
        if (GetMenuState(bar, static_cast<UINT>(place.barPosition), MF_BYPOSITION) & kUnusable)
            return run.Fail("menu item " + std::to_string(id) + " is in a greyed or disabled menu");
        InputKey(VK_MENU, true);
        InputKey(VK_MENU, false);
        // The bar opens with its first item lit, so the position is the number of presses:
        // position 2, the third item, takes two. Down then opens the pop-up.
        InputPress(VK_RIGHT, place.barPosition);
        if (place.popup)
            InputPress(VK_DOWN, 1);
        run.stage = 2;
        return StepState::Again;
    }
    // Searched again rather than kept from the first call, since the program may have changed the
    // menu while handling WM_INITMENUPOPUP.
    MenuPlace place;
    if (!FindCommand(bar, id, &place))
        return run.Fail("no menu item " + std::to_string(id) + " once its menu is open");
    // Without an open pop-up, the arrows and Return below would reach whatever window has the
    // focus.
    if (place.popup && !PopupMenuShown())
        return run.Fail("the menu of item " + std::to_string(id) + " did not open (the keys went elsewhere)");
    if (GetMenuState(bar, id, MF_BYCOMMAND) & kUnusable)
        return run.Fail("menu item " + std::to_string(id) + " is greyed or disabled");
    // Opened by keyboard, the pop-up already has its first item lit, so no extra press is needed,
    // unlike in RunQuit, where the mouse opens the menu.
    if (place.popup)
        InputPress(VK_DOWN, ItemsBefore(place.popup, id));
    InputPress(VK_RETURN, 1);
    return StepState::Done;
}

StepState RunKey(const ScriptStep& step, StepRun&)
{
    for (const KeyChord& chord : step.keys)
        InputChord(chord);
    return StepState::Done;
}

StepState RunType(const ScriptStep& step, StepRun&)
{
    InputText(step.text);
    return StepState::Done;
}

namespace {

// Turns a step's coordinates into a screen point, or returns false with the reason, so that
// PointerAt and DragAlong serve both the mouse and the paint steps.
typedef bool (*PointMapper)(int x, int y, POINT* screen, std::string* why);

bool ScreenPoint(int x, int y, POINT* screen, std::string*)
{
    *screen = POINT{x, y};
    return true;
}

bool ImagePoint(int x, int y, POINT* screen, std::string* why)
{
    switch (MapImagePoint(x, y, screen)) {
    case ImageMapResult::Mapped:
        return true;
    case ImageMapResult::NoMapper:
        *why = "the program maps no image pixels to the screen (paint steps need it)";
        return false;
    case ImageMapResult::NoImage:
        *why = "no view shows an image";
        return false;
    }
    return false;
}

StepState PointerAt(const ScriptStep& step, StepRun& run, PointMapper map)
{
    POINT at;
    std::string why;
    if (!map(step.x1, step.y1, &at, &why))
        return run.Fail(why);
    // Only actions that press a button wait, lest the press join an earlier one as a double click.
    // Returning Later before the modifiers go down leaves no key held between calls.
    bool presses = step.action != MouseAction::Move && step.action != MouseAction::Up;
    if (presses && !InputReadyForClick())
        return StepState::Later;
    InputModifiers(step.shift, step.ctrl, true);
    switch (step.action) {
    case MouseAction::Down:
        InputMoveTo(at);
        InputButton(at, step.right, true);
        break;
    case MouseAction::Up:
        InputMoveTo(at);
        InputButton(at, step.right, false);
        break;
    case MouseAction::Click:
        InputClick(at, step.right);
        break;
    case MouseAction::DoubleClick:
        InputDoubleClick(at, step.right);
        break;
    default:
        InputMoveTo(at);
        break;
    }
    InputModifiers(step.shift, step.ctrl, false);
    return StepState::Done;
}

// Point k of n on the way from a to b; n must not be 0. Multiplying first keeps the fraction until
// the end: from 10 to 25, k 3 of 10 gives 10 + 45 / 10 = 14, and k = n gives exactly b.
int Between(int a, int b, int k, int n)
{
    return a + (b - a) * k / n;
}

// Button down at the start, one move per call (moves given at once would
// merge into one), button up at the end.
StepState DragAlong(const ScriptStep& step, StepRun& run, PointMapper map)
{
    // The stage is the index of the point, from 0 to step.moves. With 10 moves the button goes
    // down at point 0, and point 10 both moves and releases, so eleven calls give input.
    int k = run.stage;
    POINT at;
    std::string why;
    // Mapped afresh on each call, so a paint drag uses the program's current mapping of image
    // pixels and fails if that is lost midway.
    if (!map(Between(step.x1, step.x2, k, step.moves), Between(step.y1, step.y2, k, step.moves), &at,
             &why))
        return run.Fail(why);
    if (k == 0) {
        if (!InputReadyForClick())
            return StepState::Later;
        // The modifiers stay down across calls until the release, so the program sees them with
        // each move of the drag.
        InputModifiers(step.shift, step.ctrl, true);
        InputMoveTo(at);
        InputButton(at, step.right, true);
    } else {
        InputMoveTo(at);
    }
    if (k < step.moves) {
        run.stage = k + 1;
        return StepState::Again;
    }
    InputButton(at, step.right, false);
    InputModifiers(step.shift, step.ctrl, false);
    return StepState::Done;
}

}  // namespace

StepState RunMouse(const ScriptStep& step, StepRun& run)
{
    return PointerAt(step, run, ScreenPoint);
}

StepState RunDrag(const ScriptStep& step, StepRun& run)
{
    return DragAlong(step, run, ScreenPoint);
}

StepState RunPaint(const ScriptStep& step, StepRun& run)
{
    return PointerAt(step, run, ImagePoint);
}

StepState RunPaintDrag(const ScriptStep& step, StepRun& run)
{
    return DragAlong(step, run, ImagePoint);
}
