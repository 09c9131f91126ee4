// A scratch folder mapped as drive D: and made the current directory, with
// a configuration folder (the Windows directory) of its own inside it, so
// that tests run side by side never share files; every fault is switched
// off again afterwards.
#pragma once

#include "dos.h"
#include "kernel_file.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvfilesXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        const char* config = std::getenv("QV_CONFIG_DIR");
        oldConfig_ = config ? config : "";
        setenv("QV_CONFIG_DIR", Host("Config").c_str(), 1);
        PlatformSettingOverride("Drives", ("D=" + root_).c_str());
        ASSERT_EQ(DosSetDrive(3), 26);
        ASSERT_EQ(DosChangeDir("D:\\"), 0);
    }

    void TearDown() override
    {
        PlatformSettingOverride("Drives", nullptr);
        PlatformFaultClearAll();
        setenv("QV_CONFIG_DIR", oldConfig_.c_str(), 1);
        std::filesystem::remove_all(root_);
    }

    std::string Host(const std::string& relative) const { return root_ + "/" + relative; }

    void MakeFile(const std::string& relative, const std::string& content = "") const
    {
        std::filesystem::path path = Host(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(Host(relative)); }

    std::string ReadHost(const std::string& relative) const
    {
        std::ifstream file(Host(relative), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool HostExists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

    std::string root_;
    std::string oldConfig_;
};
