// Resources compiled by qvrc from resource_test.rc into this program, read
// back through the loader calls, the parsers and the decoders.
#include "platform.h"
#include "resource_test_ids.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Control and dialog styles by their classic values.
constexpr DWORD kBsPushbutton = 0x00;
// Button kinds are numbers, not flags to be combined: 0x01 | 0x02 would be 0x03, which is the
// automatic check box.
constexpr DWORD kBsDefpushbutton = 0x01;
constexpr DWORD kBsCheckbox = 0x02;
constexpr DWORD kBsAutocheckbox = 0x03;
constexpr DWORD kBsRadiobutton = 0x04;
constexpr DWORD kBsGroupbox = 0x07;
constexpr DWORD kBsAutoradiobutton = 0x09;
constexpr DWORD kEsLeft = 0x00;
constexpr DWORD kEsMultiline = 0x04;
constexpr DWORD kEsAutovscroll = 0x40;
constexpr DWORD kSsLeft = 0x00;
constexpr DWORD kSsCenter = 0x01;
constexpr DWORD kSsRight = 0x02;
constexpr DWORD kSsIcon = 0x03;
constexpr DWORD kLbsNotify = 0x01;
constexpr DWORD kLbsSort = 0x02;
// 1 | 3 is 3, so a combo box that names both of these kinds ends up as the drop-down list.
constexpr DWORD kCbsSimple = 0x01;
constexpr DWORD kCbsDropdownlist = 0x03;
constexpr DWORD kSbsVert = 0x01;
constexpr DWORD kDsModalframe = 0x80;
constexpr DWORD kDsSetfont = 0x40;
constexpr WORD kIdOk = 1;

HINSTANCE Program()
{
    return PlatformProgramInstance();
}

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. A failed lookup is
// therefore reported, but the caller still goes on with the bytes object.
ResourceBytes Bytes(LPCSTR name, LPCSTR type)
{
    ResourceBytes bytes;
    EXPECT_TRUE(FindResourceBytes(Program(), name, type, bytes));
    return bytes;
}

// ---- Loader calls -------------------------------------------------------

TEST(ResourceLoaderTest, FindsResourcesByNumberAndByNameInAnyCase)
{
    // This handle is the reference for the next lines: equal handles show that "#55" means the
    // number 55 and that the type "#4" means RT_MENU.
    HRSRC menu = FindResource(Program(), MAKEINTRESOURCE(55), RT_MENU);
    EXPECT_NE(menu, 0);
    EXPECT_EQ(FindResource(Program(), "#55", RT_MENU), menu);
    EXPECT_EQ(FindResource(Program(), MAKEINTRESOURCE(55), "#4"), menu);
    EXPECT_NE(FindResource(Program(), "Dwand", RT_ICON), 0);
    EXPECT_NE(FindResource(Program(), "FONTXLAT2", RT_MENU), 0);
    EXPECT_NE(FindResource(Program(), MAKEINTRESOURCE(501), RT_RCDATA), 0);
    EXPECT_EQ(FindResource(Program(), MAKEINTRESOURCE(502), RT_RCDATA), 0) << "#elif after a taken #if";

    // Each row spoils one part of a lookup: the type, the number, an unknown name, a null name,
    // "#" without digits, a zero instance, and the word "MENU" where the type is a number.
    const struct {
        HINSTANCE instance;
        LPCSTR name;
        LPCSTR type;
    } misses[] = {
        {Program(), MAKEINTRESOURCE(55), RT_DIALOG}, {Program(), MAKEINTRESOURCE(56), RT_MENU},
        {Program(), "NOSUCH", RT_MENU},          {Program(), nullptr, RT_MENU},
        {Program(), "#", RT_MENU},               {0, MAKEINTRESOURCE(55), RT_MENU},
        {Program(), MAKEINTRESOURCE(55), "MENU"},
    };
    for (const auto& miss : misses)
        EXPECT_EQ(FindResource(miss.instance, miss.name, miss.type), 0);
}

