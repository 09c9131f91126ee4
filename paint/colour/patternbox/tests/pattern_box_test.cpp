// The pattern box's cell sets, current colours, layout and messages, in a
// real child window of a test main window.
#include <string>
#include <vector>

#include "../../../imagestore/tests/store_fixture.h"
#include "colour_model.h"
#include "pattern_box.h"
#include "user_host.h"

namespace {

const char kMainClass[] = "PatternBoxTestMain";

LRESULT TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// The fixture passes the address of its own member to the hook, so each test starts with a count
// of zero and no caption.
struct Boxes {
    int answered = 0;
    std::string caption;
};

// Message boxes are answered with OK; their captions are kept.
BOOL AnswerBoxes(BOOL, void* context)
{
    HWND active = GetActiveWindow();
    // With no active window, or one that is no dialog, nothing is counted or answered.
    if (!active || !UserIsDialog(active))
        return FALSE;
    Boxes* boxes = static_cast<Boxes*>(context);
    char caption[80] = {};
    GetWindowText(active, caption, sizeof caption);
    boxes->caption = caption;
    boxes->answered++;
    // Posted, not sent, so the command waits in the queue until the hook has returned.
    PostMessage(active, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CountBeep(UINT, void* context) { ++*static_cast<int*>(context); }

void RegisterTestClass(const char* name, WNDPROC procedure, UINT style)
{
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = Startup.instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// Each test gets a fresh main window with the box as its child. The box's state lies in the global
// PatternBox, which the tests read directly, while they drive the box with messages.
class PatternBoxTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // These globals outlast a test, so they get known values before the box window is created.
        ModeWordA = kEffectStandard;
        ModeWordB = 0;
        PaletteDialogOpen = FALSE;
        UserSetIdleHook(AnswerBoxes, &boxes_);
        UserSetBeepHook(CountBeep, &beeps_);
        RegisterTestClass(kMainClass, TestMainProc, CS_HREDRAW | CS_VREDRAW);
        // Both classes must be registered before the windows of their names can be created.
        RegisterTestClass("KXArtPatternbox", PATTERNBOXWPROC, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_CLASSDC);
        main_ = CreateWindow(kMainClass, "Pattern", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, 0, 0, Startup.instance,
                             nullptr);
        Startup.mainWindow = main_;
        ShowWindow(main_, SW_SHOW);
        box_ = CreateWindow("KXArtPatternbox", "", WS_CHILD | WS_BORDER | WS_VISIBLE, 0, 300, 600, 60, main_, 0,
                            Startup.instance, nullptr);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(box_, 0);
        Pump();
    }
    void TearDown() override
    {
        // The hooks hold pointers to members of this fixture, so they are taken out before it
        // goes.
        UserSetIdleHook(nullptr, nullptr);
        UserSetBeepHook(nullptr, nullptr);
        // Destroying the main window destroys the box too. This comes before the classes are
        // unregistered, since a class with living windows can't be.
        DestroyWindow(main_);
        UnregisterClass("KXArtPatternbox", Startup.instance);
        UnregisterClass(kMainClass, Startup.instance);
        ModeWordA = ModeWordB = 0;
        StoreTest::TearDown();
    }
    static void Pump()
    {
        MSG message;
        // PeekMessage returns at once when the queue is empty, so the loop ends where GetMessage
        // would wait.
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // A current 256-colour image with the default colours, or with greys.
    void MakeImage(bool greys)
    {
        CurrentImage = 0;
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(AllocateImage(0, 100, 80, 8, 1), 0);
        HANDLE palette = NewPalette(256);
        for (int i = 0; i < 256; i++)
            SetPaletteEntry(palette, i, greys ? RGB(i, i, i) : DefaultColour(i));
        ImageSlots[0].palette = palette;
        // The brushes go first, because a rebuild alone keeps the current colours; once freed,
        // they come back as the defaults of the new cell set.
        Send(PATBOX_FREEBRUSHES, 0, 0);
        Send(PATBOX_REBUILD, 1, 0);
        Pump();
    }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessage(box_, message, wParam, lParam); }
    // Presses and releases a button over a cell.
    void Click(int cell, bool right, WPARAM keys)
    {
        const RECT& r = PatternBox.cells[cell].rect;
        // The middle of the cell, worked out once, so that press and release fall on the same
        // point.
        const LPARAM at = MAKELONG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Send(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys, at);
        Send(right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, at);
        Pump();
    }
    // The two mode words must be set before the rebuild is sent, as the cell set is chosen from
    // them.
    void ChooseEffect(WORD a, WORD b)
    {
        ModeWordA = a;
        ModeWordB = b;
        Send(PATBOX_REBUILD, 0, 0);
        Pump();
    }
    HWND main_ = 0, box_ = 0;
    Boxes boxes_;
    int beeps_ = 0;
};

// The greys climb evenly over 47 steps: cell 1 is 255 / 47 = 5, and the default secondary is cell
// 24, 255 x 24 / 47 = 130. Cells run down each column first, so cell 2 starts the second column.
TEST_F(PatternBoxTest, WithoutAnImageFortyEightGreysInTwoRows)
{
    EXPECT_EQ(PatternBox.window, box_);
    EXPECT_EQ(PatternBox.cellCount, 48);
    EXPECT_EQ(PatternBox.rowCount, 2);
    EXPECT_EQ(PatternBox.cells[1].colour, RGB(5, 5, 5));
    EXPECT_EQ(PatternBox.cells[47].colour, RGB(255, 255, 255));
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), RGB(0, 0, 0));
    EXPECT_EQ(CurrentColour(CELL_SECONDARY), RGB(130, 130, 130));
    EXPECT_EQ(CurrentColour(CELL_BACKGROUND), RGB(255, 255, 255));
    EXPECT_NE(CurrentBrush(CELL_PRIMARY), 0);
    // Cells 0 and 1 share column 0: rows 0 and 1.
    EXPECT_EQ(PatternBox.cells[0].rect.left, PatternBox.cells[1].rect.left);
    EXPECT_LT(PatternBox.cells[0].rect.bottom, PatternBox.cells[1].rect.top);
    EXPECT_GT(PatternBox.cells[2].rect.left, PatternBox.cells[0].rect.right);
}

