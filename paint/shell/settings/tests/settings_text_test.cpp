// The settings-file engine: lines, sections and keys found without regard
// to case, values read by form, and keys put into the held text.
#include "settings_fixture.h"

namespace {

using SettingsText = SettingsTest;

// A key that is not found comes back as "<default>", a text no test here stores as a value, so
// absence can be compared like a value.
std::string Value(LPCSTR section, LPCSTR key)
{
    char value[200];
    GetSetting(section, key, "<default>", value, sizeof value);
    return value;
}

TEST_F(SettingsText, KeysAndSectionsAreFoundWithoutRegardToCase)
{
    // Blanks around the key and before the value are dropped, but the blank after "yes please"
    // belongs to the value. A line without "=" yields no key.
    Hold("[display]\r\nzoominratio=4\r\n"
         " \t Menu \t =  \tyes please \r\n"
         "NoEquals\r\n"
         "[Tools]\nLineWidth = 7\nunits=Inches"  // lone LF ends, no end on the last line
         "\r\n[PRINT\r\nRegMarks=1\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Display", "ZoomInRatio", "4"},
        {"DISPLAY", "menu", "yes please "},
        {"Display", "LineWidth", "<default>"},  // in another section
        {"Display", "NoEquals", "<default>"},
        {"Tools", "LINEWIDTH", "7"},
        {"tools", "Units", "Inches"},
        {"Tools", "RegMarks", "<default>"},  // behind the next section line
        {"Print", "regmarks", "1"},          // a section name without "]"
        {"Fonts", "Bold", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.section, c.key), c.value) << c.section << " / " << c.key;
}

TEST_F(SettingsText, LongLinesAreCutAndTheirRestIsNoLine)
{
    // Both filler lines are longer than SETTINGS_LINE_LIMIT. The key text "CutOut=" takes 7
    // characters of that limit, which leaves SETTINGS_LINE_LIMIT - 7 for the value.
    const std::string filler(200, 'x');
    Hold("[Files]\r\n"
         "CutOut=" + filler + "\r\n"
         "Junk=" + filler + "Palette=A.PAL\r\n"
         "ImageType=PCX\r\n");
    EXPECT_EQ(Value("Files", "CutOut"), std::string(SETTINGS_LINE_LIMIT - 7, 'x'));
    // Palette stands in the part of the Junk line that was cut off. It would be found if reading
    // went on from the cut instead of from the next line end.
    EXPECT_EQ(Value("Files", "Palette"), "<default>");
    EXPECT_EQ(Value("Files", "ImageType"), "PCX");
}

TEST_F(SettingsText, FlagsTellOffFromAbsent)
{
    // "10" counts as on, while "yes" and an empty value give the same answer as the missing key F.
    Hold("[Display]\r\nA=1\r\nB=0\r\nC=yes\r\nD=10\r\nE=\r\n");
    const struct {
        const char* key;
        int answer;
    } cases[] = {{"A", SETTING_ON}, {"B", SETTING_OFF}, {"C", SETTING_ABSENT},
                 {"D", SETTING_ON}, {"E", SETTING_ABSENT}, {"F", SETTING_ABSENT}};
    for (const auto& c : cases)
        EXPECT_EQ(GetSettingFlag("Display", c.key), c.answer) << c.key;
}

TEST_F(SettingsText, IntegersThatAreNotWholeNumbersGiveTheDefault)
{
    // The blank after -7 is allowed, but letters after the digits are not. D does not fit a 32-bit
    // integer and gives 55 rather than a cut-off number.
    Hold("[Tools]\r\nA=12\r\nB=-7 \r\nC=12abc\r\nD=99999999999\r\nE=\r\nF=x\r\n");
    const struct {
        const char* key;
        int value;
    } cases[] = {{"A", 12}, {"B", -7}, {"C", 55}, {"D", 55}, {"E", 55}, {"F", 55}, {"G", 55}};
    for (const auto& c : cases)
        EXPECT_EQ(GetSettingInt("Tools", c.key, 55), c.value) << c.key;
}

TEST_F(SettingsText, PutReplacesInPlaceOrRebuildsTheText)
{
    // The puts build on one another, and the one comparison at the end checks the text they leave
    // together.
    Hold("[DISPLAY]\r\nMenu = 1\r\nZoomInRatio = 3\r\n\r\n[TOOLS]\r\nLineWidth = 1\r\n");
    // The line takes the caller's spelling of the key, so Menu becomes MENU, while the section
    // line stays as it was.
    ASSERT_TRUE(PutSetting("display", "MENU", "0"));        // same length: in place
    ASSERT_TRUE(PutSetting("Display", "ZoomInRatio", "16"));  // longer
    // The new line goes directly behind ZoomInRatio, before the blank line that parts the
    // sections.
    ASSERT_TRUE(PutSetting("Display", "ToolBox", "1"));       // new key after the last one
    ASSERT_TRUE(PutSetting("Tools", "LineWidth", ""));        // empty: nothing changes
    // A new section gets a blank line before it and its name in capitals.
    ASSERT_TRUE(PutSetting("Print", "RegMarks", "1"));        // new section at the end
    EXPECT_EQ(Held(), "[DISPLAY]\r\nMENU = 0\r\nZoomInRatio = 16\r\nToolBox = 1\r\n\r\n"
                      "[TOOLS]\r\nLineWidth = 1\r\n"
                      "\r\n[PRINT]\r\nRegMarks = 1\r\n");
}

TEST_F(SettingsText, PutStartsATextAndEndsAnOpenLastLine)
{
    ASSERT_TRUE(PutSetting("Print", "ColorSep", "1"));
    // A text begun from nothing opens with a line holding one blank, ahead of the first section.
    EXPECT_EQ(Held(), " \r\n[PRINT]\r\nColorSep = 1\r\n");
    Hold("[Tools]\r\nLineWidth=1");
    // The open last line must get its line end first, or the new key would run on behind
    // "LineWidth=1".
    ASSERT_TRUE(PutSetting("Tools", "Units", "Pixels"));
    EXPECT_EQ(Held(), "[Tools]\r\nLineWidth=1\r\nUnits = Pixels\r\n");
}

TEST_F(SettingsText, FilesThatCannotBeHeldAreRefused)
{
    Hold("[Tools]\r\nLineWidth=7\r\n");
    EXPECT_FALSE(LoadSettingsText(DosName("MISSING.INI").c_str()));
    EXPECT_EQ(Value("Tools", "LineWidth"), "<default>");  // the old text is gone too
    // The file is well formed but larger than 65,536 bytes, so its size alone must make the load
    // fail.
    WriteFile("HUGE.INI", "[Tools]\r\nLineWidth=7\r\n" + std::string(70000, ' '));
    EXPECT_FALSE(LoadSettingsText(DosName("HUGE.INI").c_str()));
    EXPECT_FALSE(LoadSettingsText(nullptr));
}

TEST_F(SettingsText, ATextCannotGrowPastOneBlock)
{
    // The held text is 9 + 65500 + 2 = 65511 bytes. "CutOut = ", 100 letters and a line end add
    // 111 and pass 65,536; with the single letter A they add 12 and give 65523, which still fits.
    Hold("[Files]\r\n" + std::string(65500, ';') + "\r\n");
    EXPECT_FALSE(PutSetting("Files", "CutOut", std::string(100, 'C').c_str()));
    EXPECT_EQ(Value("Files", "CutOut"), "<default>");
    EXPECT_TRUE(PutSetting("Files", "CutOut", "A"));
}

} // namespace
