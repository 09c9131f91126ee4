// Reading and writing the five sections: every key into its place, values
// that are not acceptable ignored, the written text in table order, and the
// effects that reach other parts of the program.
#include "settings_fixture.h"

#include "platform.h"
#include "views.h"

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

using SettingsSections = SettingsTest;

BOOL SameRecord(const SettingsRecord& a, const SettingsRecord& b)
{
    // Compares every byte, including padding and whatever follows the end of each name, so two
    // records that print alike can still differ here. It suits records that both began as
    // DefaultSettings().
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the palette loader and the Font menu were handed.
std::string LoadedPalette;
// Kept because the palette flags are up during the loader call alone; by the time ReadSettings
// returns they are down again.
WORD ModeBWhileLoading = 0;
std::vector<std::pair<std::string, int>> AddedFonts;

BOOL RecordPalette(LPCSTR name)
{
    // These globals outlive a test, so a test that registers the recorders clears them first.
    LoadedPalette = name;
    ModeBWhileLoading = ModeWordB;
    return TRUE;
}

void RecordFont(LPCSTR name, int kind) { AddedFonts.emplace_back(name, kind); }

TEST_F(SettingsSections, TheStartupFileIsReadFromTheConfigurationFolder)
{
    const std::string path = PlatformConfigDir() + "/QVWAND.INI";
    // Lower-case names and an equals sign without blanks show that neither letter case nor spacing
    // matters to the reader.
    std::ofstream(path, std::ios::binary) << "[display]\r\nzoominratio=4\r\n";
    ReadStartupSettings();
    unlink(path.c_str());
    EXPECT_EQ(ZoomInRate, 4);
    // The workspace name is the default file name from the fixture, not the path of the start-up
    // file just read.
    EXPECT_STREQ(Settings.workspaceName, "Untitled.INI");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SettingsSections, GarbageAndValuesOutOfRangeChangeNothing)
{
    // This file exists but is no font, while the other font and palette names lead to no file at
    // all. Both sorts must be passed over.
    WriteFile("NOVEL.TXT", "not a font");
    const std::string wrongKind = DosName("NOVEL.TXT");
    // The text opens with control bytes, a line with no key, stray brackets, an overlong line and
    // a key outside any section. After that come all five sections, with values that are empty, of
    // the wrong kind or outside their range, such as Brightness=256 and ZoomInRatio=5.
    WriteFile("BAD.INI",
              "\x01\x02\x03\r\n=\r\n[\r\n]]]\r\n" + std::string(300, '=') + "\r\nMenu\r\n"
              "[Display]\r\nMenu=yes\r\nScrollBars=2\r\nToolBox=\r\nZoomInRatio=5\r\nZoomOutRatio=7\r\n"
              "DitherPattern=Sparkle\r\nBrightness=256\r\nScreenSize=0\r\nColorHalftone=x\r\n"
              "ContextHelp=maybe\r\n"
              "[Tools]\r\nLineWidth=0\r\nBrushShape=8\r\nColorModel=CMYK\r\nAspectRatio=4.01\r\n"
              "CustomAspect=inf\r\nAspectType=Crooked\r\nSolidColors=?\r\nGradientType=Q\r\n"
              "DitherPattern=\r\nBrightness=-1\r\nScreenSize=99999\r\nGradientSolid=y\r\nUnits=Furlongs\r\n"
              "[Files]\r\nCutOut=\r\nImageType=GIF\r\nPalette=C:\\NO\\SUCH.PAL\r\n"
              "[Fonts]\r\nFont1=C:\\NO\\SUCH.XFR\r\nFont2=" + wrongKind + "\r\nFormat=Vector\r\n"
              "Style=Bold\r\nAlignment=Middle\r\nBold=b\r\nShadowX=501\r\nShadowY=-501\r\nCharSize=0\r\n"
              "IntercharSpace=5000\r\nItalicSlant=361\r\nBaseAngle=99999999999\r\n3DShadow=on\r\n"
              "[Print]\r\nColorSepType=5\r\nColorSep=t\r\nSepNames=\r\nRegMarks=-\r\n");
    const WORD modeA = ModeWordA;
    const WORD modeB = ModeWordB;
    const WORD format = CurrentSlot().formatCode;
    // Toggles are posted as WM_COMMAND messages, so a main window is needed for the check below to
    // be able to catch one.
    Startup.mainWindow = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 10, 10, 0, 0, Startup.instance, nullptr);
    // The result is TRUE although no value was taken: all five sections are there, and refused
    // values do not count against the file.
    EXPECT_TRUE(ReadSettings(&Settings, DosName("BAD.INI").c_str(), TRUE));
    EXPECT_TRUE(SameRecord(Settings, DefaultSettings()));
    EXPECT_EQ(ZoomInRate, 3);
    EXPECT_EQ(ZoomOutRate, 3);
    EXPECT_EQ(ModeWordA, modeA);
    EXPECT_EQ(ModeWordB, modeB);
    EXPECT_EQ(CurrentUnit, UNIT_PIXELS);
    EXPECT_EQ(CurrentSlot().formatCode, format);
    MSG msg;
    // ContextHelp=maybe and SolidColors=? are not flags, so neither may post a toggle.
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << msg.wParam;
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SettingsSections, ValuesGoToTheirPlaces)
{
    // Palette and font names are taken when the files exist, so they are created before the
    // settings are read.
    WriteFile("COLORS.PAL", "palette");
    WriteFile("SCRIPT.XFR", "font");
    WriteFile("CURVES.OTL", "font");
    // The highest frequency depends on the screen's resolution, so it is asked for rather than
    // written as a number.
    const int screen = HalftoneDeviceResolution(HALFTONE_SCREEN);
    const int screenHighest = HighestScreenFrequency(screen);
    RegisterSettingsLoaders(RecordPalette, RecordFont);
    LoadedPalette.clear();
    AddedFonts.clear();
    // Bitmap format is switched on first so that Format=Outline has something to clear.
    ModeWordB |= kBitmapFontFormat;
    // Fixes the printer's resolution, on which the cell size expected for ScreenSize=212 depends.
    DefaultImageXResolution = DefaultImageYResolution = 300;
    // The keys are deliberately untidy: some are out of table order, names vary in letter case,
    // and several values carry further words after a blank or a tab that must be cut off.
    WriteFile("GOOD.INI",
              "[Display]\r\nZoomOutRatio=16\r\nZoomInRatio=8\r\nDitherPattern=hexbayer please\r\n"
              "Brightness=0\r\nColorHalftone=0\r\nScreenSize=" + std::to_string(screenHighest) + "\r\n"
              "[Tools]\r\nLineWidth=40\r\nBrushShape=1\r\nColorModel=hls\r\nAspectRatio=1.5\r\n"
              "CustomAspect=0.25\r\nAspectType=Custom\r\nGradientType=vertical\r\nDitherPattern=Fatting\r\n"
              "GradientSolid=1\r\nUnits=Inches\r\n"
              "[Files]\r\nCutOut=C:\\CUT.PCX and more\r\nImageType=ctiff\r\nPalette=" + DosName("COLORS.PAL") + "\r\n"
              "[Fonts]\r\nFont4=" + DosName("SCRIPT.XFR") + "\tsmall\r\nFont1=" + DosName("curves.otl") + "\r\n"
              "Format=Outline\r\nStyle=Gradient\r\nAlignment=Center\r\nBold=1\r\n3DShadow=1\r\nShadowX=-500\r\n"
              "CharSize=4999\r\nItalicSlant=-360\r\nGradientType=R\r\nGradientSolid=1\r\n"
              "[Print]\r\nColorSepType=3\r\nColorSep=1\r\nSepNames=1\r\nRegMarks=1\r\nDitherPattern=None\r\n"
              "ScreenSize=212\r\n");
    ASSERT_TRUE(ReadSettings(&Settings, DosName("GOOD.INI").c_str(), FALSE));
    const SettingsRecord& s = Settings;
    EXPECT_EQ(ZoomOutRate, 16);
    EXPECT_EQ(ZoomInRate, 8);
    EXPECT_EQ(s.halftone[HALFTONE_SCREEN].method, HALFTONE_HEXBAYER);
    EXPECT_EQ(s.halftone[HALFTONE_SCREEN].brightness, 0);
    EXPECT_EQ(s.halftone[HALFTONE_SCREEN].colour, 0);
    EXPECT_EQ(s.halftone[HALFTONE_SCREEN].frequency, screenHighest);
    // The cell size is not in the file; it is worked out from the frequency when that is read.
    EXPECT_EQ(s.halftone[HALFTONE_SCREEN].cellSize, 2);
    EXPECT_EQ(s.lineWidth, 40);
    // Brush shapes count from one in the file and from zero in the record, so BrushShape=1 is held
    // as 0.
    EXPECT_EQ(s.brushShape, 0);
    EXPECT_EQ(s.colourModel, COLOUR_MODEL_HLS);
    // Reals are held in thousandths: 1.5 becomes 1500 and 0.25 becomes 250.
    EXPECT_EQ(s.aspectRatio, 1500);
    EXPECT_EQ(s.customAspect, 250);
    EXPECT_EQ(s.aspectType, ASPECT_CUSTOM);
    EXPECT_EQ(s.gradientType, GRADIENT_VERTICAL);
    EXPECT_EQ(s.halftone[HALFTONE_GRADIENT].method, HALFTONE_FATTING);
    EXPECT_TRUE(ModeWordA & kGradientSolid);
    EXPECT_EQ(CurrentUnit, UNIT_INCHES);
    // The value ends at its first blank, so "and more" is dropped.
    EXPECT_STREQ(s.cutoutFileName, "C:\\CUT.PCX");
    EXPECT_EQ(CurrentSlot().formatCode, FORMAT_TIFF_COMPRESSED);
    EXPECT_EQ(s.paletteFileName, DosName("COLORS.PAL"));
    EXPECT_EQ(LoadedPalette, DosName("COLORS.PAL"));
    // Both flags must be up while the loader runs and down again once reading is over.
    EXPECT_EQ(ModeBWhileLoading & (kPaletteFileLoadA | kPaletteFileLoadB), kPaletteFileLoadA | kPaletteFileLoadB);
    EXPECT_EQ(ModeWordB & (kPaletteFileLoadA | kPaletteFileLoadB), 0);
    // Font1 to Font4 count from one and the array from zero, so Font4 lands in element 3.
    EXPECT_EQ(s.fontFiles[3], DosName("SCRIPT.XFR"));
    EXPECT_EQ(s.fontFiles[0], DosName("curves.otl"));
    // The whole list is compared, so the order of the calls counts as well as the kinds: Font4
    // comes before Font1, the .XFR file as a bitmap font and the .OTL file as an outline font.
    const std::vector<std::pair<std::string, int>> fonts = {{DosName("SCRIPT.XFR"), FONT_KIND_BITMAP},
                                                            {DosName("curves.otl"), FONT_KIND_OUTLINE}};
    EXPECT_EQ(AddedFonts, fonts);
    EXPECT_FALSE(ModeWordB & kBitmapFontFormat);
    // Style, Alignment, Bold and 3DShadow each add their own bits to one word, so reading one key
    // must not wipe out what another has set.
    EXPECT_EQ(s.textStyle, TEXT_GRADIENT | TEXT_CENTERED | TEXT_BOLD | TEXT_3DSHADOW);
    EXPECT_EQ(s.shadowX, -500);
    EXPECT_EQ(s.charSize, 4999);
    EXPECT_EQ(s.italicSlant, -360);
    EXPECT_EQ(s.textGradientType, GRADIENT_RADIAL);
    EXPECT_EQ(s.textGradientSolid, 1);
    EXPECT_EQ(s.colourSepType, 3);
    // Three flags of one each, so a sum of 3 shows that all were set.
    EXPECT_EQ(s.colourSeps + s.sepNames + s.regMarks, 3);
    EXPECT_EQ(s.halftone[HALFTONE_PRINTER].method, HALFTONE_NONE);
    EXPECT_EQ(s.halftone[HALFTONE_PRINTER].frequency, 212);
    EXPECT_EQ(s.halftone[HALFTONE_PRINTER].cellSize, 2);
}

