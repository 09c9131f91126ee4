// HALFTONEDLG driven as a person would: fields typed, radio buttons and
// scroll bars used, OK and Cancel pressed; message boxes are answered and
// their texts kept.
#include "halftone_fixture.h"
#include "halftonedlg.h"
#include "shell_test_support.h"

#include <cstring>

namespace {

// Drives the real dialog through scripted steps and checks both what its controls show and what it
// leaves in Settings.halftone. Each test passes Run a list of steps, and the helpers turn typing,
// clicks and scrolling into the messages the dialog would receive. Run returns the dialog's
// result, which the tests expect to be 1 after OK and 0 after Cancel. Message boxes met on the way
// are closed by NoteBox, which keeps their texts in notes_ for checking after the run.
class HalftoneDialog : public HalftoneTest {
protected:
    // Runs the dialog; each time it waits for input the next step acts on
    // it. A message box it shows is answered with OK and its texts noted.
    int Run(std::vector<DialogStep> steps)
    {
        return RunDialogSteps(
            [] { return DialogBox(Startup.instance, MAKEINTRESOURCE(DLG_HALFTONEDLG), 0, HALFTONEDLG); },
            std::move(steps), [this](HWND window) { return NoteBox(window); });
    }

    static std::string Text(HWND dialog, int id)
    {
        char text[80] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static void Type(HWND dialog, int id, const char* text) { SetDlgItemText(dialog, id, text); }
    // SendMessage returns only once the dialog has handled the command, including any message box
    // it raised, so a step can check the outcome on its next line.
    static void Press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, (WPARAM)id, 0); }
    static void Choose(HWND dialog, int first, int last, int id)
    {
        // CheckRadioButton only moves the mark and sends no command, so the press must follow for
        // the dialog to react. The first and last ids must span the whole group, or an old mark
        // outside them would stay.
        CheckRadioButton(dialog, first, last, id);
        Press(dialog, id);
    }
    static void Scroll(HWND dialog, int id, int code, int position)
    {
        HWND bar = GetDlgItem(dialog, id);
        // The position travels in the low word and the bar's handle in the high word, the 16-bit
        // Windows layout of this message.
        SendMessage(dialog, WM_HSCROLL, (WPARAM)code, MAKELONG((WORD)position, (WORD)bar));
    }

    std::vector<std::string> notes_;

private:
    bool NoteBox(HWND window)
    {
        char caption[80] = "";
        GetWindowText(window, caption, sizeof caption);
        // The dialog under test is told apart by its caption alone; a changed title would make it
        // be closed as if it were a message box.
        if (std::strcmp(caption, "Halftone Options") == 0)
            return false;
        // The texts must be collected before EndDialog, while the box still has its windows.
        notes_.push_back(WindowTexts(window));
        EndDialog(window, IDOK);
        return true;
    }
};

