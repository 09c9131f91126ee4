// Key names of scripts, and the keys that type characters.
#include "../script_keys.h"

#include "user_defs.h"

#include <gtest/gtest.h>

namespace {

// Checks that ParseKeyChord turns names such as ctrl+s into modifiers and a virtual key, and that
// KeyForCharacter finds the key and shift state for a character. The cases stand in tables, and
// the loops over them make a fresh KeyChord each time, so nothing carries over from one case to
// the next.
struct ChordCase {
    const char* text;
    bool shift, ctrl, alt;
    int vk;
};

TEST(ScriptKeys, ChordNames)
{
    // The flags cover the parts before the last one: alt alone is the key VK_MENU with its flag
    // off. In ctrl++ the second plus is the key itself, and as a shifted character it adds shift
    // to the chord.
    const ChordCase cases[] = {
        {"ctrl+s", false, true, false, 'S'},
        {"CTRL+S", false, true, false, 'S'},
        {"shift+insert", true, false, false, VK_INSERT},
        {"alt+f", false, false, true, 'F'},
        {"ctrl+shift+f12", true, true, false, VK_F12},
        {"f1", false, false, false, VK_F1},
        {"return", false, false, false, VK_RETURN},
        {"esc", false, false, false, VK_ESCAPE},
        {"pagedown", false, false, false, VK_NEXT},
        {"alt", false, false, false, VK_MENU},
        {"7", false, false, false, '7'},
        {"ctrl+-", false, true, false, 0xBD},
        {"ctrl++", true, true, false, 0xBB},
    };
    for (const ChordCase& c : cases) {
        KeyChord k;
        std::string why;
        ASSERT_TRUE(ParseKeyChord(c.text, &k, &why)) << c.text << ": " << why;
        EXPECT_EQ(k.shift, c.shift) << c.text;
        EXPECT_EQ(k.ctrl, c.ctrl) << c.text;
        EXPECT_EQ(k.alt, c.alt) << c.text;
        EXPECT_EQ(k.vk, c.vk) << c.text;
    }
}

TEST(ScriptKeys, WrongChords)
{
    // A failure must also leave a reason in why. The names f0 and f13 lie just outside the
    // function keys, ctrl+ lacks its key, and a+b has a plain key where a modifier belongs.
    for (const char* text : {"", "f13", "f0", "ctrl+", "hyper+s", "a+b", "ctrl+é"}) {
        KeyChord k;
        std::string why;
        EXPECT_FALSE(ParseKeyChord(text, &k, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

struct CharCase {
    unsigned char ch;
    bool shift;
    int vk;
};

TEST(ScriptKeys, CharactersOfAUsKeyboard)
{
    const CharCase cases[] = {
        {'a', false, 'A'}, {'Z', true, 'Z'}, {'5', false, '5'}, {'%', true, '5'},
        {')', true, '0'},  {' ', false, VK_SPACE}, {'-', false, 0xBD}, {'_', true, 0xBD},
        {'"', true, 0xDE}, {'\\', false, 0xDC}, {'\n', false, VK_RETURN}, {'\t', false, VK_TAB},
    };
    for (const CharCase& c : cases) {
        KeyChord k;
        ASSERT_TRUE(KeyForCharacter(c.ch, &k)) << c.ch;
        EXPECT_EQ(k.shift, c.shift) << c.ch;
        EXPECT_EQ(k.vk, c.vk) << c.ch;
        EXPECT_FALSE(k.ctrl || k.alt) << c.ch;
    }
    KeyChord k;
    EXPECT_FALSE(KeyForCharacter(0xE9, &k));  // no key of the layout makes it
    EXPECT_FALSE(KeyForCharacter(1, &k));
}

}  // namespace