TEST_F(SettingsSections, WritingFollowsTheTablesAndWritesUnknownCodesByDefaultNames)
{
    // No list holds method 999 or unit 7. The file below must carry Bayer and Pixels for them,
    // names that can be read back.
    Settings.halftone[HALFTONE_PRINTER].method = 999;
    Settings.aspectType = 0;
    Settings.gradientType = 103;
    // Outline and gradient are both set here, yet the file has room for one style, and Outline is
    // the one expected.
    Settings.textStyle = TEXT_OUTLINE | TEXT_GRADIENT | TEXT_JUSTIFIED;
    Settings.colourSepType = 3;
    Settings.regMarks = 1;
    CurrentUnit = 7;
    CurrentSlot().formatCode = FORMAT_EPS;
    ASSERT_TRUE(WriteSettings(&Settings, DosName("NEW.INI").c_str()));
    const std::string text = ReadFile("NEW.INI");
    // The text starts with a blank because a new held text is a single blank, and each section
    // header brings a line end before it. CutOut, the palette file and the fonts are missing
    // because their names are empty. The default brush shape 1 appears as 2, since the file counts
    // from one.
    const char* sections[] = {
        " \r\n[DISPLAY]\r\nCaptionBar = 1\r\nMenu = 1\r\nPalette = 1\r\nScrollBars = 1\r\nToolBox = 1\r\n"
        "ContextHelp = 1\r\nInfoLineHelp = 1\r\nZoomOutRatio = 3\r\nZoomInRatio = 3\r\n"
        "DitherPattern = Bayer\r\nBrightness = 128\r\nScreenSize = 12\r\nColorHalftone = 1\r\n",
        "\r\n[TOOLS]\r\nLineWidth = 1\r\nBrushShape = 2\r\nColorModel = RGB\r\nAspectRatio = 1.00\r\n"
        "CustomAspect = 1.00\r\nAspectType = Printer\r\nSolidColors = 0\r\nGradientType = H\r\n"
        "DitherPattern = Bayer\r\nBrightness = 128\r\nScreenSize = 24\r\nColorHalftone = 1\r\n"
        "GradientSolid = 0\r\nUnits = Pixels\r\n",
        "\r\n[FILES]\r\nImageType = PCX\r\n",
        "\r\n[FONTS]\r\nFormat = Outline\r\nStyle = Outline\r\nAlignment = Justify\r\nBold = 0\r\n"
        "Italic = 0\r\nUnderline = 0\r\nTransparent = 0\r\nShadow = 0\r\nGradientType = H\r\n"
        "GradientSolid = 0\r\nShadowX = 4\r\nShadowY = 4\r\n3DShadow = 0\r\nCharSize = 36\r\n"
        "IntercharSpace = 0\r\nInterlineSpace = 0\r\nItalicSlant = 15\r\nBaseAngle = 0\r\n",
        "\r\n[PRINT]\r\nDitherPattern = Bayer\r\nBrightness = 128\r\nScreenSize = 53\r\nColorHalftone = 1\r\n"
        "ColorSepType = 3\r\nColorSep = 0\r\nSepNames = 0\r\nRegMarks = 1\r\n",
    };
    std::string expected;
    for (const char* section : sections)
        expected += section;
    // Comparing the whole text checks the order of sections and keys, the spacing and the line
    // ends in one go.
    EXPECT_EQ(text, expected);
}

