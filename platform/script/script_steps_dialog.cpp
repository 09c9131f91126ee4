// Steps in the dialog or message box in front: its buttons, fields and
// lists, used with the mouse and the keyboard as a person would.
#include "script_input.h"
#include "script_steps.h"
#include "script_windows.h"

#include "user_dialog.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <cctype>

namespace {

// Clearing a field takes a few rounds at most (a multi-line field may need
// more than one Backspace per line break).
const int kClearRounds = 3;

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string ControlName(int id)
{
    return "control " + std::to_string(id);
}

// The control a step works on, usable by a person: it exists and is shown
// and enabled. 0 with `why` set otherwise.
HWND UsableControl(int id, std::string* why)
{
    HWND parent = ControlParent();
    if (parent == 0) {
        *why = "no dialog and no main window is open";
        return 0;
    }
    HWND ctl = GetDlgItem(parent, id);
    if (ctl == 0)
        *why = "no " + ControlName(id) + " in " + Describe(parent);
    else if (!IsWindowVisible(ctl))
        *why = ControlName(id) + " is hidden";
    else if (!IsWindowEnabled(ctl))
        *why = ControlName(id) + " is disabled";
    else
        return ctl;
    return 0;
}

std::string ItemText(HWND list, int index)
{
    LRESULT n = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0)
        return std::string();
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(&text[0]));
    text.resize(static_cast<size_t>(n));
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The item the step names: "#N", or the item whose text is TEXT (exactly,
// else without regard to case). -1 with `why` set when there is none.
int FindItem(HWND list, const ScriptStep& step, std::string* why)
{
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    if (step.item >= 0) {
        if (step.item < count)
            return step.item;
        *why = "list " + std::to_string(step.id) + " has no item #" + std::to_string(step.item) + " (it has " +
               std::to_string(count) + ")";
        return -1;
    }
    int loose = -1;
    for (int i = 0; i < count; ++i) {
        std::string text = ItemText(list, i);
        if (text == step.text)
            return i;
        if (loose < 0 && SameIgnoringCase(text, step.text))
            loose = i;
    }
    if (loose < 0)
        *why = "list " + std::to_string(step.id) + " has no item " + Quoted(step.text);
    return loose;
}

bool IsList(HWND ctl)
{
    return ClassOf(ctl) == "listbox";
}

// One click on the list's scroll-bar arrow towards an item out of view.
// Presses on a scroll bar need no pause between them: a double click there
// scrolls as a click does.
StepState ScrollTowards(HWND list, bool up, const ScriptStep& step, StepRun& run)
{
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    RECT bar;
    if (run.stage > count || !FindHitArea(list, HTVSCROLL, &bar))
        return run.Fail("list " + std::to_string(step.id) + " does not scroll to the item");
    int arrow = GetSystemMetrics(SM_CYVSCROLL) / 2;
    POINT at{(bar.left + bar.right) / 2, up ? bar.top + arrow : bar.bottom - 1 - arrow};
    InputClick(at, false);
    ++run.stage;
    return StepState::Again;
}

// Clicks (or double-clicks) an item of a list: scrolled into view first,
// as a person would with the scroll bar.
StepState ClickItem(const ScriptStep& step, StepRun& run, bool twice)
{
    std::string why;
    HWND list = UsableControl(step.id, &why);
    if (list == 0)
        return run.Fail(why);
    if (!IsList(list))
        return run.Fail(ControlName(step.id) + " is not a list box");
    int index = FindItem(list, step, &why);
    if (index < 0)
        return run.Fail(why);
    RECT item{0, 0, 0, 0}, client{0, 0, 0, 0};
    GetClientRect(list, &client);
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), PointerToLParam(&item)) < 0)
        return run.Fail("the item of list " + std::to_string(step.id) + " has no place");
    if (item.top < 0 || item.bottom > client.bottom)
        return ScrollTowards(list, item.top < 0, step, run);
    bool multiple = (static_cast<DWORD>(GetWindowLong(list, GWL_STYLE)) & LBS_MULTIPLESEL) != 0;
    if (!twice && multiple && SendMessage(list, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0)
        return StepState::Done;  // a click would take the selection away again
    if (!InputReadyForClick())
        return StepState::Later;
    POINT at = Centre(item);
    ClientToScreen(list, &at);
    if (twice)
        InputDoubleClick(at, false);
    else
        InputClick(at, false);
    return StepState::Done;
}