// Compares the resource's own bytes with a loaded copy, then follows the copy through two loads
// and three frees. The handle stays the same while the count changes.
TEST(ResourceLoaderTest, LoadsWritableCopiesCountedByLoads)
{
    HRSRC found = FindResource(Program(), MAKEINTRESOURCE(500), RT_RCDATA);
    ASSERT_NE(found, 0);
    ResourceBytes bytes = Bytes(MAKEINTRESOURCE(500), RT_RCDATA);
    const std::vector<BYTE> expected{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'a', 'b', 0xFF, 0xFF};
    EXPECT_EQ(std::vector<BYTE>(bytes.data, bytes.data + bytes.size), expected);
    EXPECT_EQ(SizeofResource(Program(), found), expected.size());

    HGLOBAL loaded = LoadResource(Program(), found);
    ASSERT_NE(loaded, 0);
    // The second load gives the same handle and counts one more, so two frees are needed before
    // the copy is gone.
    EXPECT_EQ(LoadResource(Program(), found), loaded);
    auto* data = static_cast<BYTE*>(LockResource(loaded));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, expected.data(), expected.size()), 0);
    data[0] = 0;  // a copy: the program's resource stays as compiled
    EXPECT_EQ(bytes.data[0], 0x34);

    // FreeResource returns zero for success. After the first free one load is left and the handle
    // still locks; after the second it no longer does; the third returns nonzero because nothing
    // is left to free.
    EXPECT_FALSE(FreeResource(loaded));
    EXPECT_NE(LockResource(loaded), nullptr);
    EXPECT_FALSE(FreeResource(loaded));
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_TRUE(FreeResource(loaded));
    // A handle that belongs to no resource gives 0 from both calls.
    EXPECT_EQ(LoadResource(Program(), 0x7777), 0);
    EXPECT_EQ(SizeofResource(Program(), 0x7777), 0u);
}

// The buffer size includes the closing zero: 7 leaves room for the six letters of "Second", and 1
// for the zero alone. The result is the number of characters copied, without the zero.
TEST(ResourceLoaderTest, LoadStringReturnsAndTruncatesAsClassic)
{
    // String resources are stored in bundles of 16 ids. 1714 / 16 and 1715 / 16 are both 107, so
    // the two ids share a bundle, while 9999 / 16 is 624, another one.
    const struct {
        UINT id;
        int buffer;
        const char* text;
    } cases[] = {
        {1715, 64, "Second copy cannot be run."},
        {1715, 7, "Second"},
        {1715, 1, ""},
        {1714, 64, ""},  // a missing string of an existing bundle
        {9999, 64, ""},  // no such bundle
        {IDS_FORMAT, 64, "Reading %s, %3d%% complete"},
        {IDS_FORMAT + 1, 64, "After the format"},
        {17, 64, "Tab\there, quote \" and A"},
    };
    for (const auto& c : cases) {
        char buffer[64];
        // With the buffer full of 'x' there is no chance zero in it, so the comparison below also
        // proves that LoadString ends the text itself, even when the string is missing.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(Program(), c.id, buffer, c.buffer), static_cast<int>(std::strlen(c.text))) << c.id;
        EXPECT_STREQ(buffer, c.text) << c.id;
    }
    // A size of 0 leaves no room even for the closing zero, so this single character must not
    // change.
    char untouched = 'x';
    EXPECT_EQ(LoadString(Program(), 1715, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(LoadString(Program(), 1715, nullptr, 10), 0);
    EXPECT_EQ(LoadString(0, 1715, &untouched, 1), 0);
}

// ---- Menus, accelerators, dialogs --------------------------------------

TEST(ResourceParserTest, MenuKeepsItsTreeFlagsAndTexts)
{
    ResourceBytes bytes = Bytes(MAKEINTRESOURCE(55), RT_MENU);
    ParsedMenu menu;
    ASSERT_TRUE(ParseMenuTemplate(bytes.data, bytes.size, menu));
    ASSERT_EQ(menu.items.size(), 2u);
    const ParsedMenuItem& file = menu.items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, MF_POPUP);
    const struct {
        const char* text;
        WORD id;
        WORD flags;
        bool separator;
    } fileItems[] = {
        {"&Open...\tCtrl+O", 101, 0, false}, {"", 0, 0, true},
        {"&Grayed", 102, MF_GRAYED, false},   {"&Inactive", 103, MF_DISABLED, false},
        {"&Checked", 104, MF_CHECKED, false}, {"Break", 105, MF_MENUBREAK, false},
        {"Bar break", 106, MF_MENUBARBREAK, false},
    };
    // The one extra entry is the popup at the end of the File menu. It is checked apart, because
    // it has items of its own. The size must be asserted first, as the loop indexes the items.
    ASSERT_EQ(file.items.size(), std::size(fileItems) + 1);
    for (size_t i = 0; i < std::size(fileItems); ++i) {
        EXPECT_EQ(file.items[i].text, fileItems[i].text) << i;
        EXPECT_EQ(file.items[i].id, fileItems[i].id) << i;
        EXPECT_EQ(file.items[i].flags, fileItems[i].flags) << i;
        EXPECT_EQ(file.items[i].separator, fileItems[i].separator) << i;
    }
    const ParsedMenuItem& more = file.items.back();
    ASSERT_EQ(more.items.size(), 1u);
    // 201 is the value of IDM_DEEP, 200 + 1, a macro that runs over two lines in the ids header.
    EXPECT_EQ(more.items[0].id, 201);

    const ParsedMenuItem& help = menu.items[1];
    // The backspace stays in the text as its first character. In this literal the escape ends at
    // '&', which is no hex digit.
    EXPECT_EQ(help.text, "\x08&Help");
    EXPECT_EQ(help.flags, MF_POPUP | MF_HELP);
    ASSERT_EQ(help.items.size(), 1u);
    EXPECT_EQ(help.items[0].flags, MF_CHECKED | MF_GRAYED);

    // The name is found in lower case too. `menu` still holds two items from the first parse, so a
    // size of 1 shows that the parser replaces old content instead of adding to it.
    ResourceBytes named = Bytes("fontxlat2", RT_MENU);
    ASSERT_TRUE(ParseMenuTemplate(named.data, named.size, menu));
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].id, 206);
}