TEST_F(SettingsSections, AWorkspaceReadsBackWhatWasSaved)
{
    // The palette and the font must exist, or their names would be refused on reading and the
    // records would differ.
    WriteFile("COLORS.PAL", "palette");
    WriteFile("SCRIPT.XFR", "font");
    SettingsRecord& s = Settings;
    // The cell size of 0 is a placeholder, filled in by the loop below.
    s.halftone[HALFTONE_GRADIENT] = {HALFTONE_DIFFUSED, 0, 20, 200, 0, 0};
    // Reading a frequency sets the cell size the device gives it.
    for (int record = 0; record < HALFTONE_RECORDS; ++record)
        ASSERT_TRUE(SetScreenFrequency(&s.halftone[record], s.halftone[record].frequency,
                                       HalftoneDeviceResolution(record)));
    s.lineWidth = 9;
    s.brushShape = 6;
    s.colourModel = COLOUR_MODEL_HLS;
    s.aspectRatio = 2500;
    // 330 is written as 0.33 and comes back as 330. A value with a last digit other than zero
    // would not survive the two decimals.
    s.customAspect = 330;
    s.aspectType = ASPECT_PRINTER;
    s.gradientType = GRADIENT_RADIAL;
    std::strcpy(s.cutoutFileName, "C:\\PARTS\\CUT.PCX");
    std::strcpy(s.paletteFileName, DosName("COLORS.PAL").c_str());
    std::strcpy(s.fontFiles[1], DosName("SCRIPT.XFR").c_str());
    s.charSize = 120;
    s.intercharSpace = -12;
    s.interlineSpace = 30;
    s.baseAngle = 45;
    s.shadowY = -7;
    s.textGradientType = GRADIENT_VERTICAL;
    s.textStyle = TEXT_OUTLINE | TEXT_TRANSPARENT | TEXT_UNDERLINE | TEXT_ITALIC | TEXT_SHADOW | TEXT_FLUSH_RIGHT;
    s.colourSeps = 1;
    s.sepNames = 1;
    CurrentUnit = UNIT_PICAS;
    ZoomInRate = 6;
    ZoomOutRate = 2;
    ModeWordA |= kGradientSolid;
    ModeWordB |= kBitmapFontFormat;
    CurrentSlot().formatCode = FORMAT_TIFF_UNCOMPRESSED;
    const std::string name = DosName("ROUND.INI");
    ASSERT_TRUE(SaveWorkspaceAs(name.c_str()));
    EXPECT_EQ(Settings.workspaceName, name);
    // Copied after the save, so that it includes the workspace name SaveWorkspaceAs has just set.
    const SettingsRecord saved = Settings;
    const WORD modeA = ModeWordA;
    const WORD modeB = ModeWordB;

    // Dropping the held text and putting everything back to other values means that what is found
    // later can have come from the file alone.
    FreeSettingsText();
    Settings = DefaultSettings();
    CurrentUnit = UNIT_PIXELS;
    ZoomInRate = ZoomOutRate = 3;
    ModeWordA &= ~kGradientSolid;
    ModeWordB &= ~kBitmapFontFormat;
    CurrentSlot().formatCode = FORMAT_PCX;
    ASSERT_TRUE(OpenWorkspaceFrom(name.c_str()));
    // The workspace name is part of the comparison, so this also shows that opening the file has
    // set it.
    EXPECT_TRUE(SameRecord(Settings, saved));
    EXPECT_EQ(CurrentUnit, UNIT_PICAS);
    EXPECT_EQ(ZoomInRate, 6);
    EXPECT_EQ(ZoomOutRate, 2);
    EXPECT_EQ(ModeWordA, modeA);
    EXPECT_EQ(ModeWordB, modeB);
    EXPECT_EQ(CurrentSlot().formatCode, FORMAT_TIFF_UNCOMPRESSED);
}

