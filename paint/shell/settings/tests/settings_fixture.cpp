/*
 * Gives each settings test a known program state and an empty scratch folder, and clears both away
 * afterwards. Set-up resets the globals that settings read and write, starts virtual memory and
 * installs an idle hook that answers message boxes. The helpers move text between the host's files
 * and the held settings text by way of the real load and save calls, so a test can state both as
 * plain strings. Virtual memory must be running before any text is held, and the text must be
 * freed before it is shut down.
 */
#include "settings_fixture.h"

#include "kernel_file.h"
#include "platform.h"
#include "user_host.h"
#include "views.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

void SettingsTest::SetUp()
{
    PlatformFaultClearAll();
    UserResetState();
    Startup = StartupState{};
    Startup.instance = PlatformProgramInstance();
    Startup.displayCaps.bitsPixel = 8;
    Startup.displayCaps.planes = 1;
    Startup.displayCaps.colours = 256;
    snprintf(Startup.defaultSettingsFile, kPathSize, "Untitled.INI");
    ModeWordA = kLayoutScrollBars | kLayoutToolbox | kLayoutPalette | kLayoutMenu | kLayoutWidthBox |
                kLayoutCaptionBar | kContextHelp | kInfoLineHelp;
    ModeWordB = kInfoLineShown;
    ZoomInRate = 3;
    ZoomOutRate = 3;
    AlternateLayout = ScreenLayout{kLayoutMenu, FALSE};
    InitImageSlots();
    Settings = DefaultSettings();
    CurrentUnit = UNIT_PIXELS;
    RegisterSettingsLoaders(nullptr, nullptr);
    ASSERT_TRUE(VmInit(Startup.instance));
    // mkdtemp replaces the six X characters in this array, so it must be writable and cannot be a
    // pointer to a literal.
    char pattern[] = "/tmp/qvsettingsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(HostPathToDos(folder_.c_str(), dosFolder_));
    UserSetIdleHook(&SettingsTest::AnswerBoxes, this);
}

void SettingsTest::TearDown()
{
    UserSetIdleHook(nullptr, nullptr);
    // The held block belongs to virtual memory, so it has to go before VmExit.
    FreeSettingsText();
    VmExit();
    PlatformFaultClearAll();
    // rmdir removes empty folders alone, so whatever a test left behind is deleted first.
    for (const std::string& name : Files())
        unlink(HostName(name.c_str()).c_str());
    rmdir(folder_.c_str());
    UserResetState();
}

BOOL SettingsTest::AnswerBoxes(BOOL blocking, void* context)
{
    // The hook is a static function, so the fixture comes back through the context pointer given
    // in SetUp.
    auto* self = static_cast<SettingsTest*>(context);
    return AnswerWaitingBox(blocking, self->boxes_, [self](HWND) { return self->boxAnswer_; });
}

std::string SettingsTest::DosName(const char* name) const { return dosFolder_ + "\\" + name; }
std::string SettingsTest::HostName(const char* name) const { return folder_ + "/" + name; }

void SettingsTest::WriteFile(const char* name, const std::string& bytes) const
{
    std::ofstream(HostName(name), std::ios::binary) << bytes;
}

std::string SettingsTest::ReadFile(const char* name) const
{
    std::ifstream in(HostName(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> SettingsTest::Files() const
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder_.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order, and tests compare the result with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

void SettingsTest::Hold(const std::string& text)
{
    WriteFile("HELD.INI", text);
    // A failed assertion leaves this helper but not the calling test, which goes on with no text
    // held.
    ASSERT_TRUE(LoadSettingsText(DosName("HELD.INI").c_str()));
    // The file is removed once loaded so that Files() shows nothing the test did not make itself.
    unlink(HostName("HELD.INI").c_str());
}

std::string SettingsTest::Held()
{
    EXPECT_TRUE(SaveSettingsText(DosName("OUT.INI").c_str()));
    const std::string text = ReadFile("OUT.INI");
    unlink(HostName("OUT.INI").c_str());
    return text;
}
