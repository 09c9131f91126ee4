// Script input as back-end events.
#include "script_input.h"

#include "user_host.h"
#include "user_message.h"

namespace {

// Turns mouse and keyboard actions into back-end events that Send passes to UserInjectEvent, the
// larger actions being built from single presses and releases. The shared state is g_clock, which
// holds the time of the last button press: InputButton writes it and InputReadyForClick reads it,
// so that presses of separate steps stay apart. The functions that send events do not wait
// themselves, so a caller asks InputReadyForClick before a new click.
struct ClickClock {
    bool isVirtual = false;
    bool clicked = false;
    DWORD last = 0;  // when the last press was made
};

ClickClock g_clock;

void Send(BackendEventKind kind, POINT at, int buttons, int key, int ch)
{
    BackendEvent e{kind, at.x, at.y, buttons, key, ch};
    UserInjectEvent(e);
}

POINT Cursor()
{
    POINT p{0, 0};
    GetCursorPos(&p);
    return p;
}

int ButtonOf(bool right)
{
    return right ? BACKEND_BUTTON_RIGHT : BACKEND_BUTTON_LEFT;
}

}  // namespace

void InputMoveTo(POINT at)
{
    // A mouse that stays where it is makes no move.
    POINT now = Cursor();
    if (now.x != at.x || now.y != at.y)
        Send(BACKEND_EVENT_MOUSE_MOVE, at, 0, 0, 0);
}

void InputButton(POINT at, bool right, bool down)
{
    if (down) {
        g_clock.clicked = true;
        g_clock.last = GetTickCount();
    }
    Send(down ? BACKEND_EVENT_MOUSE_DOWN : BACKEND_EVENT_MOUSE_UP, at, ButtonOf(right), 0, 0);
}

void InputClick(POINT at, bool right)
{
    InputMoveTo(at);
    InputButton(at, right, true);
    InputButton(at, right, false);
}

// The second press follows without asking InputReadyForClick, so that the pair can count as a
// double click.
void InputDoubleClick(POINT at, bool right)
{
    InputClick(at, right);
    InputButton(at, right, true);
    InputButton(at, right, false);
}

void InputKey(int vk, bool down)
{
    Send(down ? BACKEND_EVENT_KEY_DOWN : BACKEND_EVENT_KEY_UP, Cursor(), 0, vk, 0);
}

void InputModifiers(bool shift, bool ctrl, bool down)
{
    if (shift)
        InputKey(VK_SHIFT, down);
    if (ctrl)
        InputKey(VK_CONTROL, down);
}

// Alt goes down first and up last, so the other keys are pressed and released while it is held.
void InputChord(const KeyChord& chord)
{
    if (chord.alt)
        InputKey(VK_MENU, true);
    InputModifiers(chord.shift, chord.ctrl, true);
    InputKey(chord.vk, true);
    InputKey(chord.vk, false);
    InputModifiers(chord.shift, chord.ctrl, false);
    if (chord.alt)
        InputKey(VK_MENU, false);
}

void InputPress(int vk, int times)
{
    for (int i = 0; i < times; ++i) {
        InputKey(vk, true);
        InputKey(vk, false);
    }
}

void InputCharacter(unsigned char ch)
{
    KeyChord chord;
    if (KeyForCharacter(ch, &chord))
        InputChord(chord);
    else
        Send(BACKEND_EVENT_CHAR, Cursor(), 0, 0, ch);
}

void InputText(const std::string& text)
{
    for (char c : text)
        InputCharacter(static_cast<unsigned char>(c));
}

void InputUseVirtualClock(bool isVirtual)
{
    // The full reset also forgets the last press, so the first click afterwards is ready at once.
    g_clock = ClickClock{};
    g_clock.isVirtual = isVirtual;
}

bool InputReadyForClick()
{
    if (!g_clock.clicked)
        return true;
    // Unsigned subtraction stays right when the tick count wraps to 0. With a double-click time of
    // 500, needed is 501; if 120 have passed since the press, the virtual clock is moved on by
    // 381.
    DWORD since = GetTickCount() - g_clock.last;
    DWORD needed = GetDoubleClickTime() + 1;
    if (since >= needed)
        return true;
    if (!g_clock.isVirtual)
        return false;
    UserAdvanceClock(needed - since);
    return true;
}
