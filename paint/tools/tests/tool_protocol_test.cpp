// The tool protocol through real windows: a main window with the toolbox,
// the width icon and a paint area that records the tool messages it gets.
#include "tools.h"

#include "qvwand_ids.h"
#include "settings.h"
#include "shell_procs.h"
#include "user_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Event {
    UINT message;
    int word;
    int currentTool;
    int previousTool;
};

// Both lists are global because the window procedures and the idle hook have to reach them without
// the test object.
std::vector<Event> Events;
std::vector<std::string> BoxTexts;

LRESULT RecordingPaintArea(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TOOLACTIVATE || message == WM_TOOLDEACTIVATE) {
        // The tool globals are copied now, since they may have changed by the time a test looks at
        // them. This is what lets a test prove the order of a change and its message.
        Events.push_back(Event{message, (int)wParam, CurrentTool, PreviousTool});
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT RecordingMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        Events.push_back(Event{message, (int)wParam, CurrentTool, PreviousTool});
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Collects the text of each child in one string with a bar after it; children without text are
// skipped. Answering TRUE keeps the enumeration going.
BOOL AppendText(HWND window, LPARAM lParam)
{
    char text[256];
    if (GetWindowText(window, text, sizeof text) > 0)
        *LParamTo<std::string>(lParam) += std::string(text) + "|";
    return TRUE;
}

// Message boxes are answered with OK; their texts are kept.
BOOL AnswerBoxes(BOOL, void*)
{
    // Answers FALSE when no dialog is active, so ordinary idle time passes without effect.
    HWND active = GetActiveWindow();
    if (!active || !UserIsDialog(active))
        return FALSE;
    std::string texts;
    EnumChildWindows(active, AppendText, PointerToLParam(&texts));
    BoxTexts.push_back(texts);
    // Posted rather than sent, so the box handles the OK in its own message loop after the hook
    // has returned. The texts are gathered before that, while its controls still exist.
    PostMessage(active, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void Register(const char* name, WNDPROC procedure)
{
    WNDCLASS wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    // Startup.instance must be set before this is called, as SetUp does.
    wc.hInstance = Startup.instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// Packs a client point as mouse messages carry it, x in the low word and y in the high word.
LPARAM At(int x, int y) { return MAKELONG(x, y); }

class ToolProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserResetState();
        Startup = StartupState{};
        Startup.instance = PlatformProgramInstance();
        ModeWordA = kEffectStandard | kLayoutToolbox | kContextHelp;
        ModeWordB = 0;
        // No tool is current before the toolbox exists, so the selection of the brush while it
        // starts up can be observed.
        CurrentTool = kToolNone;
        PreviousTool = -1;
        Settings = DefaultSettings();
        Events.clear();
        BoxTexts.clear();
        LastHelpTopic = 0;
        ResetToolboxLabel();
        // Installed before any window exists, so that a message box raised during creation would
        // be answered instead of waiting for a user.
        UserSetIdleHook(AnswerBoxes, nullptr);
        Register("TestMain", RecordingMain);
        Register("TestPaint", RecordingPaintArea);
        Register("TestToolbox", TOOLBOXWPROC);
        Register("TestWidthIcon", WIDTHICONWPROC);
        main_ = CreateWindow("TestMain", "Tools", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, 0, 0, Startup.instance,
                             nullptr);
        // The main window and paint area are entered in Startup before the toolbox is created,
        // because selecting the first tool already sends messages to the paint area.
        Startup.mainWindow = main_;
        Startup.paintArea = CreateWindow("TestPaint", "", WS_CHILD | WS_VISIBLE, 100, 0, 300, 300, main_, 0,
                                         Startup.instance, nullptr);
        // 321 pixels high inside: buttons of 40 x 40.
        toolbox_ = CreateWindow("TestToolbox", "", WS_CHILD | WS_VISIBLE, 0, 0, 81, 321, main_, 0,
                                Startup.instance, nullptr);
        ASSERT_NE(toolbox_, 0);
        Pump();
    }

    void TearDown() override
    {
        // The hook goes first, so it no longer runs while the windows are taken down. Destroying
        // the main window destroys its children too.
        UserSetIdleHook(nullptr, nullptr);
        DestroyWindow(main_);
        UserResetState();
        Startup = StartupState{};
    }

    // The label lives with the toolbox drawing: an update under Standard
    // (before the toolbox exists) takes it away.
    static void ResetToolboxLabel() { UpdateToolboxForEffect(); }

    void Pump()
    {
        MSG message;
        // Empties the queue and returns at once when nothing is left; it does not wait for later
        // messages.
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }

    POINT Inside(int slot, int dx = 5, int dy = 5) const
    {
        // The rectangle is read at the time of the call, so a point must be taken after a change
        // of effect, not before it. Slots are counted from 1.
        const RECT& r = ToolboxRecords[slot].rect;
        return POINT{r.left + dx, r.top + dy};
    }

    void Click(POINT p, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP)
    {
        // The toolbox gets press and release directly at the same point; Pump then delivers
        // whatever they posted.
        SendMessage(toolbox_, down, MK_LBUTTON, At(p.x, p.y));
        SendMessage(toolbox_, up, 0, At(p.x, p.y));
        Pump();
    }

    // Returns the whole list and not just one slot, so a comparison also proves that no other
    // button is still selected.
    std::vector<int> SelectedSlots() const
    {
        std::vector<int> slots;
        for (int slot = 1; slot <= kToolboxSlots; ++slot) {
            if (ToolboxRecords[slot].flags & kSlotSelected)
                slots.push_back(slot);
        }
        return slots;
    }

    void ChangeEffect(WORD bitA, WORD bitB)
    {
        // Clears the effect bits in both words before setting the new one, so two effects are
        // never on together; the other mode bits survive. The word that does not hold the effect
        // gets 0.
        ModeWordA = (WORD)((ModeWordA & ~kEffectBitsA) | bitA);
        ModeWordB = (WORD)((ModeWordB & ~kEffectBitsB) | bitB);
        UpdateToolboxForEffect();
        Pump();
    }

    HWND main_ = 0;
    HWND toolbox_ = 0;
};

TEST_F(ToolProtocolTest, TheBrushIsTheFirstTool)
{
    EXPECT_EQ(CurrentTool, kToolBrush);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{8});
    // Even the first selection sends the pair, a deactivation and then an activation, though no
    // tool was current before.
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].message, (UINT)WM_TOOLDEACTIVATE);
    EXPECT_EQ(Events[1].message, (UINT)WM_TOOLACTIVATE);
    EXPECT_EQ(Events[1].word, kToolBrush);
}

