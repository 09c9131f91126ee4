// A registered client with its swap files in a folder of its own, and
// helpers that write and check a block's bytes.
#pragma once

#include "vnxlib.h"

#include "ems.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vnxtest {

const HINSTANCE kInstance = 0x0400;

// A new folder under the system's temporary folder, with its DOS form.
struct TempFolder {
    std::string host;
    std::string dos;

    TempFolder()
    {
        char pattern[] = "/tmp/vnxXXXXXX";
        host = mkdtemp(pattern);
        HostPathToDos(host.c_str(), dos);
    }
    ~TempFolder()
    {
        for (const std::string& name : Names())
            unlink((host + "/" + name).c_str());
        rmdir(host.c_str());
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(host.c_str())) {
            while (dirent* item = readdir(dir))
                if (item->d_name[0] != '.')
                    names.push_back(item->d_name);
            closedir(dir);
        }
        return names;
    }
    // Swap files: "~VME" names.
    std::vector<std::string> SwapFiles() const
    {
        std::vector<std::string> swaps;
        for (const std::string& name : Names())
            if (name.rfind("~VME", 0) == 0)
                swaps.push_back(name);
        return swaps;
    }
    // Bytes of the one swap file in the folder; -1 when there is not exactly one.
    long long SwapSize() const
    {
        std::vector<std::string> swaps = SwapFiles();
        struct stat info;
        if (swaps.size() != 1 || stat((host + "/" + swaps[0]).c_str(), &info) != 0)
            return -1;
        return info.st_size;
    }
};

inline void SetVnxlib(const char* key, const char* value) { WriteProfileString("vnxlib", key, value); }

inline BYTE PatternByte(DWORD offset, unsigned seed) { return BYTE((offset * 131u + seed * 7919u + (offset >> 8)) & 0xFF); }

inline void Fill(LPVOID bytes, DWORD size, unsigned seed)
{
    BYTE* p = static_cast<BYTE*>(bytes);
    for (DWORD i = 0; i < size; ++i)
        p[i] = PatternByte(i, seed);
}

// The first offset that differs from the pattern, or -1.
inline long FirstDifference(LPCVOID bytes, DWORD size, unsigned seed)
{
    const BYTE* p = static_cast<const BYTE*>(bytes);
    for (DWORD i = 0; i < size; ++i)
        if (p[i] != PatternByte(i, seed))
            return long(i);
    return -1;
}

// Settings and faults back to their defaults, and no vnxlib section.
inline void ResetPlatform()
{
    PlatformFaultClearAll();
    for (const char* key : {"WindowsVersion", "WinFlags", "Ems", "EmsSizeKB", "EmsVersion", "Drives"})
        PlatformSettingOverride(key, nullptr);
    EmsReinitialize();
    WriteProfileString("vnxlib", nullptr, nullptr);
}

class VnxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPlatform();
        SetVnxlib("dwtemp", folder.dos.c_str());
    }
    void TearDown() override
    {
        for (int c : clients)
            VNXVIRTUALEXIT(c);
        ResetPlatform();
    }
    // Registers a client; fails the test when it cannot.
    int Register(HINSTANCE instance = kInstance)
    {
        int c = VNXVIRTUALINIT(instance);
        if (c >= 0)
            clients.push_back(c);
        return c;
    }
    void Exit(int c)
    {
        VNXVIRTUALEXIT(c);
        for (size_t i = 0; i < clients.size(); ++i)
            if (clients[i] == c)
                clients.erase(clients.begin() + long(i));
    }
    // A block written with its pattern, dirty and unlocked.
    HANDLE Written(int c, DWORD size, unsigned seed, WORD flags = 0)
    {
        HANDLE h = VNXVIRTUALALLOC(c, flags, size);
        if (!h)
            return 0;
        LPVOID bytes = VNXVIRTUALLOCK(c, h);
        if (!bytes)
            return 0;
        Fill(bytes, size, seed);
        VNXVIRTUALDIRTY(c, h, 1);
        VNXVIRTUALUNLOCK(c, h);
        return h;
    }
    // Locks the block, compares it with its pattern and unlocks it.
    ::testing::AssertionResult ReadsBack(int c, HANDLE h, DWORD size, unsigned seed)
    {
        LPVOID bytes = VNXVIRTUALLOCK(c, h);
        if (!bytes)
            return ::testing::AssertionFailure() << "block " << h << " cannot be locked";
        long at = FirstDifference(bytes, size, seed);
        VNXVIRTUALUNLOCK(c, h);
        if (at >= 0)
            return ::testing::AssertionFailure() << "block " << h << " differs at byte " << at;
        return ::testing::AssertionSuccess();
    }
    // True when the block's memory is global memory that is not discarded.
    static bool Resident(LPCVOID bytes) { return GlobalPtrHandle(bytes) != 0; }

    TempFolder folder;
    std::vector<int> clients;
};

}  // namespace vnxtest