// Without FVIRTKEY the key is a character code: 19 is Ctrl+S, S being the 19th letter, and 'a' is
// the small letter only. With FVIRTKEY it is a virtual key code, which for the letter keys equals
// the capital.
TEST(ResourceParserTest, AcceleratorsKeepKeysAndFlags)
{
    ResourceBytes bytes = Bytes(MAKEINTRESOURCE(912), RT_ACCELERATOR);
    std::vector<ParsedAccelerator> table;
    ASSERT_TRUE(ParseAcceleratorTable(bytes.data, bytes.size, table));
    const ParsedAccelerator expected[] = {
        {0, 19, 103}, {0, 'a', 104}, {FVIRTKEY, 'A', 105}, {FVIRTKEY, VK_F1, 801},
        {FVIRTKEY | FSHIFT, VK_DELETE, 205}, {FVIRTKEY | FCONTROL | FNOINVERT, VK_INSERT, 206},
        {FALT, 'x', 207},
    };
    // Must stop the test on a mismatch, since the loop takes its length from `table` and uses it
    // to index `expected`.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].flags, expected[i].flags) << i;
        EXPECT_EQ(table[i].key, expected[i].key) << i;
        EXPECT_EQ(table[i].id, expected[i].id) << i;
    }
}

// Checks the header, then the controls one by one in template order, then a few coordinates, and
// last a dialog that has neither menu, font nor controls.
TEST(ResourceParserTest, DialogKeepsItsHeaderAndEveryControl)
{
    ResourceBytes bytes = Bytes(MAKEINTRESOURCE(IDD_ALL), RT_DIALOG);
    ParsedDialog dialog;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data, bytes.size, dialog));
    // kDsSetfont says that a point size and a face name follow in the header. The plain dialog at
    // the end lacks the bit, and its point size is expected to be 0.
    EXPECT_EQ(dialog.style, WS_POPUP | WS_DLGFRAME | kDsModalframe | WS_CAPTION | kDsSetfont);
    EXPECT_EQ(dialog.x, 10);
    EXPECT_EQ(dialog.y, 20);
    EXPECT_EQ(dialog.cx, 220);
    EXPECT_EQ(dialog.cy, 140);
    EXPECT_EQ(dialog.caption, "Every control");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.faceName, "Helv");
    EXPECT_EQ(dialog.menu.id, 55);
    EXPECT_EQ(dialog.className, "QvDialogClass");

    // Both bits are set in each row below, so a row spells out only what its control adds.
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    // Class byte 0 goes with a class stored by name; for 0x80 to 0x85 the parser supplies the name
    // of the predefined class. An icon given by number has its text as "#7", and the id 0xFFFF is
    // -1 in 16 bits.
    const struct {
        WORD id;
        BYTE classByte;
        const char* className;
        const char* text;
        DWORD style;
    } controls[] = {
        {100, 0, "QvCustom", "Custom", shown | WS_TABSTOP | 0x0004},
        {101, 0x80, "BUTTON", "Standard", shown | kBsAutocheckbox},
        {102, 0x82, "STATIC", "Left", shown | kSsLeft | WS_GROUP},
        {103, 0x82, "STATIC", "Right", shown | kSsRight | WS_GROUP},
        {104, 0x82, "STATIC", "Centre", shown | kSsCenter},
        {105, 0x80, "BUTTON", "Push", shown | kBsPushbutton | WS_TABSTOP},
        {kIdOk, 0x80, "BUTTON", "OK", shown | kBsDefpushbutton | WS_TABSTOP},
        {106, 0x80, "BUTTON", "Check", shown | kBsCheckbox | WS_TABSTOP},
        {107, 0x80, "BUTTON", "Auto check", shown | kBsAutocheckbox | WS_TABSTOP},
        {108, 0x80, "BUTTON", "Radio", shown | kBsRadiobutton},
        {109, 0x80, "BUTTON", "Auto radio", shown | kBsAutoradiobutton | WS_GROUP},
        {110, 0x80, "BUTTON", "Group", shown | kBsGroupbox},
        {111, 0x81, "EDIT", "", shown | kEsLeft | WS_BORDER | WS_TABSTOP | kEsMultiline | kEsAutovscroll},
        {112, 0x83, "LISTBOX", "", shown | kLbsNotify | WS_VSCROLL | kLbsSort},
        {113, 0x85, "COMBOBOX", "", shown | kCbsSimple | WS_TABSTOP | kCbsDropdownlist},
        {114, 0x84, "SCROLLBAR", "", shown | kSbsVert},
        {115, 0x82, "STATIC", "DWAND", shown | kSsIcon},
        {0xFFFF, 0x82, "STATIC", "#7", shown | kSsIcon},
    };
    ASSERT_EQ(dialog.items.size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        const ParsedDialogItem& item = dialog.items[i];
        EXPECT_EQ(item.id, controls[i].id) << i;
        EXPECT_EQ(item.classByte, controls[i].classByte) << i;
        EXPECT_EQ(item.className, controls[i].className) << i;
        EXPECT_EQ(item.text, controls[i].text) << i;
        EXPECT_EQ(item.style, controls[i].style) << i;
        EXPECT_TRUE(item.extra.empty()) << i;
    }
    EXPECT_EQ(dialog.items[0].x, 1);
    EXPECT_EQ(dialog.items[0].cy, 4);
    // Four neighbouring values, 10 to 13, so two swapped fields would show.
    EXPECT_EQ(dialog.items[2].x, 10);
    EXPECT_EQ(dialog.items[2].y, 11);
    EXPECT_EQ(dialog.items[2].cx, 12);
    EXPECT_EQ(dialog.items[2].cy, 13);
    // Item 16 is the icon control with id 115, whose width is 0.
    EXPECT_EQ(dialog.items[16].x, 50);
    EXPECT_EQ(dialog.items[16].cx, 0);

    ResourceBytes plain = Bytes(MAKEINTRESOURCE(3), RT_DIALOG);
    // Parsing into the used `dialog` also shows that the controls, menu and font of the first one
    // do not survive.
    ASSERT_TRUE(ParseDialogTemplate(plain.data, plain.size, dialog));
    EXPECT_EQ(dialog.style, WS_POPUP | WS_BORDER | WS_SYSMENU);
    EXPECT_TRUE(dialog.items.empty());
    EXPECT_EQ(dialog.menu.id, 0);
    EXPECT_TRUE(dialog.menu.name.empty());
    EXPECT_EQ(dialog.pointSize, 0);
}