TEST_F(ToolProtocolTest, SelectDeactivatesTheOldToolThenActivatesTheNew)
{
    Events.clear();
    EXPECT_EQ(SendMessage(toolbox_, WM_TOOLSELECT, kToolLine, 8), kToolLine);
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].message, (UINT)WM_TOOLDEACTIVATE);
    EXPECT_EQ(Events[0].word, kToolBrush);
    EXPECT_EQ(Events[0].currentTool, kToolBrush);  // still current when told
    EXPECT_EQ(Events[1].message, (UINT)WM_TOOLACTIVATE);
    EXPECT_EQ(Events[1].word, kToolLine);
    EXPECT_EQ(Events[1].currentTool, kToolLine);
    EXPECT_EQ(Events[1].previousTool, kToolBrush);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{12});

    Events.clear();
    // Tool 0 leaves the selection alone and answers the current tool, so no message may reach the
    // paint area.
    EXPECT_EQ(SendMessage(toolbox_, WM_TOOLSELECT, 0, 8), kToolLine);  // only asks
    EXPECT_TRUE(Events.empty());

    EXPECT_EQ(SendMessage(toolbox_, WM_TOOLSELECT, kToolLocalUndo, 8), kToolLocalUndo);
    // Local undo has no button of its own on show, so no slot may stay selected.
    EXPECT_TRUE(SelectedSlots().empty());
}

TEST_F(ToolProtocolTest, AClickSelectsOnReleaseAndTheHalvesOfAShapeButton)
{
    // One button serves two records: a click near its right edge selects slot 14, the filled
    // shape, and one near its left edge slot 13.
    const RECT& shared = ToolboxRecords[13].rect;
    Click(POINT{shared.right - 3, shared.top + 5});
    EXPECT_EQ(CurrentTool, kToolFilledRoundBox);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{14});
    Click(POINT{shared.left + 3, shared.top + 5});
    EXPECT_EQ(CurrentTool, kToolRoundBox);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{13});
}

