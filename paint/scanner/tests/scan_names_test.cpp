/*
 * Checks the hand-off texts with plain strings, so no file, window or scanning application is
 * needed. ScanFileName is run with lambdas in place of the disk: one looks names up in a set, the
 * other calls every name taken. The command tail is compared character for character and then
 * pushed to its length limit. The entry cases cover both separators and a part missing on either
 * side.
 */
#include "scan_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct NameCase {
    const char* directory;
    std::set<std::string> existing;
    const char* expected;
};

TEST(ScannerScanFileName, ClosesTheFolderAndSkipsNamesInUse)
{
    const NameCase cases[] = {
        {"C:\\PICS", {}, "C:\\PICS\\Untitled.TIF"},
        {"C:\\", {}, "C:\\Untitled.TIF"},
        {"C:\\PICS", {"C:\\PICS\\Untitled.TIF"}, "C:\\PICS\\Untitled1.TIF"},
        {"C:\\PICS", {"C:\\PICS\\Untitled.TIF", "C:\\PICS\\Untitled1.TIF"}, "C:\\PICS\\Untitled2.TIF"},
    };
    for (const NameCase& c : cases) {
        auto exists = [&](const std::string& name) { return c.existing.count(name) > 0; };
        EXPECT_EQ(ScanFileName(c.directory, "Untitled", exists), c.expected) << c.directory;
    }
}

TEST(ScannerScanFileName, EmptyWhenEveryNameIsTaken)
{
    EXPECT_EQ(ScanFileName("C:\\", "Untitled", [](const std::string&) { return true; }), "");
}

TEST(ScannerScanCommandTail, GivesTheHandOffLineUpToTheDosLimit)
{
    std::string tail;
    ASSERT_TRUE(ScanCommandTail("C:\\PICS\\Untitled.TIF", "KXArtMainWindow", "QV Scanner", tail));
    EXPECT_EQ(tail, "C:\\PICS\\Untitled.TIF /CKXArtMainWindow /FTIFF 5.0 /MQV Scanner");

    // The fixed part takes 42 characters, so a name of 84 brings the tail to exactly 126, the
    // longest accepted; one more "A" must fail.
    const std::string fixed = " /CKXArtMainWindow /FTIFF 5.0 /MQV Scanner";
    const std::string longest(kScanTailLimit - fixed.size(), 'A');
    EXPECT_TRUE(ScanCommandTail(longest, "KXArtMainWindow", "QV Scanner", tail));
    EXPECT_EQ(tail.size(), kScanTailLimit);
    // A refused tail must leave the caller's string untouched, so a known value is put in first.
    tail = "kept";
    EXPECT_FALSE(ScanCommandTail(longest + "A", "KXArtMainWindow", "QV Scanner", tail));
    EXPECT_EQ(tail, "kept");
}

TEST(ScannerSplitScannerEntry, TakesProgramAndClass)
{
    const struct {
        const char* entry;
        const char* program;
        const char* windowClass;
    } cases[] = {
        {"C:\\SCAN\\CAPTURO.EXE,CapturoMain", "C:\\SCAN\\CAPTURO.EXE", "CapturoMain"},
        {"CAPTURO.EXE; CapturoMain ", "CAPTURO.EXE", "CapturoMain"},
        {"CAPTURO.EXE", "CAPTURO.EXE", ""},
        {"", "", ""},
        {",CapturoMain", "", "CapturoMain"},
    };
    for (const auto& c : cases) {
        const ScannerEntry entry = SplitScannerEntry(c.entry);
        EXPECT_EQ(entry.program, c.program) << c.entry;
        EXPECT_EQ(entry.windowClass, c.windowClass) << c.entry;
    }
}

}  // namespace