// Six rows hold 256 cells in 43 columns, the last with only four. Cell 251 is the first of the
// greys that follow the colours, and the default secondary is the set's pure red.
TEST_F(PatternBoxTest, ANewColourImageShowsTheColourSet)
{
    MakeImage(false);
    EXPECT_EQ(PatternBox.cellCount, 256);
    EXPECT_EQ(PatternBox.rowCount, 6);
    EXPECT_EQ(PatternBox.cellMode, kCellModeColourSet);
    EXPECT_EQ(PatternBox.cells[251].colour, RGB(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), RGB(0, 0, 0));
    EXPECT_EQ(CurrentColour(CELL_SECONDARY), RGB(255, 0, 0));
    EXPECT_EQ(CurrentColour(CELL_BACKGROUND), RGB(255, 255, 255));
}

// With an all-grey palette, cell i shows palette entry i. The default secondary is then a middle
// grey, 128, where the colour set gives red.
TEST_F(PatternBoxTest, AGreyPaletteShowsItsEntries)
{
    MakeImage(true);
    EXPECT_EQ(PatternBox.cellMode, kCellModeImagePalette);
    EXPECT_EQ(PatternBox.cells[77].colour, RGB(77, 77, 77));
    EXPECT_EQ(CurrentColour(CELL_SECONDARY), RGB(128, 128, 128));
    EXPECT_EQ(CurrentColour(CELL_BACKGROUND), RGB(255, 255, 255));
}

TEST_F(PatternBoxTest, ARebuildOfTheSameModeKeepsColoursAndLayout)
{
    MakeImage(false);
    Click(9, false, 0);
    const COLORREF chosen = PatternBox.cells[9].colour;
    ASSERT_EQ(CurrentColour(CELL_PRIMARY), chosen);
    EXPECT_EQ(PatternBox.lastPrimaryIndex, 9);
    // FALSE reports that nothing was rebuilt, as the cell mode is the one already shown.
    EXPECT_FALSE(RebuildCells(FALSE));
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), chosen);
    // Freeing the brushes returns the defaults of the cell set.
    Send(PATBOX_FREEBRUSHES, 0, 0);
    EXPECT_EQ(CurrentBrush(CELL_PRIMARY), 0);
    // The mode is still the same, but the missing brushes are made again, so the clicked colour
    // gives way to black.
    Send(PATBOX_REBUILD, 0, 0);
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), RGB(0, 0, 0));
}