bool SameRecord(const HalftoneSettings& a, const HalftoneSettings& b)
{
    // Comparing the whole record by its bytes also covers fields added to it later.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(HalftoneDialog, OpensOnTheScreenRecordAndOkStoresIt)
{
    // A copy, not a reference, so that it still holds the old values after the dialog has run.
    const HalftoneSettings gradient = Settings.halftone[HALFTONE_GRADIENT];
    // Expected values are worked out from the actual display's resolution, so the test does not
    // depend on one screen.
    const int resolution = HalftoneDeviceResolution(HALFTONE_SCREEN);
    EXPECT_EQ(Run({[&](HWND d) {
                  EXPECT_TRUE(IsDlgButtonChecked(d, IDC_HT_SCREEN));
                  EXPECT_TRUE(IsDlgButtonChecked(d, IDC_HT_BAYER));
                  EXPECT_TRUE(IsDlgButtonChecked(d, IDC_HT_COLOUR));
                  EXPECT_EQ(Text(d, IDC_HT_BRIGHTNESS), "128");
                  EXPECT_EQ(Text(d, IDC_HT_FREQUENCY), "12");
                  EXPECT_EQ(Text(d, IDC_HT_LOWEST), std::to_string(LowestScreenFrequency(resolution)));
                  EXPECT_EQ(Text(d, IDC_HT_HIGHEST), std::to_string(HighestScreenFrequency(resolution)));
                  // The bar runs against the cell size: position is 18 less the cell, so cell 16
                  // sits at 2.
                  EXPECT_EQ(GetScrollPos(GetDlgItem(d, IDC_HT_CELL_BAR), SB_CTL), 18 - 16);
                  Type(d, IDC_HT_BRIGHTNESS, "200");
                  Type(d, IDC_HT_FREQUENCY, "20");
                  Choose(d, IDC_HT_NONE, IDC_HT_HEXBAYER, IDC_HT_FATTING);
                  Choose(d, IDC_HT_BLACKWHITE, IDC_HT_COLOUR, IDC_HT_BLACKWHITE);
                  Press(d, IDOK);
              }}),
              1);
    const HalftoneSettings& screen = Settings.halftone[HALFTONE_SCREEN];
    EXPECT_EQ(screen.method, HALFTONE_FATTING);
    EXPECT_EQ(screen.brightness, 200);
    EXPECT_EQ(screen.frequency, 20);
    // The stored cell follows from the typed frequency in whole-number division: at a resolution
    // of 96 it is 19200 / 2820, which gives 6.
    EXPECT_EQ(screen.cellSize, resolution * 200 / (20 * 141));
    EXPECT_EQ(screen.colour, 0);
    EXPECT_TRUE(SameRecord(Settings.halftone[HALFTONE_GRADIENT], gradient));
    EXPECT_TRUE(notes_.empty());
}

TEST_F(HalftoneDialog, InvalidFieldsAreReportedAndChangeNothingUntilValid)
{
    const HalftoneSettings before = Settings.halftone[HALFTONE_SCREEN];
    EXPECT_EQ(Run({[&](HWND d) {
                       // Brightness ends at 255, so OK is refused and the dialog stays open for
                       // the next step.
                       Type(d, IDC_HT_BRIGHTNESS, "300");
                       Press(d, IDOK);
                   },
                   [&](HWND d) {
                       EXPECT_TRUE(SameRecord(Settings.halftone[HALFTONE_SCREEN], before));
                       // Brightness is made valid first, so that the second report can only be
                       // about the frequency.
                       Type(d, IDC_HT_BRIGHTNESS, "100");
                       Type(d, IDC_HT_FREQUENCY, "0");
                       Press(d, IDOK);
                   },
                   [&](HWND d) {
                       // A refused switch of record stays on the shown one.
                       Choose(d, IDC_HT_GRADIENT, IDC_HT_SCREEN, IDC_HT_GRADIENT);
                   },
                   [&](HWND d) {
                       // The frequency is still 0, so leaving the record was refused and the mark
                       // went back to Screen.
                       EXPECT_TRUE(IsDlgButtonChecked(d, IDC_HT_SCREEN));
                       EXPECT_FALSE(IsDlgButtonChecked(d, IDC_HT_GRADIENT));
                       Press(d, IDCANCEL);
                   }}),
              0);
    // One report each for brightness 300, frequency 0 and the refused switch. This is an ASSERT
    // because the lines below index into notes_, which would be out of range if a report were
    // absent.
    ASSERT_EQ(notes_.size(), 3u);
    EXPECT_NE(notes_[0].find("Brightness"), std::string::npos) << notes_[0];
    EXPECT_NE(notes_[1].find("Halftone Screen Size"), std::string::npos) << notes_[1];
    EXPECT_TRUE(SameRecord(Settings.halftone[HALFTONE_SCREEN], before));
}

TEST_F(HalftoneDialog, SwitchingRecordsKeepsEachUntilCancel)
{
    const HalftoneSettings gradient = Settings.halftone[HALFTONE_GRADIENT];
    const HalftoneSettings screen = Settings.halftone[HALFTONE_SCREEN];
    EXPECT_EQ(Run({[&](HWND d) {
                       // Left unsaved on purpose: the switch below must carry it in the dialog's
                       // own copy of the record.
                       Type(d, IDC_HT_BRIGHTNESS, "90");
                       Choose(d, IDC_HT_GRADIENT, IDC_HT_SCREEN, IDC_HT_GRADIENT);
                       // 128 and 24 are the Gradient record's own values, so the 90 typed for
                       // Screen has not leaked into it.
                       EXPECT_EQ(Text(d, IDC_HT_BRIGHTNESS), "128");
                       EXPECT_EQ(Text(d, IDC_HT_FREQUENCY), "24");
                       Choose(d, IDC_HT_NONE, IDC_HT_HEXBAYER, IDC_HT_DIFFUSED);
                       // Diffusion has no screen size.
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_HT_FREQUENCY)));
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_HT_CELL_BAR)));
                       Choose(d, IDC_HT_GRADIENT, IDC_HT_SCREEN, IDC_HT_SCREEN);
                       // The 90 comes back from the dialog's working copy; the checks after Cancel
                       // show that Settings never received it.
                       EXPECT_EQ(Text(d, IDC_HT_BRIGHTNESS), "90");
                       EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_HT_FREQUENCY)));
                   },
                   [&](HWND d) { Press(d, IDCANCEL); }}),
              0);
    EXPECT_TRUE(SameRecord(Settings.halftone[HALFTONE_GRADIENT], gradient));
    EXPECT_TRUE(SameRecord(Settings.halftone[HALFTONE_SCREEN], screen));

    // A second run, ended with OK, shows that edits to the record on display at the end are
    // stored.
    EXPECT_EQ(Run({[&](HWND d) {
        Choose(d, IDC_HT_GRADIENT, IDC_HT_SCREEN, IDC_HT_GRADIENT);
        Choose(d, IDC_HT_NONE, IDC_HT_HEXBAYER, IDC_HT_ENHANCED);
        Press(d, IDOK);
    }}),
              1);
    EXPECT_EQ(Settings.halftone[HALFTONE_GRADIENT].method, HALFTONE_ENHANCED);
    // Leaving the Screen record stored it as shown: the same screen, with the
    // cell size its frequency gives on this display.
    const HalftoneSettings& stored = Settings.halftone[HALFTONE_SCREEN];
    // Fields are compared one by one because cellSize may differ from the copy taken at the start,
    // which rules out SameRecord.
    EXPECT_EQ(stored.method, screen.method);
    EXPECT_EQ(stored.frequency, screen.frequency);
    EXPECT_EQ(stored.brightness, screen.brightness);
    EXPECT_EQ(stored.colour, screen.colour);
    EXPECT_EQ(stored.cellSize, HalftoneDeviceResolution(HALFTONE_SCREEN) * 200 / (screen.frequency * 141));
}