// Every cut of a valid template is refused, and none reads past the end.
TEST(ResourceParserTest, TruncatedTemplatesAreRefused)
{
    // The three parsers fill different types, so each is wrapped to the same signature. The
    // wrapper makes a new result object for each call, so no cut sees what an earlier parse left
    // behind.
    const struct {
        LPCSTR name;
        LPCSTR type;
        std::function<bool(const BYTE*, DWORD)> parse;
    } formats[] = {
        {MAKEINTRESOURCE(55), RT_MENU, [](const BYTE* d, DWORD n) { ParsedMenu m; return ParseMenuTemplate(d, n, m); }},
        {MAKEINTRESOURCE(912), RT_ACCELERATOR,
         [](const BYTE* d, DWORD n) { std::vector<ParsedAccelerator> t; return ParseAcceleratorTable(d, n, t); }},
        {MAKEINTRESOURCE(IDD_ALL), RT_DIALOG,
         [](const BYTE* d, DWORD n) { ParsedDialog g; return ParseDialogTemplate(d, n, g); }},
    };
    for (const auto& format : formats) {
        ResourceBytes bytes = Bytes(format.name, format.type);
        // The full length has to parse first; only then do the refusals below come from the cut
        // and not from a bad template.
        EXPECT_TRUE(format.parse(bytes.data, bytes.size));
        for (DWORD size = 0; size < bytes.size; ++size) {
            // The cut is copied into a block of its own size. A read past its end then leaves the
            // block, where a memory checker can notice it, instead of quietly finding the rest of
            // the resource.
            std::vector<BYTE> cut(bytes.data, bytes.data + size);
            EXPECT_FALSE(format.parse(cut.data(), size)) << "cut at " << size;
        }
    }
}