// Both effects show 40 levels in one row, and both default levels match cell 20 of an even ramp
// over 39 steps: 255 x 20 / 39 is 130 for brightness, and 128 + 127 x 20 / 39 is 193 for contrast,
// which starts at middle grey.
TEST_F(PatternBoxTest, LevelCellsOfBrightnessAndContrast)
{
    struct Case {
        WORD effect;
        int mode;
        COLORREF first, last, effectCell;
    };
    const Case cases[] = {
        {kEffectBrightness, kCellModeBrightness, RGB(0, 0, 0), RGB(255, 255, 255), RGB(130, 130, 130)},
        {kEffectContrast, kCellModeContrast, RGB(128, 128, 128), RGB(255, 255, 255), RGB(193, 193, 193)},
    };
    for (const Case& c : cases) {
        ChooseEffect(c.effect, 0);
        EXPECT_EQ(PatternBox.cellMode, c.mode);
        ASSERT_EQ(PatternBox.cellCount, 40);
        EXPECT_EQ(PatternBox.rowCount, 1);
        EXPECT_EQ(PatternBox.cells[0].colour, c.first);
        EXPECT_EQ(PatternBox.cells[39].colour, c.last);
        EXPECT_EQ(CurrentColour(CELL_EFFECT), c.effectCell);
        // One-pixel gaps after cells 4, 9, 14, 24, ...; two after 19.
        for (int i = 0; i + 1 < 40; i++) {
            // The right edge counts as part of the cell, hence the 1: a cell ending at 14 and the
            // next starting at 15 have a gap of 0.
            const int gap = PatternBox.cells[i + 1].rect.left - PatternBox.cells[i].rect.right - 1;
            const int expected = (i + 1) % 5 == 0 ? ((i + 1) == 20 ? 2 : 1) : 0;
            EXPECT_EQ(gap, expected) << "after cell " << i;
        }
    }
}

TEST_F(PatternBoxTest, ShiftClickSetsTheLevelUnderBrightnessAndTheBackgroundUnderTile)
{
    MakeImage(false);
    // Read before the effect changes, to show that the Shift click leaves it alone.
    const COLORREF background = CurrentColour(CELL_BACKGROUND);
    ChooseEffect(kEffectBrightness, 0);
    Click(30, false, MK_SHIFT);
    EXPECT_EQ(CurrentColour(CELL_EFFECT), PatternBox.cells[30].colour);
    EXPECT_EQ(CurrentColour(CELL_BACKGROUND), background);
    EXPECT_EQ(PatternBox.lastPrimaryIndex, 30);

    ChooseEffect(kEffectStandard, kEffectTilePattern);
    // The tile flag in the second word brings up the image's palette, although the first word says
    // Standard.
    EXPECT_EQ(PatternBox.cellMode, kCellModeImagePalette);
    Click(12, false, MK_SHIFT);
    EXPECT_EQ(CurrentColour(CELL_BACKGROUND), PatternBox.cells[12].colour);
    // Under tile a plain click sets the effect colour, so the primary must still be the black it
    // began with.
    Click(40, false, 0);
    EXPECT_EQ(CurrentColour(CELL_EFFECT), PatternBox.cells[40].colour);
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), RGB(0, 0, 0));
}

TEST_F(PatternBoxTest, ButtonsChooseByEffect)
{
    MakeImage(false);
    Click(7, true, 0);
    EXPECT_EQ(CurrentColour(CELL_SECONDARY), PatternBox.cells[7].colour);
    // Under Standard the pressed mark is cleared; under Tint it stays.
    EXPECT_EQ(PatternBox.pressedIndex, 0);
    ChooseEffect(kEffectTint, 0);
    Click(3, false, 0);
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), PatternBox.cells[3].colour);
    // The mark is the cell number plus one, so that 0 can mean no cell: cell 3 gives 4.
    EXPECT_EQ(PatternBox.pressedIndex, 4);
    // The press may take the mouse capture, but none may be left after the release.
    EXPECT_EQ(GetCapture(), (HWND)0);
}

TEST_F(PatternBoxTest, BlendAndSmudgeRefuseColourChoice)
{
    MakeImage(false);
    const COLORREF primary = CurrentColour(CELL_PRIMARY);
    // One effect sits in the first mode word and the other in the second, so both words are tried.
    for (const auto& effect : {std::pair<WORD, WORD>{kEffectBlend, 0}, std::pair<WORD, WORD>{0, kEffectSmudge}}) {
        ChooseEffect(effect.first, effect.second);
        // Taken after the effect change, so only the click's own beep counts. Press and release
        // together must give exactly one.
        const int before = beeps_;
        Click(9, false, 0);
        EXPECT_EQ(beeps_, before + 1);
        EXPECT_EQ(CurrentColour(CELL_PRIMARY), primary);
        EXPECT_EQ(GetCapture(), (HWND)0);
    }
}

