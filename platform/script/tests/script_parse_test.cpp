// Reading script lines: every step's arguments, comments, quotes, and the
// messages for lines that are wrong.
#include "../script_parse.h"

#include <gtest/gtest.h>

namespace {

ScriptStep Parse(const std::string& line)
{
    ScriptStep step;
    step.line = 7;
    ScriptParseError error;
    EXPECT_TRUE(ParseScriptLine(line, &step, &error)) << line << ": " << error.why;
    return step;
}

std::string ErrorOf(const std::string& line)
{
    ScriptStep step;
    step.line = 7;
    ScriptParseError error;
    EXPECT_FALSE(ParseScriptLine(line, &step, &error)) << line;
    EXPECT_EQ(error.line, 7) << line;
    return error.why;
}

TEST(ScriptParse, SkipsBlankAndCommentLines)
{
    // For these lines false means that there is nothing to do. The empty why is what tells them
    // apart from a wrong line, which returns false as well.
    for (const char* line : {"", "   ", "# a comment", "   #indented comment", "\t"}) {
        ScriptStep step;
        ScriptParseError error;
        EXPECT_FALSE(ParseScriptLine(line, &step, &error)) << line;
        EXPECT_TRUE(error.why.empty()) << line;
    }
}

struct TextCase {
    const char* line;
    StepKind kind;
    int id;
    const char* text;
    // This is -1 when the line gives no item number, because 0 is a real one, as in dblclick 105
    // #0.
    int item;
};

TEST(ScriptParse, TextArguments)
{
    // Quotes keep outer blanks and take the special meaning from #: select 105 #3 gives item 3 and
    // no text, while the quoted form gives the text #3. After type, a # set off by blanks starts a
    // comment, but one inside a word, as in a#b, does not. IDs may be hexadecimal, 0x65 being 101,
    // yet a leading zero does not mean octal, so 0102 is 102. For answer the id is the button's
    // code, 6 for yes and 3 for abort.
    const TextCase cases[] = {
        {"type Hello, world", StepKind::Type, 0, "Hello, world", -1},
        {"type   spaced  out  ", StepKind::Type, 0, "spaced  out", -1},
        {"type \"  kept blanks \"", StepKind::Type, 0, "  kept blanks ", -1},
        {"type \"say \\\"hi\\\"\"", StepKind::Type, 0, "say \"hi\"", -1},
        {"type a#b", StepKind::Type, 0, "a#b", -1},
        {"type caf\xC3\xA9", StepKind::Type, 0, "caf\xE9", -1},    // UTF-8, decoded
        {"type caf\xE9", StepKind::Type, 0, "caf\xE9", -1},         // already 8-bit
        {"type one # a trailing comment", StepKind::Type, 0, "one", -1},
        {"type \"x # y\"", StepKind::Type, 0, "x # y", -1},
        {"set 101 new name", StepKind::Set, 101, "new name", -1},
        {"set 101 \"\"", StepKind::Set, 101, "", -1},
        {"set 0x65", StepKind::Set, 101, "", -1},
        {"select 105 Second item", StepKind::Select, 105, "Second item", -1},
        {"select 105 #3", StepKind::Select, 105, "", 3},
        {"select 105 \"#3\"", StepKind::Select, 105, "#3", -1},
        {"dblclick 105 #0", StepKind::DoubleClick, 105, "", 0},
        {"dblclick 116", StepKind::DoubleClick, 116, "", -1},
        {"expect Save changes?", StepKind::Expect, 0, "Save changes?", -1},
        {"expect-title QV Demo - Untitled", StepKind::ExpectTitle, 0, "QV Demo - Untitled", -1},
        {"expect-menu 0x66 C&lear", StepKind::ExpectMenu, 102, "C&lear", -1},
        {"snapshot out/demo.png", StepKind::Snapshot, 0, "out/demo.png", -1},
        {"answer yes", StepKind::Answer, 6, "yes", -1},
        {"answer abort", StepKind::Answer, 3, "abort", -1},
        {"click 2", StepKind::Click, 2, "", -1},
        {"menu 102", StepKind::Menu, 102, "", -1},
        {"menu 0102", StepKind::Menu, 102, "", -1},
    };
    for (const TextCase& c : cases) {
        ScriptStep s = Parse(c.line);
        EXPECT_EQ(s.kind, c.kind) << c.line;
        EXPECT_EQ(s.id, c.id) << c.line;
        EXPECT_EQ(s.text, c.text) << c.line;
        EXPECT_EQ(s.item, c.item) << c.line;
        EXPECT_EQ(s.line, 7) << c.line;
    }
}

TEST(ScriptParse, PointerSteps)
{
    ScriptStep m = Parse("mouse dblclick 10 -20 right shift ctrl");
    EXPECT_EQ(m.kind, StepKind::Mouse);
    EXPECT_EQ(m.action, MouseAction::DoubleClick);
    EXPECT_EQ(m.x1, 10);
    EXPECT_EQ(m.y1, -20);
    EXPECT_TRUE(m.right && m.shift && m.ctrl);

    ScriptStep p = Parse("paint click 3 4");
    EXPECT_EQ(p.kind, StepKind::Paint);
    EXPECT_EQ(p.action, MouseAction::Click);
    EXPECT_FALSE(p.right || p.shift || p.ctrl);

    ScriptStep d = Parse("drag 1 2 30 40 5 shift");
    EXPECT_EQ(d.kind, StepKind::Drag);
    EXPECT_EQ(d.action, MouseAction::Drag);
    // One sum checks the four coordinates: 1 + 2 + 30 + 40 = 73.
    EXPECT_EQ(d.x1 + d.y1 + d.x2 + d.y2, 73);
    EXPECT_EQ(d.moves, 5);
    EXPECT_TRUE(d.shift);

    ScriptStep pd = Parse("paint drag 0 0 9 9 right");
    EXPECT_EQ(pd.kind, StepKind::PaintDrag);
    // With no count on the line a drag makes 10 moves, and the button name that follows the
    // coordinates must not be read as a bad count.
    EXPECT_EQ(pd.moves, 10);
    EXPECT_TRUE(pd.right);
    EXPECT_EQ(Parse("mouse drag 0 0 9 9").kind, StepKind::Drag);
}

TEST(ScriptParse, KeysAndWaits)
{
    ScriptStep k = Parse("key ctrl+s shift+insert f1 return alt+f");
    // This has to stop the test on failure, since keys[4] below would be read past the end of a
    // shorter vector.
    ASSERT_EQ(k.keys.size(), 5u);
    EXPECT_TRUE(k.keys[0].ctrl);
    EXPECT_EQ(k.keys[0].vk, 'S');
    EXPECT_TRUE(k.keys[4].alt);
    EXPECT_EQ(Parse("wait").ms, 0);
    EXPECT_EQ(Parse("wait 250").ms, 250);
    EXPECT_EQ(Parse("quit").kind, StepKind::Quit);
}

TEST(ScriptParse, WrongLinesSayWhy)
{
    // The second string need only occur somewhere in the message. The ID 70000 is a number and
    // still refused for its size, s+ctrl fails because modifiers come first, and the bytes of
    // U+20AC are good UTF-8 for a character that the 8-bit text cannot hold.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"menu", "missing ID"},
        {"menu file", "bad ID 'file'"},
        {"menu 70000", "bad ID '70000'"},
        {"menu 1 2", "unexpected '2'"},
        {"type", "missing TEXT"},
        {"type \"open", "unterminated quote"},
        {"mouse", "missing action"},
        {"mouse press 1 2", "unknown action 'press'"},
        {"mouse click 1", "missing Y"},
        {"mouse click 1 2 middle", "unexpected 'middle'"},
        {"drag 1 2 3", "missing Y2"},
        {"drag 1 2 3 4 0", "bad STEPS '0'"},
        {"key", "missing KEYS"},
        {"key ctrl+banana", "unknown key 'banana'"},
        {"key s+ctrl", "'s' is not a modifier"},
        {"select 105", "missing item"},
        {"select 105 #x", "bad item number '#x'"},
        {"answer maybe", "unknown answer 'maybe'"},
        {"wait soon", "bad MS 'soon'"},
        {"snapshot", "missing FILE"},
        {"quit now", "unexpected 'now'"},
        {"type \xE2\x82\xAC", "character U+20AC has no code"},
        {"expect-title", "missing TEXT"},
        {"expect-menu 100", "missing TEXT"},
        {"expect-menu File", "bad ID 'File'"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf(c.first).find(c.second), std::string::npos) << c.first << " -> " << ErrorOf(c.first);
}

TEST(ScriptParse, WholeScriptKeepsLineNumbers)
{
    std::vector<ScriptStep> steps;
    ScriptParseError error;
    ASSERT_TRUE(ParseScript("# demo\nmenu 100\n\n  type hi\r\nquit\n", &steps, &error));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].text, "hi");
    EXPECT_EQ(steps[2].line, 5);

    steps.clear();
    EXPECT_FALSE(ParseScript("menu 100\nwait\nclick\n", &steps, &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.why, "missing ID");
}

}  // namespace
