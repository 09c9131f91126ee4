// Menus: building and changing them, item states, templates with the
// right-justified Help pop-up, and choosing commands with the mouse and
// the keyboard.
#include "user_test_support.h"

#include <string>

namespace {

// Checks menus at two levels: calls that build, query and change them directly, and whole runs in
// which injected mouse or key input opens a pop-up and picks an item. SetUp gives a window a bar
// with File, Edit and Help, then empties the shared message log. The input tests queue their
// events, let Pump deliver them, and read the recorded messages through Got and Commands. Where an
// item must be clicked, an idle hook does it, since the pop-up's place is known only once it is
// open.
class MenuTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        bar = CreateMenu();
        file = CreatePopupMenu();
        // Positions in this pop-up count the separator: New is 0, Save 1, the separator 2 and Exit
        // 3.
        AppendMenu(file, MF_STRING, 101, "&New...");
        AppendMenu(file, MF_STRING | MF_GRAYED, 103, "&Save\t^S");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, 110, "E&xit\t^X");
        edit = CreatePopupMenu();
        AppendMenu(edit, MF_STRING, 201, "&Undo\t^U");
        AppendMenu(bar, MF_POPUP, file, "&File");
        AppendMenu(bar, MF_POPUP, edit, "&Edit");
        AppendMenu(bar, MF_POPUP, CreatePopupMenu(), "\b&Help ");
        w = CreateWindow("Plain", "Menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, bar,
                         1, nullptr);
        Pump();
        Log().clear();
    }
    // A command chosen from a menu carries lParam 0, unlike one from an accelerator, so this is
    // checked for each message on the way.
    std::vector<WPARAM> Commands()
    {
        std::vector<WPARAM> ids;
        for (const Received& r : Got(WM_COMMAND, w)) {
            EXPECT_EQ(r.lParam, 0);
            ids.push_back(r.wParam);
        }
        return ids;
    }
    HMENU bar = 0, file = 0, edit = 0;
    HWND w = 0;
};

