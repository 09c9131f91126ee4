// The characters keys make (a US layout), for TranslateMessage.
#include "user_internal.h"

#include "user_message.h"

namespace {

// Turns a virtual key code into the character it types, using the Shift, Control and Caps Lock
// state that GetKeyState reports at the time of the call. Letters and number-pad digits are worked
// out by arithmetic, Control combinations by a few fixed cases, and the remaining keys by a search
// of the table. A result of 0 means the key makes no character.
struct KeyChars {
    int vk;
    char plain;
    char shifted;
};

const KeyChars kKeys[] = {
    {'0', '0', ')'}, {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'},
    {'5', '5', '%'}, {'6', '6', '^'}, {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('},
    {VK_SPACE, ' ', ' '}, {VK_RETURN, '\r', '\r'}, {VK_ESCAPE, 27, 27}, {VK_BACK, 8, 8},
    {VK_TAB, 9, 9},
    {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};

// GetKeyState sets the top bit of its SHORT while a key is held, which makes the value negative.
bool Down(int vk)
{
    return GetKeyState(vk) < 0;
}

}  // namespace

int CharForKey(int vk, bool)
{
    bool shift = Down(VK_SHIFT);
    bool ctrl = Down(VK_CONTROL);
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return vk - 'A' + 1;
        bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        // Shift and Caps Lock cancel out: either one gives 'A', both or neither give 'a'.
        return (shift != caps) ? vk : vk - 'A' + 'a';
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return '0' + (vk - VK_NUMPAD0);
    if (ctrl) {
        // Control with Enter gives a line feed, with Backspace the delete character.
        if (vk == VK_RETURN)
            return '\n';
        if (vk == VK_BACK)
            return 127;
        if (vk == 0xDB || vk == 0xDC || vk == 0xDD)
            return vk == 0xDB ? 27 : (vk == 0xDC ? 28 : 29);
        // Stopping here keeps Control with a table key, such as ';', from typing the plain
        // character.
        return 0;
    }
    for (const KeyChars& k : kKeys)
        if (k.vk == vk)
            return static_cast<unsigned char>(shift ? k.shifted : k.plain);
    return 0;
}
