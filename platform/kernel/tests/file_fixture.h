// A scratch folder mapped as drive D: and made the current directory, and
// a configuration folder (the Windows directory) of the test's own, so that
// tests run side by side never share files; every fault is switched off
// again afterwards.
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
        base_ = pattern;
        root_ = base_ + "/Drive";
        config_ = base_ + "/Config";
        std::filesystem::create_directories(root_);
        const char* config = std::getenv("QV_CONFIG_DIR");
        oldConfig_ = config ? config : "";
        setenv("QV_CONFIG_DIR", config_.c_str(), 1);
        PlatformSettingOverride("Drives", ("D=" + root_).c_str());
        ASSERT_EQ(DosSetDrive(3), 26);
        ASSERT_EQ(DosChangeDir("D:\\"), 0);
    }

    void TearDown() override
    {
        PlatformSettingOverride("Drives", nullptr);
        PlatformFaultClearAll();
        setenv("QV_CONFIG_DIR", oldConfig_.c_str(), 1);
        std::filesystem::remove_all(base_);
    }

    std::string Host(const std::string& relative) const { return root_ + "/" + relative; }

    void MakeFile(const std::string& relative, const std::string& content = "") const
    {
        std::filesystem::path path = Host(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(Host(relative)); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string ReadHost(const std::string& relative) const { return ReadFile(Host(relative)); }

    bool HostExists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

    std::string base_;    // holds the drive and the configuration folder
    std::string root_;    // the root of D:
    std::string config_;  // the configuration folder: WIN.INI, the Windows directory
    std::string oldConfig_;
};
