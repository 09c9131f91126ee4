// Get Tile Pattern (709) run from template 9 as a person would: the name
// typed or "&Load From Clipboard" pressed becomes the tile file's name;
// 118 is enabled only while the clipboard holds a picture.
#include "shell_test_support.h"

#include "file_dialog.h"
#include "picture_dialog.h"
#include "tile.h"

#include <cstring>

namespace {

enum { kLoadFromClipboard = 118 };

class TileDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Tile = TileRecord{};
    }
    void TearDown() override
    {
        Tile = TileRecord{};
        ShellTest::TearDown();
    }
    // Runs the command; when the dialog first waits for input, step acts on it.
    static void Run(DialogStep step)
    {
        RunDialogSteps(
            [] {
                GetTilePatternDialogCommand();
                return 0;
            },
            {std::move(step)});
    }
    static std::string NamePart(const char* name)
    {
        const char* slash = std::strrchr(name, '\\');
        return slash ? slash + 1 : name;
    }
    static void Press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, (WPARAM)id, MAKELONG(0, BN_CLICKED)); }
    static BOOL ClipboardButtonEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, kLoadFromClipboard)); }
};

TEST_F(TileDialogTest, TypedNameBecomesTheTileFileWithTheDefaultExtension)
{
    BOOL enabled = TRUE;
    char title[80] = "";
    Run([&](HWND dialog) {
        enabled = ClipboardButtonEnabled(dialog);
        GetDlgItemText(dialog, IDC_FILE_TITLE, title, sizeof title);
        SetDlgItemText(dialog, IDC_FILE_NAME, "PATTERN");
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(enabled);  // the clipboard is empty
    EXPECT_STREQ(title, "Load a Tile Pattern from Disk");
    EXPECT_EQ(NamePart(Tile.fileName), "PATTERN.PCX");
    EXPECT_EQ(Tile.fileName[1], ':');  // a full name
}

TEST_F(TileDialogTest, LoadFromClipboardNamesTheClipboardWhenItHoldsAPicture)
{
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
    BOOL enabled = FALSE;
    Run([&](HWND dialog) {
        enabled = ClipboardButtonEnabled(dialog);
        Press(dialog, kLoadFromClipboard);
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(NamePart(Tile.fileName), "CLIPBRD.TMP");
}

TEST_F(TileDialogTest, CancelKeepsTheTileFile)
{
    std::strcpy(Tile.fileName, "C:\\KEEP.PCX");
    Run([](HWND dialog) { Press(dialog, IDCANCEL); });
    EXPECT_STREQ(Tile.fileName, "C:\\KEEP.PCX");
}

}  // namespace