// ---- Bitmaps, cursors, icons -------------------------------------------

DecodedColour PixelColour(const DecodedBitmap& bitmap, int x, int y)
{
    // rowBytes includes the padding at the end of a row, so it cannot be replaced by a value
    // worked out from the width.
    const BYTE* row = &bitmap.bits[static_cast<size_t>(y) * bitmap.rowBytes];
    // A 24 bit pixel holds its colour itself, in the order blue, green, red, and needs no colour
    // table.
    if (bitmap.bitsPerPixel == 24)
        return DecodedColour{row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives 2 pixels per byte and a
    // shift of 8 - 4 * 2 = 0, the low half of byte 0. At 1 bit, x = 8 gives byte 1 and a shift of
    // 7. The depth must be 1, 2, 4 or 8 here, or perByte would be wrong.
    int perByte = 8 / bitmap.bitsPerPixel;
    int shift = 8 - bitmap.bitsPerPixel * (x % perByte + 1);
    int index = (row[x / perByte] >> shift) & ((1 << bitmap.bitsPerPixel) - 1);
    // at() throws on an index outside the colour table, so such a pixel fails the test instead of
    // reading stray memory.
    return bitmap.colours.at(static_cast<size_t>(index));
}

bool SameColour(const DecodedColour& a, const DecodedColour& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The test bitmaps were written by netpbm's ppmtobmp from these pixels.
TEST(ResourceDecoderTest, BitmapsGiveTheirPixelsTopRowFirst)
{
    const DecodedColour R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, Y{255, 255, 0}, K{0, 0, 0}, W{255, 255, 255};
    // Five pixels of 4 bits and nine of 1 bit both end inside a byte. The twelve components of the
    // 24 bit picture all differ, so swapped pixels, rows or colour channels would show.
    const struct {
        int id;
        int width;
        int height;
        int bitsPerPixel;
        std::vector<std::vector<DecodedColour>> rows;
    } bitmaps[] = {
        {1002, 5, 3, 4, {{R, G, B, Y, K}, {W, R, R, B, G}, {K, K, W, Y, R}}},
        {1003, 9, 2, 1, {{K, W, K, W, K, W, K, W, K}, {W, W, W, W, K, K, K, K, W}}},
        {1004, 2, 2, 24, {{{10, 20, 30}, {40, 50, 60}}, {{70, 80, 90}, {100, 110, 120}}}},
    };
    for (const auto& expected : bitmaps) {
        ResourceBytes bytes = Bytes(MAKEINTRESOURCE(expected.id), RT_BITMAP);
        DecodedBitmap bitmap;
        ASSERT_TRUE(DecodeBitmapFile(bytes.data, bytes.size, bitmap)) << expected.id;
        EXPECT_EQ(bitmap.width, expected.width);
        EXPECT_EQ(bitmap.height, expected.height);
        EXPECT_EQ(bitmap.bitsPerPixel, expected.bitsPerPixel);
        // Rows are padded to a multiple of four bytes: two 24 bit pixels fill 6 bytes and so need
        // a row of at least 8.
        EXPECT_EQ(bitmap.rowBytes % 4, 0);
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x)
                EXPECT_TRUE(SameColour(PixelColour(bitmap, x, y), expected.rows[y][x])) << expected.id << " " << x << "," << y;
        }
        // The cuts leave nothing, a part of the headers, and all but the last byte. The DWORD
        // braces are needed because the list must have a single element type.
        for (DWORD size : {DWORD{0}, DWORD{20}, bytes.size - 1})
            EXPECT_FALSE(DecodeBitmapFile(bytes.data, size, bitmap)) << expected.id << " cut at " << size;
    }
    // The pointer is null although the size claims 100 bytes. The temporary bitmap lives to the
    // end of the statement, which is long enough for the call.
    EXPECT_FALSE(DecodeBitmapFile(nullptr, 100, *std::make_unique<DecodedBitmap>()));
}