TEST_F(HalftoneDialog, ScrollBarsSetTheirFields)
{
    const int resolution = HalftoneDeviceResolution(HALFTONE_SCREEN);
    EXPECT_EQ(Run({[&](HWND d) {
                  // One line down adds 1 to the 128 the dialog opens with.
                  Scroll(d, IDC_HT_BRIGHTNESS_BAR, SB_LINEDOWN, 0);
                  EXPECT_EQ(Text(d, IDC_HT_BRIGHTNESS), "129");
                  // A position past the end of the range is held to 255, not reported as an error.
                  Scroll(d, IDC_HT_BRIGHTNESS_BAR, SB_THUMBPOSITION, 300);
                  EXPECT_EQ(Text(d, IDC_HT_BRIGHTNESS), "255");
                  // Position 10 is cell 8.
                  Scroll(d, IDC_HT_CELL_BAR, SB_THUMBPOSITION, 10);
                  // The frequency comes from the cell by the same formula the other way round: at
                  // a resolution of 96, cell 8 gives 19200 / 1128, which is 17.
                  EXPECT_EQ(Text(d, IDC_HT_FREQUENCY), std::to_string(resolution * 200 / (8 * 141)));
                  // The bottom of the bar is the smallest cell and so the highest frequency; the
                  // stored cell size of 2 checked below confirms it.
                  Scroll(d, IDC_HT_CELL_BAR, SB_BOTTOM, 0);
                  EXPECT_EQ(Text(d, IDC_HT_FREQUENCY), std::to_string(HighestScreenFrequency(resolution)));
                  Press(d, IDOK);
              }}),
              1);
    EXPECT_EQ(Settings.halftone[HALFTONE_SCREEN].brightness, 255);
    EXPECT_EQ(Settings.halftone[HALFTONE_SCREEN].cellSize, 2);
}

}  // namespace
