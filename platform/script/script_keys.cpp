// Key names of scripts and the US layout used to type characters.
#include "script_keys.h"

#include "user_defs.h"

#include <cctype>
#include <cstdlib>

namespace {

// Translates in two directions: ParseKeyChord turns a written chord such as "ctrl+s" into a
// KeyChord, and KeyForCharacter finds the key, with shift where needed, that types a character.
// Both use kPunctuation, the first through KeyOfName and by the plain character alone, the second
// by either character. The tables are constant, and nothing is kept between calls. In the name
// lookup 0 means unknown, so no table entry may use it as a key.
struct NamedKey {
    const char* name;
    int vk;
};

// The names a script may use besides letters, digits and f1..f12.
const NamedKey kNamedKeys[] = {
    {"return", VK_RETURN}, {"enter", VK_RETURN},   {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
    {"tab", VK_TAB},       {"space", VK_SPACE},    {"backspace", VK_BACK}, {"insert", VK_INSERT},
    {"ins", VK_INSERT},    {"delete", VK_DELETE},  {"del", VK_DELETE},    {"home", VK_HOME},
    {"end", VK_END},       {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT}, {"left", VK_LEFT},
    {"right", VK_RIGHT},   {"up", VK_UP},          {"down", VK_DOWN},     {"shift", VK_SHIFT},
    {"ctrl", VK_CONTROL},  {"control", VK_CONTROL}, {"alt", VK_MENU},     {"pause", VK_PAUSE},
    {"capslock", VK_CAPITAL}, {"numlock", VK_NUMLOCK}, {"multiply", VK_MULTIPLY},
    {"add", VK_ADD},       {"subtract", VK_SUBTRACT}, {"decimal", VK_DECIMAL},
    {"divide", VK_DIVIDE},
};

// The punctuation keys of a US keyboard: the plain and the shifted character.
struct PunctuationKey {
    int vk;
    char plain;
    char shifted;
};

const PunctuationKey kPunctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

// The index is the digit whose key gives the character with shift: ')' stands at 0, '!' at 1.
const char kShiftedDigits[] = ")!@#$%^&*(";

std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The virtual key of one name; 0 when unknown.
int KeyOfName(const std::string& name)
{
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        // For letters and digits the virtual key code equals the upper-case ASCII code.
        if (std::isalnum(c))
            return std::toupper(c);
        // A shifted character such as "!" is no key name; a script writes "shift+1" instead.
        for (const PunctuationKey& p : kPunctuation)
            if (p.plain == name[0])
                return p.vk;
        return 0;
    }
    // A lone "f" was taken as a letter above. "f12" gives VK_F1 + 11, while "f0" and "f13" are
    // unknown.
    if (name[0] == 'f' && name.size() <= 3 && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        return n >= 1 && n <= 12 ? VK_F1 + n - 1 : 0;
    }
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name)
            return k.vk;
    return 0;
}

}  // namespace

bool ParseKeyChord(const std::string& text, KeyChord* chord, std::string* error)
{
    *chord = KeyChord{};
    std::string rest = Lower(text);
    // Each pass takes one name off the front. "Ctrl+Shift+F1" sets ctrl, then shift, and the third
    // pass finds no further "+" and stores F1 in vk. A separator at the end, as in "ctrl+", leaves
    // an empty name, which fails as unknown.
    for (;;) {
        // A "+" right after a separator is the plus key itself ("ctrl++").
        size_t plus = rest.find('+', 1);
        std::string name = rest.substr(0, plus);
        // The plus character shares its key with "=", so it is looked up under that name and shift
        // is added below.
        int vk = name.empty() ? 0 : KeyOfName(name == "+" ? "=" : name);
        if (name == "+")
            chord->shift = true;
        if (vk == 0) {
            *error = "unknown key '" + name + "' in '" + text + "'";
            return false;
        }
        // The last name is the key itself, even when it is a modifier: "ctrl+alt" gives ctrl held
        // and VK_MENU in vk.
        if (plus == std::string::npos) {
            chord->vk = vk;
            return true;
        }
        if (vk == VK_SHIFT)
            chord->shift = true;
        else if (vk == VK_CONTROL)
            chord->ctrl = true;
        else if (vk == VK_MENU)
            chord->alt = true;
        else {
            *error = "'" + name + "' is not a modifier in '" + text + "'";
            return false;
        }
        rest = rest.substr(plus + 1);
    }
}

bool KeyForCharacter(unsigned char ch, KeyChord* chord)
{
    *chord = KeyChord{};
    if (std::isalpha(ch)) {
        chord->vk = std::toupper(ch);
        chord->shift = std::isupper(ch) != 0;
        return true;
    }
    if (std::isdigit(ch)) {
        chord->vk = ch;
        return true;
    }
    // The bound of 10 keeps the string's closing zero out of the search, as it would match a ch of
    // 0.
    for (int d = 0; d < 10; ++d)
        if (kShiftedDigits[d] == static_cast<char>(ch)) {
            chord->vk = '0' + d;
            chord->shift = true;
            return true;
        }
    for (const PunctuationKey& p : kPunctuation)
        if (p.plain == static_cast<char>(ch) || p.shifted == static_cast<char>(ch)) {
            chord->vk = p.vk;
            chord->shift = p.shifted == static_cast<char>(ch);
            return true;
        }
    switch (ch) {
    case ' ': chord->vk = VK_SPACE; return true;
    case '\t': chord->vk = VK_TAB; return true;
    case '\r':
    case '\n': chord->vk = VK_RETURN; return true;
    case 8: chord->vk = VK_BACK; return true;
    case 27: chord->vk = VK_ESCAPE; return true;
    default: return false;
    }
}
