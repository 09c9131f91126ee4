// A clean window system with the program's resources for the shell's
// tests, and the answering of the message boxes a call puts up.
#pragma once

#include "globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs call; each message box it shows is answered with OK and its
    // caption and text are kept, in order.
    template <typename Call>
    void AnsweringBoxes(Call call)
    {
        BoxWatch watch(boxes_);
        call();
    }

    const std::vector<std::string>& Boxes() const { return boxes_; }
    void TearDownBoxes() { boxes_.clear(); }

private:
    class BoxWatch {
    public:
        explicit BoxWatch(std::vector<std::string>& boxes);
        ~BoxWatch();

    private:
        static BOOL Hook(BOOL blocking, void* context);
        std::vector<std::string>& boxes_;
    };

    std::vector<std::string> boxes_;
};

// The texts of a window and its children, joined by " | ".
std::string WindowTexts(HWND window);