TEST_F(SettingsSections, MissingSectionsReadWhatIsThere)
{
    WriteFile("PART.INI", "[Tools]\r\nLineWidth=7\r\n");
    // FALSE reports the missing sections, yet the value that is there has still been taken.
    EXPECT_FALSE(ReadSettings(&Settings, DosName("PART.INI").c_str(), FALSE));
    EXPECT_EQ(Settings.lineWidth, 7);
    std::strcpy(Settings.workspaceName, "KEPT.INI");
    // A file that cannot be opened must leave the current workspace name alone.
    EXPECT_FALSE(OpenWorkspaceFrom(DosName("NONE.INI").c_str()));
    EXPECT_STREQ(Settings.workspaceName, "KEPT.INI");
    // One box in all: the incomplete file read directly through ReadSettings raised none, and the
    // failed open raised this one.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(DosName("NONE.INI") + " is not a valid workspace file."), std::string::npos)
        << boxes_[0];
}

TEST_F(SettingsSections, OpeningAWorkspaceSwapsInItsLayout)
{
    WriteFile("LAYOUT.INI", "[Display]\r\nMenu=0\r\nToolBox=0\r\nPalette=0\r\nScrollBars=1\r\nCaptionBar=1\r\n");
    const WORD before = ModeWordA;
    // The last argument decides whether the layout keys count. FALSE leaves the mode word as it
    // was, and TRUE brings in the file's layout.
    ReadSettings(&Settings, DosName("LAYOUT.INI").c_str(), FALSE);
    EXPECT_EQ(ModeWordA, before);  // at start-up the layout keys do nothing
    ReadSettings(&Settings, DosName("LAYOUT.INI").c_str(), TRUE);
    // The two help options share the low byte with the layout bits and are masked out before
    // comparing.
    EXPECT_EQ(LOBYTE(ModeWordA) & ~(kContextHelp | kInfoLineHelp), kLayoutScrollBars | kLayoutCaptionBar);
    // The layout in force before the read is not lost but becomes the alternate one.
    EXPECT_EQ(AlternateLayout.layoutBits,
              kLayoutScrollBars | kLayoutToolbox | kLayoutPalette | kLayoutMenu | kLayoutWidthBox);
}

