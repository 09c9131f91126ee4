// The resource compiler on small scripts: every fault stops it with the
// file and line, expressions and styles evaluate as in the classic tool,
// and qvrc itself fails a bad script without leaving an output.
#include "rc_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs resource scripts through the compiler at three depths: the preprocessor and parser called
// directly, the expression evaluators alone, and the qvrc program started through a shell. Tests
// that need files derive from this fixture, which makes a fresh temporary folder before a test and
// deletes it afterwards. Scripts go into that folder through Write, and CompileError turns a
// thrown RcError into text without the folder's changing name, so that messages can be compared
// whole. The evaluator tests need no files and define their symbols by hand.
class ScriptFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/qvrc-test-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = folder_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned. Writing a name again replaces its old content, which lets
        // one folder serve a whole table of scripts.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The error message of compiling `script`, or "" when it compiles.
    std::string CompileError(const std::string& script)
    {
        std::string path = Write("bad.rc", script);
        try {
            // Declared first because the preprocessor keeps a reference to it. With no include
            // folders given, ids.h is found beside the script.
            Symbols symbols;
            Preprocessor preprocessor({}, symbols);
            std::vector<Token> tokens = preprocessor.Run(path);
            std::vector<std::string> filesRead;
            ParseScript(tokens, path, symbols, preprocessor, filesRead);
        } catch (const RcError& error) {
            std::string message = error.what();
            // The folder's name differs from run to run, so it is cut off together with its slash.
            // A message that does not begin with the folder is returned whole.
            return message.compare(0, folder_.size() + 1, folder_ + "/") == 0 ? message.substr(folder_.size() + 1)
                                                                              : message;
        }
        return "";
    }

    std::string folder_;
};

