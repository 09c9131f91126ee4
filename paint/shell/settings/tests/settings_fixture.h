// A registered virtual-memory client, the program's state at its start
// values, a scratch folder for settings files, and message boxes answered
// as a test asks, for every settings test.
#pragma once

#include <gtest/gtest.h>

#include "globals.h"
#include "imagestore.h"
#include "settings.h"
#include "shell_test_support.h"

#include <string>
#include <vector>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // DOS and host names of a file in the scratch folder.
    std::string DosName(const char* name) const;
    std::string HostName(const char* name) const;
    void WriteFile(const char* name, const std::string& bytes) const;
    std::string ReadFile(const char* name) const;
    // The names in the scratch folder, sorted.
    std::vector<std::string> Files() const;

    // Loads text as the held settings text (through a file).
    void Hold(const std::string& text);
    // The held text, as SaveSettingsText writes it.
    std::string Held();

    // Every message box is answered with boxAnswer_; its caption and texts
    // are kept in boxes_.
    int boxAnswer_ = IDOK;
    std::vector<std::string> boxes_;

private:
    static BOOL AnswerBoxes(BOOL blocking, void* context);
    std::string folder_;
    std::string dosFolder_;
};