TEST_F(ToolProtocolTest, DraggingOffAllButtonsSelectsNothing)
{
    POINT line = Inside(12);
    SendMessage(toolbox_, WM_LBUTTONDOWN, MK_LBUTTON, At(line.x, line.y));
    Pump();
    // The pressed button is highlighted before the release.
    EXPECT_EQ(SelectedSlots(), std::vector<int>{12});  // the pressed button shows
    // This point is in the bottom right corner of the 81 x 321 toolbox, beyond the buttons.
    // Releasing there must bring the highlight back to the brush.
    SendMessage(toolbox_, WM_MOUSEMOVE, MK_LBUTTON, At(80, 318));
    SendMessage(toolbox_, WM_LBUTTONUP, 0, At(80, 318));
    Pump();
    EXPECT_EQ(CurrentTool, kToolBrush);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{8});
}

TEST_F(ToolProtocolTest, TextToolOpensItsDialogAfterTheSelection)
{
    Events.clear();
    Click(Inside(3));
    // Deactivation, activation and then the command. The dialog may open only once the text tool
    // is current, which the last check confirms.
    ASSERT_EQ(Events.size(), 3u);
    EXPECT_EQ(Events[1].message, (UINT)WM_TOOLACTIVATE);
    EXPECT_EQ(Events[1].word, kToolText);
    EXPECT_EQ(Events[2].message, (UINT)WM_COMMAND);
    EXPECT_EQ(Events[2].word, CMD_TEXTDLG);
    EXPECT_EQ(Events[2].currentTool, kToolText);
}

TEST_F(ToolProtocolTest, DoubleClicksPostTheRecordCommand)
{
    struct Case {
        int slot, command;
    } cases[] = {{2, CMD_SHOWSCREEN}, {8, CMD_BRUSHSHAPE}, {9, CMD_OPTIONSHIDDEN}, {10, CMD_ERASEIMAGE},
                 {12, CMD_LINEWIDTH}};
    for (const Case& c : cases) {
        Events.clear();
        POINT p = Inside(c.slot);
        SendMessage(toolbox_, WM_LBUTTONDBLCLK, MK_LBUTTON, At(p.x, p.y));
        Pump();
        // One event means that the double click sent the command alone, with no deactivation or
        // activation beside it.
        ASSERT_EQ(Events.size(), 1u) << c.slot;
        EXPECT_EQ(Events[0].word, c.command) << c.slot;
    }
}

TEST_F(ToolProtocolTest, EffectsChangeTheToolsOnShow)
{
    ChangeEffect(kEffectBlend, 0);
    EXPECT_EQ(CurrentTool, kToolBrush);  // the brush works under Blend
    EXPECT_TRUE(ToolboxRecords[22].flags & kSlotVisible);
    EXPECT_EQ(ToolboxRecords[8].helpString, 1432);
    // A right click on a disabled button does nothing; on the effect
    // rectangle under Blend it shows topic 201.
    POINT scissors = Inside(1);
    SendMessage(toolbox_, WM_RBUTTONUP, 0, At(scissors.x, scissors.y));
    // SetUp cleared LastHelpTopic, so 0 shows that no help was asked for.
    EXPECT_EQ(LastHelpTopic, 0);
    POINT rectangle = Inside(22);
    SendMessage(toolbox_, WM_RBUTTONUP, 0, At(rectangle.x, rectangle.y));
    EXPECT_EQ(LastHelpTopic, 201);

    Click(rectangle);
    EXPECT_EQ(CurrentTool, kToolFilledBox);
    // The filled box exists under both effects but in different slots: 22 under Blend and 16 under
    // Standard. The tool is kept and only the selected slot changes.
    ChangeEffect(kEffectStandard, 0);
    EXPECT_EQ(CurrentTool, kToolFilledBox);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{16});
    EXPECT_EQ(ToolboxRecords[8].helpString, 1407);

    SendMessage(toolbox_, WM_TOOLSELECT, kToolBrush, 8);
    ChangeEffect(kEffectBlend, 0);
    // The brush is current here but is not kept under Smudge; the spray takes its place.
    ChangeEffect(0, kEffectSmudge);
    EXPECT_EQ(CurrentTool, kToolSpray);
    EXPECT_EQ(SelectedSlots(), std::vector<int>{7});
}

