/*
 * Checks how DOS file names are split, screened, joined and made absolute. SplitFileName fills a
 * FileNameParts, which MakeAbsoluteName later takes as input, so the absolute-name test asserts
 * each split before it goes on. The other tests use fixed input and results; the absolute names
 * build most of their expected text from the current directory at run time.
 */
#include "file_names.h"

#include "dos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
};

TEST(FileNames, SplitsIntoParts)
{
    // The drive keeps its colon, the directory its closing backslash and the extension its dot, so
    // the four parts put together give the path back. A dot before the last backslash starts no
    // extension: "A.B\PIC" has none.
    const SplitCase cases[] = {
        {"C:\\PICS\\PIC.PCX", "C:", "\\PICS\\", "PIC", ".PCX"},
        {"PIC", "", "", "PIC", ""},
        {"*.TIF", "", "", "*", ".TIF"},
        {"D:PIC.", "D:", "", "PIC", "."},
        {"A.B\\PIC", "", "A.B\\", "PIC", ""},
        {"SUB\\", "", "SUB\\", "", ""},
        {"LONGERNAMETHANTEN.EXTENSION", "", "", "LONGERNAMETHANTEN", ".EXTENSION"},
    };
    for (const SplitCase& c : cases) {
        FileNameParts parts;
        ASSERT_TRUE(SplitFileName(c.path, &parts)) << c.path;
        EXPECT_STREQ(parts.drive, c.drive) << c.path;
        EXPECT_STREQ(parts.directory, c.directory) << c.path;
        EXPECT_STREQ(parts.name, c.name) << c.path;
        EXPECT_STREQ(parts.extension, c.extension) << c.path;
    }
}

TEST(FileNames, LongPartsFitUpToTheLimit)
{
    // The directory is 132 characters long, 130 letters between two backslashes, and must come
    // back uncut.
    const std::string directory = "\\" + std::string(130, 'D') + "\\";
    const std::string name = std::string(8, 'N') + ".PCX";
    FileNameParts parts;
    ASSERT_TRUE(SplitFileName(("C:" + directory + name).c_str(), &parts));
    EXPECT_EQ(directory, parts.directory);
    EXPECT_FALSE(SplitFileName(std::string(200, 'X').c_str(), &parts));
    EXPECT_FALSE(SplitFileName(nullptr, &parts));
}

TEST(FileNames, AllowedCharacters)
{
    const char* allowed[] = {"PIC.PCX", "pic.pcx", "C:\\A.B\\~X$1", "*.TIF", "@#%&'()_-^`!{}?"};
    const char* refused[] = {"", "A B", "A;B", "A+B", "A,B", "A/B", "A<B", "A=B", "A>B", "A[B", "A]B",
                             "A|B", "A\"B", "\x7F", "\xE9T\xE9"};
    for (const char* text : allowed)
        EXPECT_TRUE(IsAllowedFileName(text)) << text;
    for (const char* text : refused)
        EXPECT_FALSE(IsAllowedFileName(text)) << text;
    EXPECT_FALSE(IsAllowedFileName(nullptr));
}

TEST(FileNames, JoinRefusesWhatDoesNotFit)
{
    // Seven characters and the closing NUL fill the eight bytes exactly; "ABCDEFGH" needs nine, so
    // the join fails and leaves an empty string. Null parts are skipped.
    char out[8];
    EXPECT_TRUE(JoinFileName(out, sizeof out, "AB", "CD", 0, "EFG"));
    EXPECT_STREQ(out, "ABCDEFG");
    EXPECT_FALSE(JoinFileName(out, sizeof out, "ABCD", "EFGH", 0, 0));
    EXPECT_STREQ(out, "");
}

TEST(FileNames, ExtensionsOfFormats)
{
    EXPECT_STREQ(ExtensionOfFormat(110), ".PCX");
    EXPECT_STREQ(ExtensionOfFormat(111), ".TIF");
    EXPECT_STREQ(ExtensionOfFormat(112), ".TIF");
    EXPECT_STREQ(ExtensionOfFormat(113), ".EPS");
    EXPECT_STREQ(ExtensionOfFormat(0), "");
}

// The current directory of drive C: in its DOS form, with a closing "\".
std::string CurrentDirectory()
{
    char directory[kFileNameLimit];
    EXPECT_TRUE(CurrentDirectoryOf("", directory, sizeof directory));
    return directory;
}

TEST(FileNames, AbsoluteNames)
{
    const std::string current = CurrentDirectory();
    // The shortest form is a root such as "C:\", and the first two characters are taken as the
    // drive below.
    ASSERT_GE(current.size(), 3u);
    EXPECT_EQ(current.back(), '\\');
    const std::string drive = current.substr(0, 2);
    struct { const char* typed; std::string expected; } cases[] = {
        {"PIC.PCX", current + "PIC.PCX"},
        {"SUB\\PIC.PCX", current + "SUB\\PIC.PCX"},
        {"\\TOP\\PIC.PCX", drive + "\\TOP\\PIC.PCX"},
        {"C:\\X\\PIC.PCX", "C:\\X\\PIC.PCX"},
    };
    for (const auto& c : cases) {
        FileNameParts parts;
        ASSERT_TRUE(SplitFileName(c.typed, &parts));
        char full[kFileNameLimit];
        ASSERT_TRUE(MakeAbsoluteName(parts, full, sizeof full)) << c.typed;
        EXPECT_EQ(c.expected, full) << c.typed;
    }
    // A name that passes the limit once the directory is in front.
    FileNameParts parts;
    // The 144 characters split without trouble; the directory, at least three characters, is what
    // pushes the name over.
    ASSERT_TRUE(SplitFileName((std::string(140, 'N') + ".PCX").c_str(), &parts));
    char full[kFileNameLimit];
    EXPECT_FALSE(MakeAbsoluteName(parts, full, sizeof full));
}

}  // namespace
