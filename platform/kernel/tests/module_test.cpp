// The module loader: LoadLibrary, GetProcAddress, FreeLibrary and the
// module queries, with the test modules QVTEST, QVREFUSE and QVLINKED.
#include "platform.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>
#include <strings.h>
#include <string>
#include <unistd.h>
#include <vector>

// Resolved by the linker, so QVLINKED is already present when the program starts, without a
// LoadLibrary call.
extern "C" int QvLinkedPing();

namespace {

// Global because RecordWep is handed to the module as a bare function pointer, with no room for a
// context. A test clears it before use.
std::vector<int> g_wepCalls;

void RecordWep(int parameter)
{
    g_wepCalls.push_back(parameter);
}

// Calls an export through its real signature. Result is given by the caller and Args are deduced
// from the arguments, so Call<LONG>(proc) calls a LONG (*)(). Nothing checks that this matches the
// function behind the pointer; the caller has to get it right. The step through void (*)() keeps
// the compiler from warning about the cast.
template <typename Result, typename... Args>
Result Call(FARPROC proc, Args... args)
{
    return reinterpret_cast<Result (*)(Args...)>(reinterpret_cast<void (*)()>(proc))(args...);
}

// The length is compared first, as the pointer arithmetic would otherwise start before the text.
bool EndsWithIgnoringCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

std::string FileNameOf(HINSTANCE module)
{
    char name[300];
    int length = GetModuleFileName(module, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

// readlink writes no terminator, so the string is built from the returned length; a failure, -1,
// gives an empty string.
std::string ExecutableFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe(path, length > 0 ? static_cast<size_t>(length) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// A folder that lasts as long as the object. The destructor removes it with its contents, also
// when a failed ASSERT leaves the test early.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a literal.
        char pattern[] = "/tmp/qvmodule-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TemporaryFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Only the faults are put back here. Use counts last as long as the process, so each test must
// balance its own LoadLibrary calls.
class ModuleTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformFaultClearAll(); }
};

TEST_F(ModuleTest, LoadsByNameInAnyCaseAndFindsExportsByNameAndOrdinal)
{
    HINSTANCE module = LoadLibrary("qvtest");
    // Results below 32 are error numbers and not handles.
    ASSERT_GE(module, 32);
    EXPECT_EQ(GetModuleHandle("QvTest"), module);
    EXPECT_EQ(GetModuleHandle("qvtest.dll"), module);
    FARPROC byName = GetProcAddress(module, "ANSWER");
    ASSERT_NE(byName, nullptr);
    // A small integer in place of the name asks for an export by ordinal; ordinal 5 and the name
    // "Answer" lead to the same address.
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(5)), byName);
    EXPECT_EQ(Call<LONG>(byName), 42);
    EXPECT_EQ(Call<LONG>(GetProcAddress(module, "libmainhandle")), module);
    EXPECT_TRUE(EndsWithIgnoringCase(FileNameOf(module), "QVTEST.DLL")) << FileNameOf(module);
    FreeLibrary(module);
}

TEST_F(ModuleTest, CountsUsesAndCallsWepAtTheLastFree)
{
    HINSTANCE first = LoadLibrary("QVTEST.DLL");
    HINSTANCE second = LoadLibrary("QVTEST.DLL");
    ASSERT_GE(first, 32);
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetModuleUsage(first), 2);
    // Two loads raise the use count to 2, but LibMain has run just once.
    EXPECT_EQ(Call<LONG>(GetProcAddress(first, "LibMainCalls")), 1);
    g_wepCalls.clear();
    Call<void>(GetProcAddress(first, "SetWepHook"), &RecordWep);

    FreeLibrary(first);
    EXPECT_TRUE(g_wepCalls.empty());
    EXPECT_EQ(GetModuleUsage(first), 1);
    FreeLibrary(first);
    // One call in total, with parameter 0, and only at the free that takes the count from 1 to 0.
    // From then on the old handle gives the failure values.
    EXPECT_EQ(g_wepCalls, std::vector<int>{0});
    EXPECT_EQ(GetModuleHandle("QVTEST"), 0);
    EXPECT_EQ(GetModuleUsage(first), 0);
    EXPECT_EQ(GetProcAddress(first, "Answer"), nullptr);
    FreeLibrary(first);  // once too often: nothing happens
}

