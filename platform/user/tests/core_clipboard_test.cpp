// The clipboard: opening, owners, delayed rendering, private formats and
// the viewer chain.
#include "user_test_support.h"

#include "platform.h"

namespace {

// A movable block of 4 bytes of which only the first is set, so tests may look at no other. Once
// given to SetClipboardData it belongs to the clipboard.
HGLOBAL Block(BYTE value)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    p[0] = value;
    GlobalUnlock(h);
    return h;
}

BYTE FirstByte(HGLOBAL h)
{
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    // Gives 0 for a block that can't be locked, so tests store nonzero bytes to tell data from
    // failure.
    BYTE v = p ? p[0] : 0;
    GlobalUnlock(h);
    return v;
}

// Plays a clipboard owner that renders late. The two requests put in different bytes, 0x5A and
// 0x77, so a test can tell which one produced the data.
LRESULT RendererProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window asking for the data has the clipboard open at this point, so it must not be
    // opened again here. For WM_RENDERALLFORMATS nobody has, so that branch opens and closes it.
    if (message == WM_RENDERFORMAT)
        SetClipboardData(wParam, Block(0x5A));
    if (message == WM_RENDERALLFORMATS) {
        OpenClipboard(hwnd);
        SetClipboardData(CF_TEXT, Block(0x77));
        CloseClipboard();
    }
    return RecordingProc(hwnd, message, wParam, lParam);
}

class ClipboardTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = RendererProc;
        wc.hInstance = 1;
        wc.lpszClassName = "Renderer";
        ASSERT_NE(RegisterClass(&wc), 0);
        owner = CreateWindow("Renderer", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
        other = TopLevel();
        Log().clear();
    }
    void TearDown() override
    {
        // An armed fault would otherwise carry over into the next test.
        PlatformFaultClearAll();
        UserTest::TearDown();
    }
    HWND owner = 0;
    HWND other = 0;
};

TEST_F(ClipboardTest, OnlyOneOpenerAtATimeAndEmptyNeedsItOpen)
{
    EXPECT_FALSE(EmptyClipboard());
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_EQ(GetOpenClipboardWindow(), owner);
    EXPECT_TRUE(CloseClipboard());
    // A second close fails because the clipboard is no longer open.
    EXPECT_FALSE(CloseClipboard());
    PlatformFaultArm(FAULT_OPENCLIPBOARD, 0, 1);
    // The armed fault refuses this one attempt, and the next goes through.
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_TRUE(OpenClipboard(other));
    CloseClipboard();
}

TEST_F(ClipboardTest, DelayedRenderingAsksTheOwnerWhenTheDataIsWanted)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A handle of 0 is a promise to supply the data when somebody wants it.
    SetClipboardData(CF_BITMAP, 0);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardOwner(), owner);
    // The format is listed as available, yet asking about it must not make the owner render.
    EXPECT_TRUE(Got(WM_RENDERFORMAT).empty());
    ASSERT_TRUE(OpenClipboard(other));
    // Text was never promised, so the answer is 0 and the owner is not asked; the single request
    // counted below is for the bitmap.
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    HANDLE data = GetClipboardData(CF_BITMAP);
    auto asked = Got(WM_RENDERFORMAT, owner);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, CF_BITMAP);
    EXPECT_EQ(FirstByte(data), 0x5A);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), data);  // rendered once
    EXPECT_EQ(Got(WM_RENDERFORMAT).size(), 1u);
    CloseClipboard();
}

TEST_F(ClipboardTest, EmptyingTellsTheOldOwnerAndTheNewOneTakesOver)
{
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block(1));
    CloseClipboard();
    Log().clear();
    OpenClipboard(other);
    // Emptying, not opening, is what changes the owner.
    EmptyClipboard();
    EXPECT_EQ(Got(WM_DESTROYCLIPBOARD, owner).size(), 1u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(GetClipboardOwner(), other);
    CloseClipboard();
}

TEST_F(ClipboardTest, PromisedFormatsAreRenderedWhenTheOwnerGoes)
{
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, 0);
    CloseClipboard();
    DestroyWindow(owner);
    // The promise could not be kept once the window is gone, so the owner is asked to render
    // everything while it is being destroyed.
    EXPECT_EQ(Got(WM_RENDERALLFORMATS).size(), 1u);
    OpenClipboard(other);
    EXPECT_EQ(FirstByte(GetClipboardData(CF_TEXT)), 0x77);
    CloseClipboard();
}

TEST_F(ClipboardTest, PrivateFormatsHaveNamesAndEnumerateInOrder)
{
    UINT kavex = RegisterClipboardFormat("KavexDW");
    // Registered formats have numbers from 0xC000 up, apart from the predefined ones.
    EXPECT_GE(kavex, 0xC000u);
    // Names match without regard to case and give the same number, but the first spelling is the
    // one kept.
    EXPECT_EQ(RegisterClipboardFormat("kavexdw"), kavex);
    char name[40];
    // The length returned leaves out the terminating zero.
    EXPECT_EQ(GetClipboardFormatName(kavex, name, sizeof name), 7);
    EXPECT_STREQ(name, "KavexDW");
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(kavex, Block(3));
    SetClipboardData(CF_BITMAP, 0);
    // Formats come in the order they were set. Passing 0 starts the walk, and a result of 0 ends
    // it.
    EXPECT_EQ(EnumClipboardFormats(0), kavex);
    EXPECT_EQ(EnumClipboardFormats(kavex), static_cast<UINT>(CF_BITMAP));
    EXPECT_EQ(EnumClipboardFormats(CF_BITMAP), 0u);
    CloseClipboard();
}

TEST_F(ClipboardTest, ViewerChainHearsOfChangesAndOfLeavers)
{
    // Returns the viewer that was first before, none here, and the new one is told to draw at
    // once.
    EXPECT_EQ(SetClipboardViewer(other), 0);
    EXPECT_EQ(Got(WM_DRAWCLIPBOARD, other).size(), 1u);
    HWND next = SetClipboardViewer(owner);
    // The newest viewer becomes the head and is given the next one, which it needs later to leave
    // the chain.
    EXPECT_EQ(next, other);
    Log().clear();
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block(2));
    CloseClipboard();
    EXPECT_EQ(Got(WM_DRAWCLIPBOARD, owner).size(), 1u);
    ChangeClipboardChain(other, 0);
    // The leaver is not the head, so the head is told and finds the leaving window in wParam.
    auto change = Got(WM_CHANGECBCHAIN, owner);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].wParam, other);
    // When the head itself leaves, the window passed as next takes its place.
    ChangeClipboardChain(owner, next);
    EXPECT_EQ(GetClipboardViewer(), other);
}

}  // namespace