TEST_F(SettingsSections, HelpOptionsAndSolidColorsPostTheirToggles)
{
    const struct {
        DWORD displayColours;
        int bitsPerPixel, planes;
        std::vector<WPARAM> posted;
    } cases[] = {
        {256, 8, 1, {803, 307}},
        {256, 1, 1, {803}},  // a black-and-white image
        {2, 8, 1, {803}},    // a black-and-white display
    };
    // ContextHelp=0 differs from the state the fixture sets, while InfoLineHelp=1 agrees with it,
    // so of these two the first alone calls for a toggle. In the table above, 803 is expected in
    // every case, and 307 drops out when either the image or the display is black-and-white.
    WriteFile("HELP.INI", "[Display]\r\nContextHelp=0\r\nInfoLineHelp=1\r\n[Tools]\r\nSolidColors=1\r\n");
    Startup.mainWindow = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 10, 10, 0, 0, Startup.instance, nullptr);
    for (const auto& c : cases) {
        Startup.displayCaps.colours = c.displayColours;
        CurrentSlot().bitsPerPixel = c.bitsPerPixel;
        CurrentSlot().planes = c.planes;
        ReadSettings(&Settings, DosName("HELP.INI").c_str(), FALSE);
        std::vector<WPARAM> posted;
        MSG msg;
        // The messages are taken off the queue but not dispatched, so the toggles do not take
        // effect and each case starts from the same state with an empty queue.
        while (PeekMessage(&msg, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted.push_back(msg.wParam);
        EXPECT_EQ(posted, c.posted) << c.displayColours << " colours, " << c.bitsPerPixel << " bits";
    }
}

TEST(ScreenFrequency, OnlyWhatTheDeviceAllowsIsTaken)
{
    const struct {
        int linesPerInch;
        BOOL taken;
        int cell;
    } cases[] = {{26, TRUE, 16}, {53, TRUE, 8}, {212, TRUE, 2}, {25, FALSE, 0}, {213, FALSE, 0}, {0, FALSE, 0}};
    // At 300 dots per inch the table tries both ends of the range, 26 and 212, and the values just
    // outside, 25 and 213.
    for (const auto& c : cases) {
        // Frequency and cell size start at 7, a value that no accepted case produces, so a refused
        // frequency must leave both at 7. The cell of 0 in the refused rows is not used.
        HalftoneSettings record = {HALFTONE_BAYER, 7, 7, 128, 1, 0};
        EXPECT_EQ(SetScreenFrequency(&record, c.linesPerInch, 300), c.taken) << c.linesPerInch;
        EXPECT_EQ(record.frequency, c.taken ? c.linesPerInch : 7) << c.linesPerInch;
        EXPECT_EQ(record.cellSize, c.taken ? c.cell : 7) << c.linesPerInch;
    }
    // The two resolutions differ, so the 600 expected for the printer cannot have come from the
    // horizontal one.
    DefaultImageXResolution = 300;
    DefaultImageYResolution = 600;
    EXPECT_EQ(HalftoneDeviceResolution(HALFTONE_PRINTER), 600);
}

} // namespace
