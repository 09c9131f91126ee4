#include "scanner_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// A return message that answers no scan of ours must neither open nor
// delete anything, whatever file bears the fallback name.
TEST(ScannerReturnMessage, IgnoredWhileNoScanIsUnderWay)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("scanner-link-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    std::ofstream(folder / "Untitled.pcx") << "a user's file";
    std::ofstream(folder / "Untitled.TIF") << "another";

    for (WPARAM wParam : {0, 1})
        EXPECT_EQ(ScannerReturnMessage(0, wParam, 1), 1);

    EXPECT_TRUE(fs::exists(folder / "Untitled.pcx"));
    EXPECT_TRUE(fs::exists(folder / "Untitled.TIF"));
    fs::current_path(before);
    fs::remove_all(folder);
}

}  // namespace
