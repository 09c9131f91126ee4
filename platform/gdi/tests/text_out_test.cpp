// Text through the API: the glyph pixels TextOut leaves in opaque and
// transparent mode, extents, metrics, font choice, ExtTextOut's options
// and DrawText's layout.
#include <cstring>

#include "draw_test_canvas.h"
#include "fnt_font.h"
#include "text_layout.h"

namespace {

// Draws text on memory canvases through the public calls and compares the outcome with what the
// font data predicts: SelectedFont fetches the font the device context uses, and Ink works out
// from its glyphs where black pixels belong. Further tests hold extents, metrics and font choice
// against fixed values or sums of character widths. For the driver test the canvas is redirected
// to a copied entry table, whose replaced text entries record their arguments in g_text, so that
// the test sees what reached the driver and that the bitmap stayed white.
const FONTINFO* SelectedFont(HDC dc)
{
    return gtext::DcFont(*gdi::LookupDC(dc));
}

// Walks the string and takes each glyph's width off x until x falls inside one: with widths 8 and
// 7, x = 10 is column 2 of the second glyph. Past the last character there is no ink.
bool Ink(const FONTINFO* font, const char* text, int x, int y)
{
    for (const char* c = text; *c; ++c) {
        const gtext::FntGlyph g = gtext::FntGlyphOf(font, (unsigned char)*c);
        if (x < g.width)
            return (g.bits[(x / 8) * font->dfPixHeight + y] >> (7 - x % 8)) & 1;
        x -= g.width;
    }
    return false;
}

// Stripes to tell the background apart from the paper of opaque text.
void Stripes(Canvas& canvas, int width, int height)
{
    for (int y = 0; y < height; y += 2)
        PatBlt(canvas.dc(), 0, y, width, 1, BLACKNESS);
}

TEST(TextOut, GlyphsInOpaqueAndTransparentMode)
{
    const char* text = "Hg&W";
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        Canvas canvas(60, 24);
        // On the white canvas alone both modes would look the same; the black even rows show
        // whether the paper was painted.
        Stripes(canvas, 60, 24);
        SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
        SetBkMode(canvas.dc(), mode);
        SetTextColor(canvas.dc(), RGB(0, 0, 0));
        SetBkColor(canvas.dc(), RGB(255, 255, 255));
        ASSERT_TRUE(TextOut(canvas.dc(), 3, 2, text, 4));
        const FONTINFO* font = SelectedFont(canvas.dc());
        const int extent = LOWORD(GetTextExtent(canvas.dc(), text, 4));
        const std::vector<std::string> picture = canvas.Picture();
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x) {
                // The text cell spans the whole extent and the font's full height from (3, 2),
                // right and bottom edges excluded. Ink is tested first, then opaque paper; what
                // remains must still be the stripe.
                const bool inCell = x >= 3 && x < 3 + extent && y >= 2 && y < 2 + font->dfPixHeight;
                const char stripe = y % 2 == 0 ? '#' : '.';
                char expect = stripe;
                if (inCell && Ink(font, text, x - 3, y - 2))
                    expect = '#';
                else if (inCell && mode == OPAQUE)
                    expect = '.';
                ASSERT_EQ(picture[y][x], expect) << x << "," << y;
            }
    }
}

TEST(TextOut, ExtentsFollowTheCharacterWidths)
{
    Canvas canvas(8, 8);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const FONTINFO* font = SelectedFont(dc);
    const int widthM = gtext::FntCharWidth(font, 'M');
    const int widthE = gtext::FntCharWidth(font, 'E');
    EXPECT_EQ(GetTextExtent(dc, "ME", 2), (DWORD)MAKELONG(widthM + widthE, font->dfPixHeight));
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0);
    SetTextCharacterExtra(dc, 3);
    // The extra is added after both characters, the last included: 2 * 3 = 6.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "ME", 2)), widthM + widthE + 6);
    SetTextCharacterExtra(dc, 0);
    // The 5 extra pixels are shared by the two spaces, and none may be lost though 5 does not
    // divide by 2.
    SetTextJustification(dc, 5, 2);
    const int space = gtext::FntCharWidth(font, ' ');
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "M M M", 5)), 3 * widthM + 2 * space + 5);
    SetTextJustification(dc, 0, 0);
    // The range is inclusive, so 'M' to 'O' fills three widths.
    int widths[3];
    ASSERT_TRUE(GetCharWidth(dc, 'M', 'O', widths));
    EXPECT_EQ(widths[0], widthM);
    EXPECT_EQ(widths[2], gtext::FntCharWidth(font, 'O'));
    EXPECT_FALSE(GetCharWidth(dc, 'O', 'M', widths));
}