TEST_F(PatternBoxTest, SetCellKeepsOrReturnsBrushes)
{
    MakeImage(false);
    const HBRUSH held = CurrentBrush(CELL_PRIMARY);
    HBRUSH mine = CreateSolidBrush(RGB(10, 20, 30));
    // Setting a current colour swaps brushes: the box takes the new one over and hands back the
    // old one, which the caller must delete. That is why the test deletes held but not mine.
    EXPECT_EQ((HBRUSH)Send(PATBOX_SETCELL, CELL_PRIMARY, (LPARAM)mine), held);
    DeleteObject(held);
    EXPECT_EQ(CurrentBrush(CELL_PRIMARY), mine);
    EXPECT_EQ(CurrentColour(CELL_PRIMARY), RGB(10, 20, 30));
    EXPECT_EQ(PatternBox.lastPrimaryIndex, 0);

    // A cell keeps only the colour, written to the colour set; the caller
    // keeps the brush. A palette-index brush gives its entry's colour.
    LOGBRUSH indexed = {BS_INDEXED, 5, 0};
    HBRUSH entry = CreateBrushIndirect(&indexed);
    EXPECT_EQ((HBRUSH)Send(PATBOX_SETCELL, 17, (LPARAM)entry), entry);
    EXPECT_EQ(PatternBox.cells[17].colour, RGB(255, 0, 0));
    EXPECT_EQ(ReadPatternColour(256, 17), RGB(255, 0, 0));
    // The effect colour behaves like a cell: the box makes its own brush of that colour and
    // returns the caller's, so entry can be deleted afterwards.
    EXPECT_EQ((HBRUSH)Send(PATBOX_SETCELL, CELL_EFFECT, (LPARAM)entry), entry);
    EXPECT_EQ(CurrentColour(CELL_EFFECT), RGB(255, 0, 0));
    EXPECT_NE(CurrentBrush(CELL_EFFECT), entry);
    DeleteObject(entry);

    // A null brush for a current colour gives 0 and shows no message, unlike the bad cell number
    // below.
    EXPECT_EQ(Send(PATBOX_SETCELL, CELL_SECONDARY, 0), 0);
    EXPECT_EQ(boxes_.answered, 0);
    // Cells run from 0 to 255, so 256 is the first number refused.
    EXPECT_EQ(Send(PATBOX_SETCELL, 256, (LPARAM)mine), 0);
    EXPECT_EQ(boxes_.answered, 1);
    EXPECT_EQ(boxes_.caption, "Internal Error - SELECT COLOR");
}

TEST_F(PatternBoxTest, SetCellInTheGreySetStoresTheGreyLevel)
{
    HBRUSH colour = CreateSolidBrush(RGB(200, 100, 0));
    Send(PATBOX_SETCELL, 10, (LPARAM)colour);
    DeleteObject(colour);
    // The blue share is left out because blue is 0 here: (6000 + 5900) / 100 = 119.
    const int grey = (30 * 200 + 59 * 100) / 100;
    EXPECT_EQ(PatternSets.grey[10], grey);
    EXPECT_EQ(PatternBox.cells[10].colour, RGB(grey, grey, grey));
}

TEST_F(PatternBoxTest, ThePaletteChangeDropsTheDriverContext)
{
    MakeImage(false);
    // Asks for an 8-bit context before the message, so that there is one to drop.
    HDC cached = FormatMemoryDC(8, 1);
    ASSERT_NE(cached, 0);
    DeleteDC(cached);
    Send(PATBOX_PALETTECHANGED, 0, 0);
    // The next 8-bit context is made afresh with the image's colours.
    HDC fresh = FormatMemoryDC(8, 1);
    EXPECT_NE(fresh, 0);
    DeleteDC(fresh);
}

TEST_F(PatternBoxTest, PaintsEveryModeWithoutFault)
{
    MakeImage(false);
    const std::vector<std::pair<WORD, WORD>> effects = {
        {kEffectStandard, 0}, {kEffectGradient, 0}, {kEffectBrightness, 0}, {kEffectContrast, 0},
        {kEffectTint, 0},     {kEffectBlend, 0},    {0, kEffectSmudge},     {0, kEffectTilePattern}};
    for (const auto& effect : effects) {
        ChooseEffect(effect.first, effect.second);
        InvalidateRect(box_, nullptr, TRUE);
        // UpdateWindow paints at once, so a fault shows up under the effect that caused it and not
        // in a later pass.
        UpdateWindow(box_);
    }
    // The standard ColorBox shows the primary colour at its top-left square.
    ChooseEffect(kEffectStandard, 0);
    InvalidateRect(box_, nullptr, TRUE);
    UpdateWindow(box_);
    HDC dc = GetDC(box_);
    const RECT& r = PatternBox.colorBox;
    // The primary square is half the box wide and starts an eighth of the way in. With a width of
    // 40, w2 is 20 and qw is 5, so the pixel read is at 5 + 10 = 15, the middle of the square.
    const int w2 = (r.right - r.left) / 2, qw = w2 / 4;
    const int h2 = (r.bottom - r.top) / 2, qh = h2 / 4;
    EXPECT_EQ(GetPixel(dc, r.left + qw + w2 / 2, r.top + qh + h2 / 2), RGB(0, 0, 0));
    // Close to the bottom left corner neither square covers the box, so the background colour
    // shows.
    EXPECT_EQ(GetPixel(dc, r.left + 2, r.bottom - 2), RGB(255, 255, 255));
    ReleaseDC(box_, dc);
}

}  // namespace
