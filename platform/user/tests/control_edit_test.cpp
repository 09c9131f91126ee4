// The "EDIT" class: typing and its notifications, the selection, limits,
// line ends of multi-line fields, the clipboard, fields that do not scroll.
#include "dialog_test_support.h"

#include <cstring>

namespace {

class EditTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        parent = TopLevel();
    }
    // Takes the focus and then clears the log, so a test sees only the notifications it causes.
    // Every field has the same place and id, so tests tell them apart by handle.
    HWND Edit(DWORD style, int width = 200, int height = 24, const char* text = "")
    {
        HWND h = CreateWindow("EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width,
                              height, parent, static_cast<HMENU>(40), 1, nullptr);
        SetFocus(h);
        Pump();
        Log().clear();
        return h;
    }
    static std::pair<int, int> Sel(HWND edit)
    {
        LRESULT r = SendMessage(edit, EM_GETSEL, 0, 0);
        // The start is in the low word and the end, one past the last selected character, in the
        // high word.
        return {LOWORD(r), HIWORD(r)};
    }
    HWND parent = 0;
};

TEST_F(EditTest, TypingChangesTheTextWithUpdateThenChangeForEachCharacter)
{
    HWND e = Edit(ES_AUTOHSCROLL);
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    TypeText("ab");
    Pump();
    EXPECT_EQ(TextOf(e), "ab");
    // Two characters give two complete pairs, not two updates followed by two changes.
    EXPECT_EQ(Notifications(parent, e), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SendMessage(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SetWindowText(e, "12");
    // Text set by the program sends EN_CHANGE but does not count as a modification by the user.
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(Notifications(parent, e).back(), EN_CHANGE);
}

TEST_F(EditTest, SelectionIsReplacedByTypingAndByReplaceSel)
{
    HWND e = Edit(ES_AUTOHSCROLL);
    SetWindowText(e, "hello world");
    // The range goes in lParam, start low and end high; 0 to 5 covers "hello".
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 5));
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 5}));
    TypeText("J");
    Pump();
    EXPECT_EQ(TextOf(e), "J world");
    // An end beyond the text is cut to its length: "J world" has 7 characters, so 1 to 7 is
    // selected.
    SendMessage(e, EM_SETSEL, 0, MAKELONG(1, 0xFFFF));
    EXPECT_EQ(Sel(e), (std::pair<int, int>{1, 7}));
    SendMessage(e, EM_REPLACESEL, 0, PointerToLParam("ump"));
    EXPECT_EQ(TextOf(e), "Jump");
    // The caret ends up behind the inserted text with nothing selected: "J" plus "ump" makes 4.
    EXPECT_EQ(Sel(e), (std::pair<int, int>{4, 4}));
    Chord(VK_HOME);
    Chord(VK_RIGHT, {VK_SHIFT});
    Chord(VK_RIGHT, {VK_SHIFT});
    Pump();
    EXPECT_EQ(Sel(e), (std::pair<int, int>{0, 2}));
    // Delete removes the selected "Ju" and leaves "mp"; Backspace at the end then leaves "m".
    Chord(VK_DELETE);
    Chord(VK_END);
    Chord(VK_BACK);
    Pump();
    EXPECT_EQ(TextOf(e), "m");
    EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
    SendMessage(e, EM_UNDO, 0, 0);
    // Undo takes back only the latest edit, the Backspace, and not the Delete before it.
    EXPECT_EQ(TextOf(e), "mp");
}

TEST_F(EditTest, LimitRefusesTheRestAndSaysSo)
{
    HWND e = Edit(ES_AUTOHSCROLL | ES_UPPERCASE);
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    TypeText("abcd");
    Pump();
    EXPECT_EQ(TextOf(e), "ABC");
    auto n = Notifications(parent, e);
    // Three characters fit and only "d" is refused, so there is exactly one EN_MAXTEXT.
    EXPECT_EQ(std::count(n.begin(), n.end(), EN_MAXTEXT), 1);
}