TEST(TextOut, MetricsAndFaceOfTheStockFonts)
{
    Canvas canvas(8, 8);
    HDC dc = canvas.dc();
    struct Expect {
        int stock;
        const char* face;
        bool fixed;
        BYTE charset;
    };
    const Expect cases[] = {
        {SYSTEM_FONT, "System", false, ANSI_CHARSET},      {SYSTEM_FIXED_FONT, "Fixedsys", true, ANSI_CHARSET},
        {OEM_FIXED_FONT, "Terminal", true, OEM_CHARSET},   {ANSI_FIXED_FONT, "Courier", true, ANSI_CHARSET},
        {ANSI_VAR_FONT, "Helv", false, ANSI_CHARSET},      {DEVICE_DEFAULT_FONT, "System", false, ANSI_CHARSET},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.face);
        SelectObject(dc, GetStockObject(e.stock));
        char face[LF_FACESIZE];
        // The returned length leaves out the terminating null.
        EXPECT_EQ(GetTextFace(dc, sizeof face, face), (int)std::strlen(e.face));
        EXPECT_STREQ(face, e.face);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        // The low bit of tmPitchAndFamily is set for variable pitch, so a fixed font has it clear.
        EXPECT_EQ((tm.tmPitchAndFamily & 1) == 0, e.fixed);
        EXPECT_EQ(tm.tmCharSet, e.charset);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        if (e.fixed) {
            EXPECT_EQ(LOWORD(GetTextExtent(dc, "iW", 2)), 2 * tm.tmAveCharWidth);
        }
    }
    // Four bytes hold three characters and the null, so the name is cut to "Sys".
    char small[4];
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextFace(dc, sizeof small, small), 3);
    EXPECT_STREQ(small, "Sys");
}

TEST(TextOut, CreateFontMatchesTheNearestFont)
{
    Canvas canvas(8, 8);
    HDC dc = canvas.dc();
    struct Case {
        int height;
        int weight;
        BYTE italic;
        BYTE pitchAndFamily;
        const char* face;
        const char* expectFace;
        int expectHeight;
        int expectWeight;
    };
    // A positive height is that of the cell, a negative one that of the characters without
    // internal leading, which is why -10 finds a cell of 13. Height 0 takes the default size. A
    // font that is bold by itself stays bold when normal weight is asked, as System does.
    const Case cases[] = {
        {11, FW_NORMAL, 0, VARIABLE_PITCH | FF_SWISS, "Helv", "Helv", 11, FW_NORMAL},
        {-10, FW_NORMAL, 0, VARIABLE_PITCH | FF_SWISS, "Helv", "Helv", 13, FW_NORMAL},
        {12, FW_NORMAL, 0, VARIABLE_PITCH | FF_SWISS, "Helv", "Helv", 11, FW_NORMAL},  // smaller, not bigger
        {0, FW_NORMAL, 0, 0, "System", "System", 17, FW_BOLD},
        {20, FW_BOLD, 0, 0, "Courier", "Courier", 20, FW_BOLD},                      // bold made up
        {13, FW_NORMAL, 0, FIXED_PITCH, "", "Fixedsys", 13, FW_NORMAL},
        {15, FW_NORMAL, 0, FIXED_PITCH | FF_MODERN, "NoSuchFace", "Courier", 15, FW_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        HFONT font = CreateFont(c.height, 0, 0, 0, c.weight, c.italic, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                c.pitchAndFamily, c.face);
        ASSERT_NE(font, 0);
        HGDIOBJ old = SelectObject(dc, font);
        char face[LF_FACESIZE];
        GetTextFace(dc, sizeof face, face);
        EXPECT_STREQ(face, c.expectFace);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmHeight, c.expectHeight);
        EXPECT_EQ(tm.tmWeight, c.expectWeight);
        // The font is selected out again before DeleteObject, since one still in use by a device
        // context must not be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // A simulated bold glyph is one pixel wider than the regular one.
    HFONT regular = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier");
    HFONT bold = CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Courier");
    HFONT italic = CreateFont(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Courier");
    SelectObject(dc, regular);
    const int w = LOWORD(GetTextExtent(dc, "A", 1));
    SelectObject(dc, bold);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "A", 1)), w + 1);
    SelectObject(dc, italic);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    EXPECT_TRUE(tm.tmItalic);
    EXPECT_GT(LOWORD(GetTextExtent(dc, "A", 1)), w);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HFONT f : {regular, bold, italic})
        DeleteObject(f);
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);
}