TEST_F(MenuTest, StatesChecksAndTexts)
{
    EXPECT_EQ(GetMenu(w), bar);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetMenuItemID(file, 3), 110u);
    // A pop-up has no command ID of its own, so asking for one gives -1.
    EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
    // A search by command starts at the bar and goes down into its pop-ups, which is how 103 is
    // found here.
    EXPECT_EQ(GetMenuState(bar, 103, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) >> 8, 4u);  // a pop-up gives its item count
    // The check and enable calls return the state from before the change, so each line also
    // confirms what the earlier one set.
    EXPECT_EQ(CheckMenuItem(bar, 201, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 201, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(bar, 103, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED),
              static_cast<UINT>(MF_DISABLED | MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), -1);
    EXPECT_EQ(EnableMenuItem(0x1234, 103, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

    ASSERT_TRUE(ModifyMenu(bar, 101, MF_BYCOMMAND | MF_STRING, 101, "Zoom &In  ( 3)\t^Z"));
    ASSERT_TRUE(ChangeMenu(bar, 110, "Quit", 110, MF_CHANGE | MF_BYCOMMAND));
    char text[40];
    // The count takes in the ampersand and the tab but not the closing null.
    EXPECT_EQ(GetMenuString(bar, 101, text, sizeof text, MF_BYCOMMAND), 17);
    EXPECT_STREQ(text, "Zoom &In  ( 3)\t^Z");
    GetMenuString(file, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Quit");
    // Position 2 is the separator, so three of the four items remain.
    EXPECT_TRUE(DeleteMenu(file, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_TRUE(HiliteMenuItem(w, bar, 1, MF_BYPOSITION | MF_HILITE));
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_HILITE, static_cast<UINT>(MF_HILITE));
}

TEST_F(MenuTest, MenuBarTakesRoomFromTheClientArea)
{
    RECT with, without;
    GetClientRect(w, &with);
    // Taking the menu off a window does not destroy it, so the same bar can be put back below.
    SetMenu(w, 0);
    GetClientRect(w, &without);
    EXPECT_EQ(without.bottom - with.bottom, GetSystemMetrics(SM_CYMENU));
    SetMenu(w, bar);
    EXPECT_EQ(GetMenu(w), bar);
    EXPECT_FALSE(SetMenu(w, 0x1234));
}

TEST_F(MenuTest, TemplateBuildsPopupsWithTheRightJustifiedHelp)
{
    // Two pop-ups: "&File" with 101 and a grayed 102, then "\b&Help " with 801.
    const BYTE bytes[] = {
        0, 0, 0, 0,                                          // header
        0x10, 0, '&', 'F', 'i', 'l', 'e', 0,                 // MF_POPUP
        0, 0, 101, 0, '&', 'N', 'e', 'w', 0,                 // item
        0x81, 0, 102, 0, '&', 'O', 'p', 'e', 'n', 0,         // MF_GRAYED | MF_END
        0x90, 0, '\b', '&', 'H', 'e', 'l', 'p', ' ', 0,      // MF_POPUP | MF_END
        0x80, 0, 0x21, 3, '&', 'A', 'b', 'o', 'u', 't', 0,   // MF_END, 801
    };
    // In the template a pop-up has flags and text but no ID, and its items follow until one marked
    // MF_END closes that level. Help carries MF_END itself, so the bar ends with its single item.
    HMENU m = LoadMenuIndirect(bytes);
    ASSERT_NE(m, 0);
    EXPECT_EQ(GetMenuItemCount(m), 2);
    EXPECT_EQ(GetMenuState(m, 102, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    // The ID is stored low byte first: 0x21 and 3 give 3 * 256 + 33 = 801.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(m, 1), 0), 801u);
    EXPECT_EQ(LoadMenu(1, MAKEINTRESOURCE(55)), 0);  // no such resource here
    DestroyMenu(m);
    EXPECT_FALSE(IsMenu(m));
}

// Clicks the n-th item of the pop-up menu once it is open.
BOOL ClickPopupItem(BOOL, void* context)
{
    int n = *static_cast<int*>(context);
    // "#32768" is the system's window class for pop-up menus. Until one exists the hook does
    // nothing and keeps the item number for a later turn.
    HWND popup = FindWindow("#32768", nullptr);
    if (popup == 0)
        return FALSE;
    RECT r;
    GetWindowRect(popup, &r);
    int h = GetSystemMetrics(SM_CYMENU);
    // Skips a one-pixel border and n full rows, then goes to the middle of the row. With rows 20
    // high, item 1 is hit at r.top + 1 + 20 + 10. This holds only while the rows above are all of
    // menu height, so not past a separator.
    int y = r.top + 1 + h * n + h / 2;
    UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_DOWN, r.left + 20, y, BACKEND_BUTTON_LEFT, 0, 0});
    UserInjectEvent(BackendEvent{BACKEND_EVENT_MOUSE_UP, r.left + 20, y, BACKEND_BUTTON_LEFT, 0, 0});
    *static_cast<int*>(context) = -1;
    return TRUE;
}

// The click leaves -1 in the context, and this check stops later idle turns from clicking again
// with that as a row number.
BOOL ClickOnce(BOOL blocking, void* context)
{
    if (*static_cast<int*>(context) < 0)
        return FALSE;
    return ClickPopupItem(blocking, context);
}

TEST_F(MenuTest, ClickingTheBarOpensThePopupAndAnItemSendsItsCommand)
{
    int item = 0;
    UserSetIdleHook(ClickOnce, &item);
    Click(10, 30);  // "&File" on the menu bar
    Pump();
    // The hook points at the local item, so it must be removed before the test returns.
    UserSetIdleHook(nullptr, nullptr);
    EXPECT_EQ(Got(WM_INITMENU, w).size(), 1u);
    auto popups = Got(WM_INITMENUPOPUP, w);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].wParam, file);
    // The low word is the pop-up's position in the bar; the high word is 0 because it is not the
    // system menu.
    EXPECT_EQ(popups[0].lParam, MAKELONG(0, 0));
    EXPECT_EQ(Commands(), std::vector<WPARAM>{101});
    EXPECT_EQ(FindWindow("#32768", nullptr), 0);
}

TEST_F(MenuTest, HelpSitsAtTheRightEndOfTheBar)
{
    // The window is 400 wide from x = 0, so 385 lies near the right end, where only a
    // right-justified title would be. The Escapes are queued before Pump so that they can end the
    // menu, the first closing the pop-up and the second leaving the bar.
    Click(385, 30);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Pump();
    auto popups = Got(WM_INITMENUPOPUP, w);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(LOWORD(popups[0].lParam), 2);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, GrayedItemsSendNothing)
{
    int item = 1;  // "&Save", grayed
    UserSetIdleHook(ClickOnce, &item);
    Click(10, 30);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    Pump();
    UserSetIdleHook(nullptr, nullptr);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, AltAndMnemonicsChooseFromTheKeyboard)
{
    SetFocus(w);
    // Alt is needed only to reach the bar; once the pop-up is open, the plain letter X picks its
    // item.
    Key(VK_MENU, true);
    Press('F');
    Key(VK_MENU, false);
    Press('X');  // "E&xit"
    Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{110});
    Log().clear();
    Key(VK_MENU, true);
    Press('E');
    Key(VK_MENU, false);
    // Edit has a single item, so Down can only land on 201.
    Press(VK_DOWN);
    Press(VK_RETURN);
    Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{201});
}

TEST_F(MenuTest, SystemMenuClosesTheWindow)
{
    // FALSE asks for the window's own system menu; TRUE would put the default one back.
    HMENU sys = GetSystemMenu(w, FALSE);
    ASSERT_NE(sys, 0);
    EXPECT_EQ(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    SetFocus(w);
    Key(VK_MENU, true);
    Press(VK_SPACE);
    Key(VK_MENU, false);
    Press('C');
    Pump();
    // Close ends in DefWindowProc, to which the recording procedure passes every message, and that
    // destroys the window.
    EXPECT_FALSE(IsWindow(w));
}

}  // namespace
