// The main program of every unit-test program. CTest runs each test case as a
// process of its own, many side by side; each process gets folders of its own
// for the configuration (WIN.INI, PLATFORM.INI), the instance registry, the
// desktop and temporary files, so that cases never see each other's files.
// Processes a case starts inherit them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

std::string MakeScratchFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qvtest-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return "";
    for (const char* sub : {"/config", "/instances", "/desktop", "/tmp"})
        mkdir((pattern + sub).c_str(), 0700);
    setenv("QV_CONFIG_DIR", (pattern + "/config").c_str(), 1);
    setenv("QV_INSTANCEREGISTRY", (pattern + "/instances").c_str(), 1);
    setenv("QV_DESKTOP", (pattern + "/desktop").c_str(), 1);
    setenv("TMPDIR", (pattern + "/tmp").c_str(), 1);
    unsetenv("TEMP");
    return pattern;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string scratch = MakeScratchFolder();
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (!scratch.empty())
        nftw(scratch.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return status;
}
