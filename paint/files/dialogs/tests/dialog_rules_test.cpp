// FONTFILEDLG and PALFILEDLG driven as a person would, in a folder of
// their own: the radio each starts with, what a radio click and a typed
// extension change, the options set when the name is accepted, and the
// Help button's topic.
#include "shell_test_support.h"

#include "file_dialog.h"
#include "font_dialog.h"
#include "palette_dialog.h"
#include "settings.h"
#include "tools.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

// Gives each test an empty temporary folder as current directory and known starting options, so
// listings and completed names do not depend on where the tests run. The static helpers act on the
// dialog as a user would, through its controls and WM_COMMAND messages.
class FileDialogRules : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qvdialogsXXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        folder_ = pattern;
        // The old directory is saved before chdir, since TearDown has to leave the folder before
        // deleting it.
        ASSERT_TRUE(getcwd(home_, sizeof home_));
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        // With no remembered name, RunPaletteFileDialog falls back to the default name set on the
        // next line.
        Settings.paletteFileName[0] = '\0';
        std::strcpy(Startup.defaultPaletteFile, "Untitled.PAL");  // as start-up names it
        ModeWordB = 0;
        // Cleared so that a topic left by an earlier test cannot satisfy a Help check.
        LastHelpTopic = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(home_), 0);
        EXPECT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
        ShellTest::TearDown();
    }

    static std::string NameField(HWND dialog)
    {
        char text[200] = "";
        GetDlgItemText(dialog, IDC_FILE_NAME, text, sizeof text);
        return text;
    }
    static void Type(HWND dialog, const char* text) { SetDlgItemText(dialog, IDC_FILE_NAME, text); }
    // The notification code goes in the high word of lParam, where the dialog procedures read it
    // with HIWORD.
    static void Press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, (WPARAM)id, MAKELONG(0, BN_CLICKED)); }
    static void Click(HWND dialog, int first, int last, int radio)
    {
        // The radio is checked first because the dialog procedures do not do it on a click; they
        // take the extension from the id, while the accepted hooks read the checked state.
        CheckRadioButton(dialog, first, last, radio);
        Press(dialog, radio);
    }
    static int Checked(HWND dialog, int first, int last)
    {
        // Gives the lowest checked id, or 0 when none is checked, so a dialog that starts without
        // a choice fails the comparison.
        for (int id = first; id <= last; ++id)
            if (IsDlgButtonChecked(dialog, id))
                return id;
        return 0;
    }
    static std::string Chosen()
    {
        // Drops the directory, because the temporary folder's name differs from run to run.
        const char* slash = std::strrchr(ChosenFileName, '\\');
        return slash ? slash + 1 : ChosenFileName;
    }

private:
    std::string folder_;
    char home_[512] = "";
};

// These repeat ids private to font_dialog.cpp and palette_dialog.cpp and must change together with
// them.
enum { kOutline = 116, kBitmap = 117, kPatterns = 113, kHardware = 114, kBoth = 115 };
const WORD kHardwareOption = kPaletteFileLoadA;
const WORD kPatternsOption = kPaletteFileLoadB;

int FontDialog() { return RunFontFileDialog(""); }

// Each row runs a dialog of its own. In "switched to bitmap" the cleared option starts radio 116
// with "*.OTL", the click on 117 makes ".XFR" the default, "COUR13" is completed with it, and
// accepting sets the option. In "another extension" ".FNT" belongs to neither format, so the name
// keeps it and radio 117 leaves the option set.
TEST_F(FileDialogRules, FontFormatFollowsTheOptionTheRadiosAndTheTypedExtension)
{
    const struct Case {
        const char* what;
        bool bitmapOption;
        int startRadio;
        const char* startName;
        int clicked;  // 0: none
        const char* typed;
        const char* chosen;
        bool bitmapAfter;
    } cases[] = {
        {"bitmap option", true, kBitmap, "*.XFR", 0, "HELVR08", "HELVR08.XFR", true},
        {"outline option", false, kOutline, "*.OTL", 0, "blocks", "BLOCKS.OTL", false},
        {"switched to bitmap", false, kOutline, "*.OTL", kBitmap, "COUR13", "COUR13.XFR", true},
        {"typed outline name", true, kBitmap, "*.XFR", 0, "BLOCKS.OTL", "BLOCKS.OTL", false},
        {"typed bitmap name", false, kOutline, "*.OTL", 0, "HELVR10.XFR", "HELVR10.XFR", true},
        {"another extension", true, kBitmap, "*.XFR", 0, "FONT.FNT", "FONT.FNT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row, because accepting the previous dialog has changed the option.
        ModeWordB = c.bitmapOption ? kBitmapFontFormat : 0;
        const int result = RunDialogSteps(FontDialog, {[&](HWND dialog) {
                                             EXPECT_EQ(Checked(dialog, kOutline, kBitmap), c.startRadio);
                                             EXPECT_EQ(NameField(dialog), c.startName);
                                             if (c.clicked)
                                                 Click(dialog, kOutline, kBitmap, c.clicked);
                                             Type(dialog, c.typed);
                                             Press(dialog, IDOK);
                                         }});
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Chosen(), c.chosen);
        EXPECT_EQ((ModeWordB & kBitmapFontFormat) != 0, c.bitmapAfter);
    }
}