TEST_F(ToolProtocolTest, LocalUndoModeKeepsLocalUndoAndAMissingEffectIsReported)
{
    SendMessage(toolbox_, WM_TOOLSELECT, kToolLocalUndo, 8);
    // The mode bit is set while local undo is current; the update must keep that tool although no
    // slot stands for it.
    ModeWordB |= kLocalUndoMode;
    UpdateToolboxForEffect();
    EXPECT_EQ(CurrentTool, kToolLocalUndo);
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_TRUE(ToolboxRecords[slot].flags & kSlotDisabled) << slot;
    EXPECT_FALSE(ToolboxRecords[5].flags & kSlotVisible);

    // With no effect bit left in either word the update reports the error once and falls back to
    // the Standard buttons.
    ModeWordB = 0;
    ModeWordA &= (WORD)~kEffectBitsA;
    UpdateToolboxForEffect();
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_NE(BoxTexts[0].find("Internal Error - Effect not found"), std::string::npos);
    EXPECT_TRUE(ToolboxRecords[20].flags & kSlotVisible);  // the Standard list
}

// Leaving local undo leaves PreviousTool at 18; a forced re-activation must
// not keep it there, or the paint area skips the commit.
TEST_F(ToolProtocolTest, ForcedReactivationClearsThePreviousTool)
{
    SendMessage(toolbox_, WM_TOOLSELECT, kToolLocalUndo, 8);
    SendMessage(toolbox_, WM_TOOLSELECT, kToolBrush, 8);
    EXPECT_EQ(PreviousTool, kToolLocalUndo);
    // Only the events of the forced activation count from here on, not those of the two selections
    // above.
    Events.clear();
    ReactivateCurrentTool();
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].message, (UINT)WM_TOOLDEACTIVATE);
    EXPECT_EQ(Events[1].message, (UINT)WM_TOOLACTIVATE);
    EXPECT_EQ(Events[1].word, kToolBrush);
    // The value is the one seen during the activation itself, when the paint area reads it.
    EXPECT_EQ(Events[1].previousTool, -1);
}

TEST_F(ToolProtocolTest, WidthBoxCorrectsWhatIsTyped)
{
    HWND icon = CreateWindow("TestWidthIcon", "", WS_CHILD | WS_VISIBLE, 0, 330, 81, 50, main_, 0,
                             Startup.instance, nullptr);
    ASSERT_NE(icon, 0);
    // The width box is the icon's first child, and its edit field has the id 1.
    HWND box = GetWindow(icon, GW_CHILD);
    ASSERT_NE(box, 0);
    HWND edit = GetDlgItem(box, 1);
    ASSERT_NE(edit, 0);
    // Separates the stored width from the text shown. An empty or too small entry is raised
    // silently and the text is left alone, so typing can go on; the spray also makes it odd, 4
    // becoming 5. Only 55 and x have their text replaced, with a warning.
    struct Case {
        int tool;
        const char* typed;
        int lineWidth;
        const char* shown;
        BOOL warned;
    } cases[] = {
        {kToolBrush, "0", 1, "0", FALSE},  {kToolBrush, "", 1, "", FALSE},   {kToolSpray, "4", 5, "4", FALSE},
        {kToolSpray, "", 3, "", FALSE},    {kToolBrush, "55", 40, "40", TRUE}, {kToolBrush, "x", 1, "1", TRUE},
        {kToolLine, "12", 12, "12", FALSE},
    };
    for (const Case& c : cases) {
        // The tool is chosen before the text is set, because the same entry gives a different
        // width for each: an empty box means 1 for the brush and 3 for the spray.
        SendMessage(toolbox_, WM_TOOLSELECT, c.tool, 8);
        BoxTexts.clear();
        SetWindowText(edit, c.typed);
        Pump();
        EXPECT_EQ(Settings.lineWidth, c.lineWidth) << c.typed;
        char shown[16];
        GetWindowText(edit, shown, sizeof shown);
        EXPECT_STREQ(shown, c.shown) << c.typed;
        // The number of boxes is checked as well, so a correction that warned twice would fail.
        ASSERT_EQ(BoxTexts.size(), c.warned ? 1u : 0u) << c.typed;
        if (c.warned) {
            EXPECT_NE(BoxTexts[0].find("Line width must be a number between 0 and 40 pixels"), std::string::npos);
        }
    }
    // Setting the width from code must move both the number and the scroll bar.
    SetLineWidth(7);
    EXPECT_EQ(GetWidthBoxValue(), 7);
    EXPECT_EQ(GetScrollPos(box, SB_HORZ), 7);
    // A page is 4 pixels, so 7 becomes 11, and the scroll has to reach Settings as typing does.
    SendMessage(box, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GetWidthBoxValue(), 11);
    EXPECT_EQ(Settings.lineWidth, 11);
}

} // namespace