TEST_F(EditTest, FieldWithoutAutoScrollTakesOnlyWhatItsWidthHolds)
{
    HWND e = Edit(0, 40);
    TypeText("abcdefghijklmnopqrstuvwxyz");
    Pump();
    std::string text = TextOf(e);
    // How many letters fit in 40 pixels depends on the font, so the test asks only for some but
    // not all, and that those kept are the first ones typed.
    EXPECT_GT(text.size(), 0u);
    EXPECT_LT(text.size(), 26u);
    EXPECT_EQ(text, std::string("abcdefghijklmnopqrstuvwxyz").substr(0, text.size()));
    auto n = Notifications(parent, e);
    EXPECT_GT(std::count(n.begin(), n.end(), EN_MAXTEXT), 0);
}

TEST_F(EditTest, MultiLineFieldsEndLinesWithCrLf)
{
    HWND e = Edit(ES_MULTILINE | ES_AUTOVSCROLL, 200, 80);
    TypeText("ab\rcd");
    Pump();
    EXPECT_EQ(TextOf(e), "ab\r\ncd");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
    // CR and LF count as characters, so the second line starts at 4: a, b, CR, LF.
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 4);
    Chord(VK_UP);
    Pump();
    // Up keeps the column: from the end of "cd", column 2, to the end of "ab", position 2.
    EXPECT_EQ(Sel(e), (std::pair<int, int>{2, 2}));
    Chord(VK_DOWN);
    Chord(VK_HOME);
    Chord(VK_BACK);  // takes the whole CR LF
    Pump();
    EXPECT_EQ(TextOf(e), "abcd");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditTest, MultiLineFieldsWrapAtBlanks)
{
    HWND e = Edit(ES_MULTILINE, 80, 200);
    SetWindowText(e, "one two three four five six");
    EXPECT_GT(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
    char line[32];
    WORD size = sizeof line;
    // EM_GETLINE reads the buffer size from its first word, so it must be stored before the call.
    std::memcpy(line, &size, sizeof size);
    int n = static_cast<int>(SendMessage(e, EM_GETLINE, 0, PointerToLParam(line)));
    EXPECT_GT(n, 0);
    // The line comes back without a terminating zero, so the returned length must be used.
    EXPECT_EQ(std::string(line, static_cast<size_t>(n)).substr(0, 3), "one");
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard)
{
    HWND e = Edit(ES_AUTOHSCROLL);
    SetWindowText(e, "abc");
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    // Ctrl+Insert copies, End drops the selection so that it is not replaced, and Shift+Insert
    // pastes behind "abc".
    Chord(VK_INSERT, {VK_CONTROL});
    Chord(VK_END);
    Chord(VK_INSERT, {VK_SHIFT});
    Pump();
    EXPECT_EQ(TextOf(e), "abcabc");
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 2));
    // Shift+Delete cuts "ab" out of "abcabc" and leaves the caret at 0.
    Chord(VK_DELETE, {VK_SHIFT});
    Pump();
    EXPECT_EQ(TextOf(e), "cabc");
    ASSERT_TRUE(OpenClipboard(parent));
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "ab");
    // The handle still belongs to the clipboard, so it is unlocked but not freed.
    GlobalUnlock(h);
    CloseClipboard();
    SendMessage(e, WM_PASTE, 0, 0);
    // The paste goes in at the caret: "ab" before "cabc".
    EXPECT_EQ(TextOf(e), "abcabc");
}

TEST_F(EditTest, FocusChangesAreReported)
{
    HWND e = Edit(ES_AUTOHSCROLL);
    // Creating the second field moves the focus to it and clears the log, so the checks below see
    // only what the next SetFocus causes.
    HWND other = Edit(ES_AUTOHSCROLL);
    SetFocus(e);
    EXPECT_EQ(Notifications(parent, other), std::vector<WORD>{EN_KILLFOCUS});
    EXPECT_EQ(Notifications(parent, e), std::vector<WORD>{EN_SETFOCUS});
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_HASSETSEL),
              DLGC_WANTCHARS | DLGC_HASSETSEL);
}

}  // namespace