TEST_F(ModuleTest, FailedLoadsGiveTheClassicErrorNumbers)
{
    TemporaryFolder folder;
    // Kept in a variable because the table below stores its c_str() pointer.
    std::string junk = folder.Path() + "/JUNK.DLL";
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // LoadLibrary reads the file.
    std::ofstream(junk) << "not a shared object";
    struct Case {
        const char* name;
        HINSTANCE error;
    };
    // In the Windows numbering 2 is file not found, 11 an invalid program file and 20 an invalid
    // library. QVREFUSE must leave no module behind, as the last check shows.
    const Case cases[] = {
        {"NOSUCH.DLL", 2}, {"", 2}, {junk.c_str(), 11}, {"QVREFUSE", 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadLibrary(c.name), c.error) << c.name;
    EXPECT_EQ(LoadLibrary(nullptr), 2);
    EXPECT_EQ(GetModuleHandle("QVREFUSE"), 0);
}

TEST_F(ModuleTest, MissingEntriesAndBadHandlesGiveNothing)
{
    HINSTANCE module = LoadLibrary("QVTEST");
    ASSERT_GE(module, 32);
    EXPECT_EQ(GetProcAddress(module, "Nope"), nullptr);
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(99)), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    FreeLibrary(module);

    // A number no load in this test returned. The queries give 0 or null for it, and FreeLibrary
    // must let it pass quietly.
    const HINSTANCE bad = 0x0FFE;
    char name[16] = "unchanged";
    EXPECT_EQ(GetProcAddress(bad, "Answer"), nullptr);
    EXPECT_EQ(GetModuleUsage(bad), 0);
    EXPECT_EQ(GetModuleFileName(bad, name, sizeof name), 0);
    EXPECT_EQ(GetModuleHandle(nullptr), 0);
    EXPECT_EQ(GetModuleHandle("NOSUCH"), 0);
    FreeLibrary(bad);
}

TEST_F(ModuleTest, FaultInjectionFailsLoadsAndLookups)
{
    PlatformFaultArm(FAULT_LOADLIBRARY, 0, 1);
    // 8 is the Windows number for out of memory. The fault covers one call, so the same load then
    // succeeds.
    EXPECT_EQ(LoadLibrary("QVTEST"), 8);
    HINSTANCE module = LoadLibrary("QVTEST");
    ASSERT_GE(module, 32);

    // Let one lookup pass, then fail one: the middle of the three returns null although the export
    // exists.
    PlatformFaultArm(FAULT_GETPROCADDRESS, 1, 1);
    EXPECT_NE(GetProcAddress(module, "Answer"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "Answer"), nullptr);
    EXPECT_NE(GetProcAddress(module, "Answer"), nullptr);
    FreeLibrary(module);
}

TEST_F(ModuleTest, FindsModulesOnThePathAndByDosPath)
{
    TemporaryFolder folder;
    // The copy gets a name that does not exist beside the program, so the loader has to find it
    // through PATH.
    std::ifstream in(ExecutableFolder() + "/QVTEST.DLL", std::ios::binary);
    std::ofstream(folder.Path() + "/pathmod.dll", std::ios::binary) << in.rdbuf();
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", folder.Path().c_str(), 1);
    HINSTANCE module = LoadLibrary("PATHMOD");
    // PATH is restored before the ASSERT, which would leave the test early and pass the changed
    // value on to later tests.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_GE(module, 32);
    std::string dosName = FileNameOf(module);
    EXPECT_TRUE(EndsWithIgnoringCase(dosName, "\\PATHMOD.DLL")) << dosName;

    // The DOS name GetModuleFileName reports loads the same module again.
    EXPECT_EQ(LoadLibrary(dosName.c_str()), module);
    // Loading by the reported DOS name found the same module and raised its count, hence two
    // frees.
    EXPECT_EQ(GetModuleUsage(module), 2);
    FreeLibrary(module);
    FreeLibrary(module);
}