TEST(TextOut, ExtTextOutOpaquesClipsAndSpaces)
{
    Canvas canvas(60, 24);
    HDC dc = canvas.dc();
    Stripes(canvas, 60, 24);
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    SetBkMode(dc, TRANSPARENT);
    // An opaque rectangle with no text: only the rectangle turns white.
    const RECT box = {10, 4, 20, 9};
    ASSERT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr));
    std::vector<std::string> p = canvas.Picture();
    // Columns 9 to 20 of a black row: the rectangle covers 10 to 19, as its right edge is
    // excluded.
    EXPECT_EQ(p[4].substr(9, 12), "#..........#");
    EXPECT_EQ(p[10].substr(10, 10), std::string(10, '#'));  // below it, the stripes stay
    // Clipped text leaves everything outside the rectangle alone.
    Canvas clipped(60, 24);
    SelectObject(clipped.dc(), GetStockObject(SYSTEM_FIXED_FONT));
    // The rectangle keeps columns 4 to 11; of the 60 columns, 4 on the left and 48 on the right
    // must stay white.
    const RECT clip = {4, 0, 12, 24};
    ASSERT_TRUE(ExtTextOut(clipped.dc(), 0, 0, ETO_CLIPPED, &clip, "MMMM", 4, nullptr));
    for (const std::string& row : clipped.Picture()) {
        EXPECT_EQ(row.substr(0, 4), "....");
        EXPECT_EQ(row.substr(12), std::string(48, '.'));
    }
    // Spacing: each character placed at the given advance.
    Canvas spaced(60, 24);
    SelectObject(spaced.dc(), GetStockObject(SYSTEM_FIXED_FONT));
    const int dx[] = {20, 20};
    ASSERT_TRUE(ExtTextOut(spaced.dc(), 0, 0, 0, nullptr, "MM", 2, dx));
    Canvas single(60, 24);
    SelectObject(single.dc(), GetStockObject(SYSTEM_FIXED_FONT));
    TextOut(single.dc(), 20, 0, "M", 1);
    const std::vector<std::string> a = spaced.Picture();
    const std::vector<std::string> b = single.Picture();
    // Only the columns from 20 on are compared, as the first M stands to the left of them in one
    // picture alone.
    for (int y = 0; y < 24; ++y)
        EXPECT_EQ(a[y].substr(20), b[y].substr(20)) << y;
}

