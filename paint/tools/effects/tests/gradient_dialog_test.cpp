// GRADDLG run from its template as a person would: the radio button each
// gradient type shows, Cancel keeping the type, OK storing the choice, the
// way to the Halftone Options and back, and the Help topic.
#include "shell_test_support.h"

#include "effects.h"
#include "gradient_dialog.h"
#include "settings.h"
#include "tools.h"

#include <string>
#include <vector>

namespace {

class GradientDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Settings = DefaultSettings();
        LastHelpTopic = 0;
    }

    // Runs the dialog; each time a dialog waits for input the next step acts on it.
    static int Run(std::vector<DialogStep> steps)
    {
        return RunDialogSteps([] { return RunGradientDialog(0); }, std::move(steps));
    }

    static void Press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, (WPARAM)id, MAKELONG(0, BN_CLICKED)); }
    static int Checked(HWND dialog)
    {
        for (int id = IDC_GRADIENT_HORIZONTAL; id <= IDC_GRADIENT_RADIAL; ++id)
            if (IsDlgButtonChecked(dialog, id))
                return id;
        return 0;
    }
    static std::string Caption(HWND dialog)
    {
        char text[80] = "";
        GetWindowText(dialog, text, sizeof text);
        return text;
    }
};

TEST_F(GradientDialogTest, ShowsTheTypeAndCancelKeepsIt)
{
    struct Case {
        int type, shown;
    };
    const Case cases[] = {{100, 100}, {101, 101}, {102, 102}, {103, 101}, {104, 102}, {99, 100}};
    for (const Case& c : cases) {
        Settings.gradientType = c.type;
        const int result = Run({[&](HWND dialog) {
            EXPECT_EQ(Caption(dialog), "Select a Gradient Effect");
            EXPECT_EQ(Checked(dialog), c.shown) << c.type;
            Press(dialog, IDC_GRADIENT_RADIAL == c.shown ? IDC_GRADIENT_HORIZONTAL : IDC_GRADIENT_RADIAL);
            Press(dialog, IDCANCEL);
        }});
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Settings.gradientType, c.type);
    }
}

TEST_F(GradientDialogTest, OkStoresTheChoiceAfterHalftonesAndHelp)
{
    const int result = Run({
        [](HWND dialog) {
            CheckRadioButton(dialog, IDC_GRADIENT_HORIZONTAL, IDC_GRADIENT_RADIAL, IDC_GRADIENT_VERTICAL);
            Press(dialog, IDC_GRADIENT_HALFTONES);
        },
        [](HWND halftones) {
            EXPECT_EQ(Caption(halftones), "Halftone Options");
            Press(halftones, IDCANCEL);
        },
        [](HWND dialog) {
            EXPECT_EQ(Checked(dialog), IDC_GRADIENT_VERTICAL);
            Press(dialog, IDC_GRADIENT_HELP);
            Press(dialog, IDOK);
        },
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Settings.gradientType, GRADIENT_VERTICAL);
    EXPECT_EQ(LastHelpTopic, HELP_GRADDLG);
}

} // namespace
