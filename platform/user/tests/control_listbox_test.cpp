// The "LISTBOX" class: items, sorting, finding, selection with its
// notifications, multiple selection, scrolling.
#include "dialog_test_support.h"

#include <cstring>

namespace {

// Fixture whose helpers reach a list through messages alone, so the tests see only what a program
// would.
class ListBoxTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        parent = TopLevel();
    }
    // Each list beside the one before, so that clicks find it.
    HWND List(DWORD style, int height = 120)
    {
        // Lists are 150 wide and 160 apart, so they start at x 10, 170 and 330. They share the id
        // 30, and tests tell them apart by handle.
        HWND h = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10 + 160 * made++,
                              10, 150, height, parent, static_cast<HMENU>(30), 1, nullptr);
        Pump();
        return h;
    }
    // Returns the index the item landed at, which in a sorted list need not be the last.
    static int Add(HWND list, const char* text)
    {
        return static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(text)));
    }
    static std::vector<std::string> Items(HWND list)
    {
        std::vector<std::string> out;
        int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT takes no buffer size, so item texts in these tests must stay under 64
            // characters.
            char text[64];
            SendMessage(list, LB_GETTEXT, i, PointerToLParam(text));
            out.push_back(text);
        }
        return out;
    }
    static POINT ItemPoint(HWND list, int index)
    {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, index, PointerToLParam(&r));
        // Five pixels in from the left and halfway down the item. The rectangle is relative to the
        // list, while clicks need screen coordinates.
        POINT p{r.left + 5, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }
    HWND parent = 0;
    int made = 0;
};

TEST_F(ListBoxTest, ItemsAreAddedSortedOrWhereAskedAndRemoved)
{
    HWND sorted = List(LBS_SORT);
    for (const char* s : {"pear", "Apple", "fig", "apple2"})
        Add(sorted, s);
    EXPECT_EQ(Items(sorted), (std::vector<std::string>{"Apple", "apple2", "fig", "pear"}));
    HWND plain = List(0);
    for (const char* s : {"b", "a"})
        Add(plain, s);
    // Inserting at 1 pushes "a" to 2, an index of -1 appends at 3, and 9 lies past the end of the
    // four items and is refused.
    EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 1, PointerToLParam("mid")), 1);
    EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, static_cast<WPARAM>(-1), PointerToLParam("end")), 3);
    EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 9, PointerToLParam("x")), LB_ERR);
    EXPECT_EQ(Items(plain), (std::vector<std::string>{"b", "mid", "a", "end"}));
    // Returns how many items remain, 3 of 4, and not the index removed.
    EXPECT_EQ(SendMessage(plain, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(plain, LB_DELETESTRING, 5, 0), LB_ERR);
    // With "b" gone, index 0 is now "mid", whose length is 3.
    EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 0, 0), 3);
    EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 7, 0), LB_ERR);
    SendMessage(plain, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(plain, LB_GETCOUNT, 0, 0), 0);
    // Emptying the list takes the selection with it.
    EXPECT_EQ(SendMessage(plain, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, FindAndSelectStringMatchPrefixesWithoutCaseFromAfterTheStart)
{
    HWND list = List(0);
    for (const char* s : {"[..]", "ALPHA.PCX", "beta.pcx", "Alpine.tif"})
        Add(list, s);
    // A start of -1 searches from the very first item.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam("al")), 1);
    // The search begins after the given index, so starting at 1 skips "ALPHA.PCX" and finds
    // "Alpine.tif" at 3.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 1, PointerToLParam("al")), 3);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 3, PointerToLParam("al")), 1);  // wraps round
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam("zz")), LB_ERR);
    // Selects as well as finds, which the next line confirms.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), PointerToLParam("BETA")), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, APersonsSelectionNotifiesAndTheProgramsDoesNot)
{
    HWND list = List(LBS_NOTIFY);
    for (const char* s : {"one", "two", "three"})
        Add(list, s);
    Log().clear();
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), 0);
    // An index out of range returns LB_ERR and also removes the selection, so the first item is no
    // longer selected.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(Notifications(parent, list).empty());
    ClickAt(ItemPoint(list, 1));
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // The click gave the list the focus, so the key moves the selection from 1 to 2 and counts as
    // the user's own.
    Chord(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // Lets the double-click time run out, so the next press starts a fresh pair.
    UserAdvanceClock(1000);
    ClickAt(ItemPoint(list, 0), true);
    Pump();
    std::vector<WORD> seen;
    // Leaves out other codes, such as those for focus changes, which are not the subject here.
    for (WORD code : Notifications(parent, list))
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
            seen.push_back(code);
    // One change each for the click, the Down key and the first press of the double click, then
    // the double click itself.
    EXPECT_EQ(seen, (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
    HWND quiet = List(0);
    Add(quiet, "x");
    Log().clear();
    ClickAt(ItemPoint(quiet, 0));
    Pump();
    // Without LBS_NOTIFY the click still selects, and only the report is missing.
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 0);
    for (WORD code : Notifications(parent, quiet))
        EXPECT_NE(code, LBN_SELCHANGE);
}

TEST_F(ListBoxTest, MultipleSelectionKeepsASelectedFlagPerItem)
{
    HWND list = List(LBS_MULTIPLESEL | LBS_NOTIFY);
    for (const char* s : {"a", "b", "c", "d"})
        Add(list, s);
    // The single selection message is refused by a list with multiple selection.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
    // An index of -1 in the low word means every item.
    SendMessage(list, LB_SETSEL, TRUE, MAKELPARAM(static_cast<WORD>(-1), 0));
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 4);
    // The program clears "b" and the click clears "d", which leaves items 0 and 2 of the four.
    SendMessage(list, LB_SETSEL, FALSE, MAKELPARAM(1, 0));
    ClickAt(ItemPoint(list, 3));  // toggles d off
    Pump();
    int selected[4] = {};
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, PointerToLParam(selected)), 2);
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[1], 2);
    EXPECT_GT(SendMessage(list, LB_GETSEL, 2, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 3, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 8, 0), LB_ERR);
    // The reverse case: a list with single selection has no count to give.
    EXPECT_EQ(SendMessage(List(0), LB_GETSELCOUNT, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, KeyboardScrollsTheListToKeepTheSelectionInView)
{
    // At 60 pixels high the list can't show 30 items at once, so it has to scroll.
    HWND list = List(WS_VSCROLL | LBS_NOTIFY, 60);
    for (int i = 0; i < 30; ++i)
        Add(list, ("item " + std::to_string(i)).c_str());
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SetFocus(list);
    Chord(VK_END);
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 29);
    int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    // The exact top index depends on the font height, so only a lower bound is checked.
    EXPECT_GT(top, 20);
    // The scroll bar has to move in step with the first visible item.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), top);
    Chord(VK_HOME);
    Pump();
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    Add(list, "hidden while drawing is off");
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    // Turning drawing off holds back only the painting: the item is still added, making 31.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 31);
}

}  // namespace