TEST(TextOut, DrawTextLaysOutLines)
{
    Canvas canvas(200, 100);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    RECT r = {0, 0, 200, 0};
    EXPECT_EQ(DrawText(dc, "one\ntwo\nthree", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
    // The widest line, "three", sets the right edge; the height comes back both as the result and
    // as bottom, which started at 0.
    EXPECT_EQ(r.right, 5 * tm.tmAveCharWidth);
    EXPECT_EQ(r.bottom, 3 * tm.tmHeight);
    // Word breaks: 10 characters of width fit "aaaa bbbb" but not "cccc" too.
    RECT narrow = {0, 0, 10 * tm.tmAveCharWidth, 0};
    EXPECT_EQ(DrawText(dc, "aaaa bbbb cccc", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
    RECT single = {0, 0, 200, 0};
    // A doubled ampersand stands for one, and a single one is not shown but marks the next
    // character, so four characters count.
    EXPECT_EQ(DrawText(dc, "a&&b&c", -1, &single, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(single.right, 4 * tm.tmAveCharWidth);  // "a&bc"
    // Drawing centred puts the ink in the middle.
    RECT area = {0, 0, 200, 40};
    EXPECT_EQ(DrawText(dc, "M", 1, &area, DT_CENTER | DT_SINGLELINE | DT_VCENTER), tm.tmHeight);
    const std::vector<std::string> p = canvas.Picture();
    int first = 200, last = -1;
    for (const std::string& row : p)
        for (int x = 0; x < 200; ++x)
            if (row[x] == '#') {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // A centred M spans about half a character width to each side of x = 100; the bounds allow a
    // whole one.
    EXPECT_GE(first, 100 - tm.tmAveCharWidth);
    EXPECT_LE(last, 100 + tm.tmAveCharWidth);
}

struct TextCalls {
    std::string text;
    const FONTINFO* font = nullptr;
    int x = 0, y = 0;
};
// Global because driver entries are plain functions with no parameter for a test object; it is
// reset before each recorded call.
TextCalls g_text;

DWORD TakingExtTextOut(LPPDEVICE, int x, int y, const RECT*, LPCSTR text, int count, const FONTINFO* font,
                       DRAWMODE*, const TEXTXFORM*, const SHORT*, const RECT*, WORD)
{
    // The text comes with a count and need not end in a null.
    g_text.text.assign(text, (size_t)count);
    g_text.font = font;
    g_text.x = x;
    g_text.y = y;
    // A made-up extent, 5 per character in the low word and 10 high in the high word; nonzero
    // tells GDI that the text was drawn.
    return MAKELONG(count * 5, 10);
}

DWORD TakingStrBlt(LPPDEVICE device, int x, int y, const RECT* clip, LPCSTR text, int count, const FONTINFO* font,
                   DRAWMODE* mode, const TEXTXFORM* xform)
{
    // StrBlt has no spacing, opaque rectangle or options, so these are passed as null and 0.
    return TakingExtTextOut(device, x, y, clip, text, count, font, mode, xform, nullptr, nullptr, 0);
}

int SevensGetCharWidth(LPPDEVICE, SHORT* widths, int first, int last, const FONTINFO*, DRAWMODE*, const TEXTXFORM*)
{
    for (int c = first; c <= last; ++c)
        widths[c - first] = 7;
    return 1;
}

TEST(TextOut, TheDriverIsAskedFirst)
{
    Canvas canvas(40, 20);
    // The reference leads into the copied table that the context now uses, so entries can still be
    // changed between calls, as happens below.
    DRIVERENTRIES& entries = canvas.Redirect();
    entries.ExtTextOut = TakingExtTextOut;
    entries.GetCharWidth = SevensGetCharWidth;
    g_text = TextCalls();
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    // With TA_BASELINE the y given is the baseline, while the driver gets the cell's top, dfAscent
    // rows higher.
    SetTextAlign(canvas.dc(), TA_BASELINE);
    ASSERT_TRUE(TextOut(canvas.dc(), 4, 15, "Hi", 2));
    EXPECT_EQ(g_text.text, "Hi");
    ASSERT_NE(g_text.font, nullptr);
    EXPECT_STREQ(gtext::FntFaceName(g_text.font), "System");
    EXPECT_EQ(g_text.x, 4);
    EXPECT_EQ(g_text.y, 15 - g_text.font->dfAscent);  // the cell's top
    // The driver drew it: GDI left the bitmap alone.
    for (const std::string& row : canvas.Picture())
        EXPECT_EQ(row, std::string(40, '.'));
    int widths[2];
    ASSERT_TRUE(GetCharWidth(canvas.dc(), 'a', 'b', widths));
    EXPECT_EQ(widths[0], 7);
    EXPECT_EQ(widths[1], 7);
    // A driver with only the older entry gets plain strings through it.
    entries.ExtTextOut = nullptr;
    entries.StrBlt = TakingStrBlt;
    g_text = TextCalls();
    ASSERT_TRUE(TextOut(canvas.dc(), 4, 15, "Yo", 2));
    EXPECT_EQ(g_text.text, "Yo");
    for (const std::string& row : canvas.Picture())
        EXPECT_EQ(row, std::string(40, '.'));
}

TEST(TextOut, BadArgumentsFail)
{
    // Stands for no device context; each call given it has to answer with its failure value, 0 or
    // false.
    const HDC bogus = 0x7777;
    TEXTMETRIC tm;
    char face[8];
    int widths[2];
    EXPECT_FALSE(TextOut(bogus, 0, 0, "a", 1));
    EXPECT_EQ(GetTextExtent(bogus, "a", 1), 0u);
    EXPECT_FALSE(GetTextMetrics(bogus, &tm));
    EXPECT_EQ(GetTextFace(bogus, sizeof face, face), 0);
    EXPECT_FALSE(GetCharWidth(bogus, 'a', 'b', widths));
    Canvas canvas(4, 4);
    // A null string with a nonzero count is refused even on a working context.
    EXPECT_FALSE(TextOut(canvas.dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(GetTextMetrics(canvas.dc(), nullptr));
    EXPECT_EQ(DrawText(canvas.dc(), nullptr, 1, nullptr, 0), 0);
}

}  // namespace
