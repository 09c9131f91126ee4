// The paint program's font loaders on the shipped fonts and the Font
// menu's slot texts.
#include "fonts.h"

#include "imagestore.h"
#include "kernel_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Shipped(const char* name)
{
    std::string dos;
    HostPathToDos((std::string(QV_SHIPPED_FONTS) + "/" + name).c_str(), dos);
    return dos;
}

class FontLoading : public ::testing::Test {
protected:
    // The tests load fonts with the VM up, and TearDown releases them before VmExit ends it.
    void SetUp() override { ASSERT_TRUE(VmInit(1)); }
    void TearDown() override
    {
        ReleaseFonts();
        VmExit();
    }
};

TEST_F(FontLoading, LoadsTheShippedFontsAndKeepsTheOldOneOnFailure)
{
    ASSERT_EQ(LoadBitmapFont(Shipped("HELVR12.XFR").c_str()), 0);
    EXPECT_EQ(CurrentFontKind, kFontKindBitmap);
    EXPECT_NE(CurrentBitmapFont.glyphs['A'], 0);
    // The unary plus promotes a BYTE to int, so a failure prints numbers and not characters.
    EXPECT_EQ(+CurrentBitmapFont.header.dfDefaultChar, +CurrentBitmapFont.header.dfFirstChar + 31);
    // A file of the wrong kind gives 3117 and a missing one 3115; after these failures the bitmap
    // font loaded first must still be current.
    EXPECT_EQ(LoadOutlineFont(Shipped("HELVR12.XFR").c_str()), 3117);  // not an outline font
    EXPECT_EQ(CurrentFontKind, kFontKindBitmap);
    EXPECT_EQ(LoadBitmapFont(Shipped("BLOCKS.OTL").c_str()), 3117);
    EXPECT_EQ(LoadBitmapFont("C:\\NO\\SUCH.XFR"), 3115);
    EXPECT_NE(CurrentBitmapFont.glyphs['A'], 0);
    ASSERT_EQ(LoadOutlineFont(Shipped("BLOCKS.OTL").c_str()), 0);
    EXPECT_EQ(CurrentFontKind, kFontKindOutline);
    EXPECT_EQ(CurrentBitmapFont.glyphs['A'], 0);  // one font at a time
    EXPECT_TRUE(CurrentOutlineFont.present);
}

// Slots count from 0 but show from 1. The base name starts after the last backslash or the drive
// colon, is cut to 8 characters ("LONGERNAME" becomes "Longerna") and padded to 8, so the kinds
// line up.
TEST(FontSlots, ItemTextIsTheBaseNameAndTheKind)
{
    char text[40];
    FontSlotText("C:\\FONTS\\TIMES.XFR", kFontKindBitmap, 0, text, sizeof text);
    EXPECT_STREQ(text, "&1. Times    (Bit)");
    FontSlotText("D:BLOCKS.OTL", kFontKindOutline, 2, text, sizeof text);
    EXPECT_STREQ(text, "&3. Blocks   (Otl)");
    FontSlotText("C:\\LONGERNAME.XFR", kFontKindBitmap, 1, text, sizeof text);
    EXPECT_STREQ(text, "&2. Longerna (Bit)");
}

}  // namespace
