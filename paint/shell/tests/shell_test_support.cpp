#include "shell_test_support.h"

#include "user_host.h"

namespace {

BOOL AppendText(HWND window, LPARAM lParam)
{
    std::string* texts = LParamTo<std::string>(lParam);
    char text[512];
    if (GetWindowText(window, text, sizeof text) > 0) {
        if (!texts->empty())
            *texts += " | ";
        *texts += text;
    }
    return TRUE;
}

} // namespace

std::string WindowTexts(HWND window)
{
    std::string texts;
    char caption[256];
    GetWindowText(window, caption, sizeof caption);
    texts = caption;
    EnumChildWindows(window, AppendText, PointerToLParam(&texts));
    return texts;
}

void ShellTest::SetUp()
{
    UserResetState();
    Startup = StartupState{};
    Startup.instance = PlatformProgramInstance();
    boxes_.clear();
}

void ShellTest::TearDown() { UserResetState(); }

ShellTest::BoxWatch::BoxWatch(std::vector<std::string>& boxes) : boxes_(boxes)
{
    UserSetIdleHook(&BoxWatch::Hook, this);
}

ShellTest::BoxWatch::~BoxWatch() { UserSetIdleHook(nullptr, nullptr); }

BOOL ShellTest::BoxWatch::Hook(BOOL blocking, void* context)
{
    auto* self = static_cast<BoxWatch*>(context);
    if (!blocking)
        return FALSE;
    HWND box = GetActiveWindow();
    if (!UserIsDialog(box)) {
        ADD_FAILURE() << "a loop waited with no message box up";
        PostQuitMessage(0);
        return TRUE;
    }
    self->boxes_.push_back(WindowTexts(box));
    EndDialog(box, IDOK);
    return TRUE;
}