// The icon holds a 16 and a 32 pixel image (netpbm's ppmtowinicon): left
// half red, right half blue, top row transparent. The cursor is the 32
// pixel image with the cursor type and hot spot (5, 7).
TEST(ResourceDecoderTest, CursorsAndIconsGiveImageMaskAndHotSpot)
{
    // `wanted` is the size asked for and `size` the one expected back; they differ only in the row
    // for 48.
    const struct {
        LPCSTR name;
        LPCSTR type;
        int wanted;
        int size;
        bool isCursor;
        int hotSpotX;
        int hotSpotY;
    } cases[] = {
        {"DWAND", RT_ICON, 32, 32, false, 0, 0},
        {"DWAND", RT_ICON, 16, 16, false, 0, 0},
        {"DWAND", RT_ICON, 48, 16, false, 0, 0},  // no 48: the first image
        {MAKEINTRESOURCE(1), RT_CURSOR, 32, 32, true, 5, 7},
    };
    // The 32 pixel image ends each file, so a file cut short loses part of it.
    for (const auto& c : cases) {
        ResourceBytes bytes = Bytes(c.name, c.type);
        DecodedCursorIcon image;
        ASSERT_TRUE(DecodeCursorIconFile(bytes.data, bytes.size, c.wanted, c.wanted, image)) << c.wanted;
        EXPECT_EQ(image.width, c.size);
        EXPECT_EQ(image.height, c.size);
        EXPECT_EQ(image.isCursor, c.isCursor);
        EXPECT_EQ(image.hotSpotX, c.hotSpotX);
        EXPECT_EQ(image.hotSpotY, c.hotSpotY);
        // These two must hold before the lines below may take single bits as pixels and use them
        // as indexes into the colours.
        ASSERT_EQ(image.bitsPerPixel, 1);
        ASSERT_EQ(image.colours.size(), 2u);
        // The last pixel of the first row. For 32 pixels that is byte 3, bit 0; for 16 it is byte
        // 1, bit 0.
        int xorRight = (image.xorBits[(c.size - 1) / 8] >> (7 - (c.size - 1) % 8)) & 1;
        int xorLeft = image.xorBits[0] >> 7;
        // The bit is looked up in the colour table and not compared itself, so the test holds
        // whichever of the two colours comes first there.
        EXPECT_TRUE(SameColour(image.colours[static_cast<size_t>(xorLeft)], DecodedColour{255, 0, 0}));
        EXPECT_TRUE(SameColour(image.colours[static_cast<size_t>(xorRight)], DecodedColour{0, 0, 255}));
        // Mask rows are padded to four bytes as well: 16 pixels fill only 2 of them, and the
        // second row still begins at byte 4.
        EXPECT_EQ(image.andRowBytes, 4);
        EXPECT_EQ(image.andBits[0], 0xFF) << "top row transparent";
        EXPECT_EQ(image.andBits[static_cast<size_t>(image.andRowBytes)], 0x00) << "second row opaque";
        // Nothing is claimed for the 16 pixel image, because the missing byte belongs to the other
        // one.
        if (c.size == 32) {
            EXPECT_FALSE(DecodeCursorIconFile(bytes.data, bytes.size - 1, c.wanted, c.wanted, image));
        }
    }
}

}  // namespace