StepState ClickControl(const ScriptStep& step, StepRun& run, bool twice)
{
    std::string why;
    HWND ctl = UsableControl(step.id, &why);
    if (ctl == 0)
        return run.Fail(why);
    if (!InputReadyForClick())
        return StepState::Later;
    if (twice)
        InputDoubleClick(WindowCentre(ctl), false);
    else
        InputClick(WindowCentre(ctl), false);
    return StepState::Done;
}

}  // namespace

StepState RunClick(const ScriptStep& step, StepRun& run)
{
    return ClickControl(step, run, false);
}

StepState RunSelect(const ScriptStep& step, StepRun& run)
{
    return ClickItem(step, run, false);
}

StepState RunDoubleClick(const ScriptStep& step, StepRun& run)
{
    bool item = step.item >= 0 || !step.text.empty();
    return item ? ClickItem(step, run, true) : ClickControl(step, run, true);
}

// As typed: a click into the field, End and Backspace until it is empty,
// then the text's keys, so that the field reports each change.
StepState RunSet(const ScriptStep& step, StepRun& run)
{
    std::string why;
    HWND edit = UsableControl(step.id, &why);
    if (edit == 0)
        return run.Fail(why);
    if (ClassOf(edit) != "edit")
        return run.Fail(ControlName(step.id) + " is not an edit field");
    if (run.stage == 0 && GetFocus() != edit) {
        if (!InputReadyForClick())
            return StepState::Later;
        InputClick(WindowCentre(edit), false);
        run.stage = 1;
        return StepState::Again;
    }
    if (GetFocus() != edit)
        return run.Fail(ControlName(step.id) + " does not take the focus");
    int length = GetWindowTextLength(edit);
    if (length > 0) {
        if (run.stage > kClearRounds)
            return run.Fail(ControlName(step.id) + " cannot be emptied");
        bool multiline = (static_cast<DWORD>(GetWindowLong(edit, GWL_STYLE)) & ES_MULTILINE) != 0;
        InputChord(KeyChord{false, multiline, false, VK_END});
        for (int i = 0; i < length; ++i)
            InputChord(KeyChord{false, false, false, VK_BACK});
        run.stage = std::max(run.stage, 1) + 1;
        return StepState::Again;
    }
    InputText(step.text);
    return StepState::Done;
}

StepState RunExpect(const ScriptStep& step, StepRun& run)
{
    HWND box = ActiveBox();
    if (box == 0)
        return run.Fail("no dialog or message box is open (expected " + Quoted(step.text) + ")");
    if (TextsInside(box).find(step.text) == std::string::npos)
        return run.Fail(Describe(box) + " does not show " + Quoted(step.text));
    return StepState::Done;
}

StepState RunAnswer(const ScriptStep& step, StepRun& run)
{
    HWND box = ActiveBox();
    if (box == 0)
        return run.Fail("no message box is open");
    HWND button = GetDlgItem(box, step.id);
    if (button == 0 || !IsWindowVisible(button))
        return run.Fail(Describe(box) + " has no " + Quoted(step.text) + " button");
    if (!IsWindowEnabled(button))
        return run.Fail("the " + Quoted(step.text) + " button of " + Describe(box) + " is disabled");
    if (!InputReadyForClick())
        return StepState::Later;
    InputClick(WindowCentre(button), false);
    return StepState::Done;
}