// A pattern accepted with OK lists files instead of ending the dialog, so the second step finds
// the same dialog still open.
TEST_F(FileDialogRules, FontPatternSwitchesTheFormatAndStays)
{
    ModeWordB = kBitmapFontFormat;
    const int result = RunDialogSteps(FontDialog, {
                                                     [](HWND dialog) {
                                                         Click(dialog, kOutline, kBitmap, kOutline);
                                                         EXPECT_EQ(NameField(dialog), "*.OTL");
                                                         // Typed in lower case on purpose: FontExtensionTyped
                                                         // compares with ".XFR" exactly, so the switch works
                                                         // only if the extension reaches it in capitals.
                                                         Type(dialog, "*.xfr");
                                                         Press(dialog, IDOK);
                                                     },
                                                     [](HWND dialog) {
                                                         // The typed pattern has undone the click of the
                                                         // first step, which had moved the radio to outline.
                                                         EXPECT_EQ(Checked(dialog, kOutline, kBitmap), kBitmap);
                                                         EXPECT_EQ(NameField(dialog), "*.XFR");
                                                         Press(dialog, IDC_FILE_HELP);
                                                         Press(dialog, IDCANCEL);
                                                     },
                                                 });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LastHelpTopic, 46);
    // At this point the radio has gone from bitmap to outline and back, so the value alone does
    // not show when the option is written.
    EXPECT_EQ(ModeWordB, kBitmapFontFormat);  // Cancel changes no option
}

TEST_F(FileDialogRules, PaletteItemsFollowTheOptions)
{
    // The first row starts with no option set and still expects the patterns radio; choosing
    // hardware then leaves just the hardware bit. The third row goes from hardware to patterns and
    // shows that the old bit is cleared, not merely added to.
    const struct Case {
        WORD options;
        int startRadio;
        int chosen;
        WORD optionsAfter;
    } cases[] = {
        {0, kPatterns, kHardware, kHardwareOption},
        {kPatternsOption, kPatterns, kBoth, kHardwareOption | kPatternsOption},
        {kHardwareOption, kHardware, kPatterns, kPatternsOption},
        {kHardwareOption | kPatternsOption, kBoth, kBoth, kHardwareOption | kPatternsOption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The font bit rides along to show that accepting a palette changes no other option of
        // ModeWordB.
        ModeWordB = (WORD)(c.options | kBitmapFontFormat);
        const int result = RunDialogSteps([] { return RunPaletteFileDialog(FALSE); },
                                         {[&](HWND dialog) {
                                             EXPECT_EQ(Checked(dialog, kPatterns, kBoth), c.startRadio);
                                             EXPECT_EQ(NameField(dialog), "*.PAL");
                                             Click(dialog, kPatterns, kBoth, c.chosen);
                                             // Help is pressed before the name is typed, so the
                                             // steps after it also show that the dialog stays
                                             // usable.
                                             Press(dialog, IDC_FILE_HELP);
                                             Type(dialog, "COLOURS");
                                             Press(dialog, IDOK);
                                         }});
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Chosen(), "COLOURS.PAL");
        EXPECT_EQ(ModeWordB, (WORD)(c.optionsAfter | kBitmapFontFormat));
        EXPECT_EQ(LastHelpTopic, 74);
    }
}

TEST_F(FileDialogRules, SavePaletteStartsFromTheLastNameAndKeepsTheOptions)
{
    // The directory need not exist for this test: the name field is expected to show the last part
    // alone.
    std::strcpy(Settings.paletteFileName, "C:\\SOMEWHERE\\MINE.PAL");
    ModeWordB = kHardwareOption;
    const int result = RunDialogSteps([] { return RunPaletteFileDialog(TRUE); }, {[](HWND dialog) {
                                         // A zero handle proves that the save template has no item
                                         // radios, the case in which ItemsAccepted must return
                                         // early.
                                         EXPECT_EQ(GetDlgItem(dialog, kPatterns), (HWND)0);
                                         EXPECT_EQ(NameField(dialog), "MINE.PAL");
                                         Press(dialog, IDC_FILE_HELP);
                                         Press(dialog, IDOK);
                                     }});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Chosen(), "MINE.PAL");
    // Had the missing radios been read as unchecked, the hardware option would be 0 here.
    EXPECT_EQ(ModeWordB, kHardwareOption);
    EXPECT_EQ(LastHelpTopic, 75);
}

}  // namespace
