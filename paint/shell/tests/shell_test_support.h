// A clean window system with the program's resources for the shell's
// tests, the answering of the message boxes a call puts up, and the
// driving of dialogs step by step.
#pragma once

#include "globals.h"

#include <gtest/gtest.h>

#include <functional>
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

// The dialog or message box of this program that waits for input: the
// frontmost one shown and enabled (while a nested dialog runs, its owner is
// disabled). It need not be the active window: another window may have
// taken the activation meanwhile. 0 for none.
HWND WaitingDialog();

// What an idle hook does for a loop that may wait for a message box: nothing
// when the loop does not block (FALSE); a failure and a quit when no box is
// up; otherwise the box's texts go to `texts` and it ends with answer(box).
BOOL AnswerWaitingBox(BOOL blocking, std::vector<std::string>& texts, const std::function<int(HWND)>& answer);

// Acts on the dialog or message box that waits for input.
using DialogStep = std::function<void(HWND)>;
// Answers a waiting dialog aside from the steps; true when it did.
using DialogAside = std::function<bool(HWND)>;

// Calls `call`, which brings up dialogs or message boxes, and returns what
// it returns. Each time one of them waits for input, `aside` may answer it,
// else the next step acts on it. A step runs from the waiting loop's own
// messages, as a person's click does, so that a dialog or box the step
// brings up is driven by the steps after it. The run ends with a failure,
// never a hang, when a loop waits with no dialog up (it is told to quit)
// or a dialog still waits after the last step (it is cancelled); steps
// left over fail too. The idle hook is free again afterwards.
int RunDialogSteps(const std::function<int()>& call, std::vector<DialogStep> steps, DialogAside aside = nullptr);