TEST_F(ModuleTest, KnowsTheProgramAndTheModulesItLinks)
{
    EXPECT_EQ(QvLinkedPing(), 7);
    HINSTANCE linked = GetModuleHandle("QVLINKED");
    ASSERT_NE(linked, 0);
    // Ordinal 3 is LibMainCalls: a linked module has had its LibMain run once too.
    EXPECT_EQ(Call<LONG>(GetProcAddress(linked, MAKEINTRESOURCE(3))), 1);
    EXPECT_EQ(LoadLibrary("QVLINKED.DLL"), linked);
    FreeLibrary(linked);
    // One free more than there were loads. The link itself holds a use that FreeLibrary cannot
    // take away, so the count stays at 1 and the handle remains valid.
    FreeLibrary(linked);
    EXPECT_EQ(GetModuleHandle("QVLINKED"), linked);
    EXPECT_EQ(GetModuleUsage(linked), 1);

    HINSTANCE program = PlatformProgramInstance();
    EXPECT_GE(program, 32);
    EXPECT_EQ(GetModuleHandle("MODULE_TESTS"), program);
    // A handle may stand in place of the name and is returned as it is.
    EXPECT_EQ(GetModuleHandle(MAKEINTRESOURCE(program)), program);
    EXPECT_TRUE(EndsWithIgnoringCase(FileNameOf(program), "\\MODULE_TESTS")) << FileNameOf(program);
}

// QVUSER links QVDEP: loading it enters QVDEP with its LibMain run once,
// and QVDEP stays usable once QVUSER is gone.
TEST_F(ModuleTest, ModulesLinkedByALoadedModuleStayLoaded)
{
    HINSTANCE user = LoadLibrary("QVUSER");
    ASSERT_GE(user, 32);
    HINSTANCE dep = GetModuleHandle("QVDEP");
    ASSERT_NE(dep, 0);
    EXPECT_NE(dep, user);
    FreeLibrary(user);
    EXPECT_EQ(GetModuleHandle("QVUSER"), 0);
    EXPECT_EQ(GetModuleHandle("QVDEP"), dep);
    FARPROC calls = GetProcAddress(dep, MAKEINTRESOURCE(3));
    ASSERT_NE(calls, nullptr);
    // Still 1 after QVUSER has gone: QVDEP was neither unloaded nor started again.
    EXPECT_EQ(Call<LONG>(calls), 1);
}

TEST_F(ModuleTest, AModuleReadsItsOwnResources)
{
    HINSTANCE module = LoadLibrary("QVTEST");
    ASSERT_GE(module, 32);
    char text[32];
    EXPECT_EQ(LoadString(module, 1, text, sizeof text), 15);
    EXPECT_STREQ(text, "from the module");
    // The same id asked of the program gives 0, so strings are looked up in the given module
    // alone.
    EXPECT_EQ(LoadString(PlatformProgramInstance(), 1, text, sizeof text), 0);
    FreeLibrary(module);
}

TEST_F(ModuleTest, GetModuleFileNameTruncates)
{
    char name[5];
    // Five bytes hold four characters and the terminator, and the result counts the characters
    // copied: 4, not the full length of the path.
    EXPECT_EQ(GetModuleFileName(PlatformProgramInstance(), name, sizeof name), 4);
    EXPECT_EQ(name[4], '\0');
    EXPECT_EQ(GetModuleFileName(PlatformProgramInstance(), name, 0), 0);
}

}  // namespace
