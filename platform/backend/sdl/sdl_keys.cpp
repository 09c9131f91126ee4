// SDL keys to virtual keys. Letters and digits follow the host's layout
// (the key's symbol, not its place); the rest are named keys.
#include "sdl_keys.h"

#include "user_defs.h"

namespace {

// Turns an SDL key symbol into a virtual-key code: letters, digits and function keys by their
// offset in a consecutive range, keypad digits and the remaining keys by searching a table, and 0
// when nothing matches. The left and right forms of a modifier share one code.
struct KeyPair {
    SDL_Keycode key;
    int vk;
};

const KeyPair kKeys[] = {
    {SDLK_RETURN, VK_RETURN},      {SDLK_ESCAPE, VK_ESCAPE},     {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},            {SDLK_SPACE, VK_SPACE},       {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},      {SDLK_HOME, VK_HOME},         {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},       {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},        {SDLK_UP, VK_UP},             {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_SHIFT},       {SDLK_RSHIFT, VK_SHIFT},      {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},      {SDLK_LALT, VK_MENU},         {SDLK_RALT, VK_MENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},   {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},     {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},  {SDLK_KP_DIVIDE, VK_DIVIDE},  {SDLK_KP_ENTER, VK_RETURN},
    // The punctuation keys, by the codes of a US keyboard.
    {SDLK_SEMICOLON, 0xBA},        {SDLK_EQUALS, 0xBB},          {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},            {SDLK_PERIOD, 0xBE},          {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},        {SDLK_LEFTBRACKET, 0xDB},     {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},     {SDLK_QUOTE, 0xDE},
};

// Spelled out because SDL numbers the keypad 1 to 9 with 0 after them, so adding the digit to
// SDLK_KP_0 would give wrong keys.
const SDL_Keycode kKeypadDigits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                       SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

}  // namespace

int VirtualKeyOfSdlKey(SDL_Keycode key)
{
    // SDL's letter symbols are the lower-case characters while virtual keys are the capitals:
    // SDLK_q is 16 past SDLK_a and gives 'Q'.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    // Both sets number F1 to F12 in a row, so SDLK_F5 gives VK_F1 + 4; SDL places F13 and later
    // elsewhere.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    for (int d = 0; d < 10; ++d)
        if (key == kKeypadDigits[d])
            return VK_NUMPAD0 + d;
    for (const KeyPair& k : kKeys)
        if (k.key == key)
            return k.vk;
    return 0;
}