TEST_F(ScriptFolder, FaultsStopTheCompileWithFileAndLine)
{
    Write("ids.h", "#define GOOD 1\n");
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {"\n\n1 WIDGET BEGIN END\n", "bad.rc:3: unknown resource type 'WIDGET'"},
        {"STRINGTABLE\nBEGIN\n  1 \"never closed\nEND\n", "bad.rc:3: string not closed"},
        {"1 MENU\nBEGIN\n  MENUITEM \"x\", NOSUCH\nEND\n", "bad.rc:3: undefined name NOSUCH"},
        {"STRINGTABLE BEGIN\n1 \"a\"\n1 \"b\"\nEND\n", "bad.rc:3: string 1 is defined twice"},
        {"STRINGTABLE BEGIN\n1 \"" + std::string(256, 'x') + "\"\nEND\n",
         "bad.rc:2: string 1 is longer than 255 characters"},
        {"1 MENU\nBEGIN\n  MENUITEM \"x\", 1\n", "bad.rc:3: unexpected end of the script"},
        {"#include \"missing.h\"\n", "bad.rc:1: cannot find missing.h"},
        {"#include \"ids.h\"\n1 MENU\nBEGIN\n  POPUP \"p\"\n  BEGIN\n  END\nEND\n", "bad.rc:4: a menu needs at least one item"},
        {"1 ACCELERATORS\nBEGIN\n  \"^1\", 5\nEND\n", "bad.rc:3: \"^\" needs a letter"},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 5, WIDE\nEND\n", "bad.rc:3: expected an accelerator option, found 'WIDE'"},
        {"#if 1\n1 RCDATA BEGIN 1 END\n", "bad.rc:1: #if without #endif"},
        {"#if 1\n#else\n#else\n#endif\n", "bad.rc:3: #else after #else"},
        {"#endif\n", "bad.rc:1: #endif without #if"},
        {"#frobnicate\n", "bad.rc:1: unknown directive #frobnicate"},
        {"1 BITMAP \"none.bmp\"\n", "bad.rc:1: cannot find bitmap file none.bmp"},
        {"1 BITMAP \"ids.h\"\n", "bad.rc:1: not a BMP file"},
        {"1 MENU BEGIN MENUITEM \"a\", 1 END\n1 MENU BEGIN MENUITEM \"b\", 2 END\n",
         "bad.rc:2: resource 1 of this type is defined twice"},
        {"1 DIALOG 0, 0, 70000, 10\nBEGIN\nEND\n", "bad.rc:1: coordinate 70000 is out of range"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", "bad.rc:3: expected ',', found '1'"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, 0, 0, 1, 1\nEND\n",
         "bad.rc:3: expected a control or END, found 'SLIDER'"},
        {"#define LOOP LOOP\n1 RCDATA BEGIN LOOP END\n", "bad.rc:1: LOOP is defined through itself"},
        {"#define F(x) x\n1 RCDATA BEGIN F END\n", "bad.rc:2: F takes arguments and cannot be used here"},
        {"1 RCDATA BEGIN 1 / 0 END\n", "bad.rc:1: division by zero"},
        {"1 RCDATA BEGIN 0x1FFFFFFFF END\n", "bad.rc:1: number too large: 0x1FFFFFFFF"},
        {"1 RCDATA BEGIN @ END\n", "bad.rc:1: unexpected character '@'"},
        {"#error stop here\n", "bad.rc:1: #error stop here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompileError(c.script), c.message) << c.script;
    // The counterpart of the missing.h case: windows.h is accepted though the folder holds no such
    // file. GOOD from ids.h then serves both as resource number and as data.
    EXPECT_EQ(CompileError("#include <windows.h>\n#include \"ids.h\"\nGOOD RCDATA BEGIN GOOD END\n"), "");
}

// Evaluates one line of text, with undefined names as errors. The AtEnd check catches an evaluator
// that stops early, whose value for the first part might happen to be right.
int64_t Evaluate(const std::string& text, const Symbols& symbols)
{
    std::vector<Token> tokens = LexLine(text, Location{"expr", 1});
    TokenCursor cursor(tokens, Location{"expr", 1});
    int64_t value = EvaluateExpression(cursor, symbols, UnknownNames::AreErrors).value;
    EXPECT_TRUE(cursor.AtEnd()) << text;
    return value;
}

TEST(RcExpressionTest, EvaluatesAsTheClassicTool)
{
    Symbols symbols;
    symbols.Define("BASE", DefineEntry{"200", Location{"ids.h", 1}, false});
    symbols.Define("NEXT", DefineEntry{"(BASE + 1)", Location{"ids.h", 2}, false});
    // Has no parentheses, unlike NEXT: SUM * 2 must give (200 + 1) * 2 = 402, where pasting the
    // text in would give 200 + 1 * 2 = 202.
    symbols.Define("SUM", DefineEntry{"BASE + 1", Location{"ids.h", 3}, false});
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {
        {"1 | 2 | 4", 7},
        {"NEXT", 201},
        {"SUM * 2", 402},  // a define counts as one value
        {"-1", -1},
        {"~0 & 0xFF", 0xFF},
        {"10 - 2 - 3", 5},
        {"2 + 3 * 4", 14},
        {"(2 + 3) * 4", 20},
        {"010", 10},  // leading zeros are decimal
        {"0x10L", 16},
        {"WS_CHILD | WS_VISIBLE", 0x50000000},
        {"VK_F12", 0x7B},
        {"1 << 4 | 1", 17},
        {"3 == 3 && 2 != 2", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.text, symbols), c.value) << c.text;
}

// Starts from the default bits, sets the named ones and clears those after NOT. In the third case
// the default 0x00010000 is WS_TABSTOP, which is removed, while WS_GROUP (0x00020000) and 4 are
// added, giving 0x00020004. In the last, + binds tighter than |, so 3 | 8 gives 11.
TEST(RcExpressionTest, StylesAddToAndTakeFromTheDefaults)
{
    Symbols symbols;
    const struct {
        const char* text;
        int64_t defaults;
        int64_t value;
    } cases[] = {
        {"WS_BORDER", 0x10000, 0x00810000},
        {"NOT WS_TABSTOP", 0x00010001, 0x1},
        {"WS_GROUP | NOT WS_TABSTOP | 4", 0x00010000, 0x00020004},
        {"1 + 2 | 8", 0, 11},
    };
    for (const auto& c : cases) {
        std::vector<Token> tokens = LexLine(c.text, Location{"style", 1});
        TokenCursor cursor(tokens, Location{"style", 1});
        EXPECT_EQ(EvaluateStyle(cursor, symbols, c.defaults), c.value) << c.text;
        EXPECT_TRUE(cursor.AtEnd()) << c.text;
    }
}

// Runs qvrc with a shell redirect; returns its exit status and output.
int RunQvrc(const std::string& arguments, std::string& output)
{
    // Error output is joined to standard output because popen reads just the latter. The shell
    // splits the arguments at blanks, so the paths in them must hold none.
    std::string command = std::string(QVRC_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[256];
    output.clear();
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    int status = pclose(pipe);
    // A tool ended by a signal gives -1, like a failed popen, so neither is taken for an exit
    // status of the tool.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

TEST_F(ScriptFolder, ToolFailsABadScriptWithoutAnOutput)
{
    std::string bad = Write("bad.rc", "STRINGTABLE\nBEGIN\n  1 2\nEND\n");
    std::string output;
    EXPECT_EQ(RunQvrc("-o " + folder_ + "/out.cpp " + bad, output), 1);
    EXPECT_EQ(output, bad + ":3: expected the string in quotes, found '2'\n");
    // No earlier step made this file, so its absence shows that the failed run left none behind.
    EXPECT_FALSE(Exists(folder_ + "/out.cpp"));

    std::string good = Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN ONE \"one\" END\n");
    Write("ids.h", "#define ONE 1\n");
    EXPECT_EQ(RunQvrc("-o " + folder_ + "/out.cpp --depfile " + folder_ + "/out.d " + good, output), 0) << output;
    std::ifstream source(folder_ + "/out.cpp");
    std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("QvResourceDirectory = {kEntries, 1}"), std::string::npos) << text;
    std::ifstream depfile(folder_ + "/out.d");
    std::string rule((std::istreambuf_iterator<char>(depfile)), std::istreambuf_iterator<char>());
    // The command line does not name ids.h, so finding it here shows that included files reach the
    // dependency list.
    EXPECT_NE(rule.find("/ids.h"), std::string::npos) << rule;

    EXPECT_EQ(RunQvrc("", output), 2) << "usage";
}

}  // namespace
