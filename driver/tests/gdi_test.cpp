// Both builds of the driver as GDI loads them: exports by name and ordinal,
// and an 8-bit memory bitmap of the driver's device drawn on through GDI,
// which leaves to the driver what it takes and simulates the rest.
#include "ddi.h"
#include "gdi_draw.h"
#include "gdi_text.h"
#include "kernel_module.h"
#include "module.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a driver build through GDI alone: the fixture opens a device context for the driver named
// by the test parameter, hands it a colour table, and selects a whitened bitmap of that device
// into a memory context. The tests draw into the memory context and read the bitmap back as raw
// bytes, so expected values are colour table indices, not RGB values. Brushes stay selected until
// a test puts the old one back, which must come before deleting them.
const int kW = 64, kH = 48;

class DriverThroughGdiTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The picture's colour table: the driver's default with entry 100
        // changed.
        for (int i = 0; i < 256; ++i)
            table_[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, 0};
        // Entries 0 and 255 are made true black and white, so a black pen reads back as 0 and the
        // white ground as 255.
        table_[0] = {0, 0, 0, 0};
        table_[255] = {255, 255, 255, 0};
        // The loop gives entries a blue of 7, so this is the one exact match for RGB(10, 20, 200),
        // and drawing in that colour must store 100.
        table_[100] = {10, 20, 200, 0};
        device_ = CreateDC(GetParam(), nullptr, nullptr, table_);
        ASSERT_NE(device_, 0);
        memory_ = CreateCompatibleDC(device_);
        bitmap_ = CreateCompatibleBitmap(device_, kW, kH);
        ASSERT_NE(bitmap_, 0);
        old_ = SelectObject(memory_, bitmap_);
        PatBlt(memory_, 0, 0, kW, kH, WHITENESS);
    }
    void TearDown() override
    {
        // GDI does not delete a bitmap that is still selected, so the old one goes back in first.
        SelectObject(memory_, old_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
        DeleteDC(device_);
    }
    BYTE Pixel(int x, int y)
    {
        // Rows are 64 bytes with no padding, so pixel (4, 5) is byte 5 * 64 + 4 = 324.
        std::vector<BYTE> bits(kW * kH);
        EXPECT_EQ(GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data()), kW * kH);
        return bits[y * kW + x];
    }
    std::vector<BYTE> Pixels()
    {
        std::vector<BYTE> bits(kW * kH);
        GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data());
        return bits;
    }
    HBRUSH SelectBrush(COLORREF colour)
    {
        // The caller gets the previous brush back and must reselect it before deleting brush_; a
        // second call overwrites the handle.
        brush_ = CreateSolidBrush(colour);
        return static_cast<HBRUSH>(SelectObject(memory_, brush_));
    }

    PALETTEENTRY table_[256];
    HDC device_ = 0, memory_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
    HBRUSH brush_ = 0;
};

TEST_P(DriverThroughGdiTest, ExportsByNameAndOrdinal)
{
    std::string file = std::string(GetParam()) + ".DRV";
    HINSTANCE module = LoadLibrary(file.c_str());
    ASSERT_GE(module, 32);
    struct Export {
        const char* name;
        WORD ordinal;
    } exports[] = {{"BITBLT", 1},     {"COLORINFO", 2},     {"ENABLE", 5},       {"OUTPUT", 8},
                   {"STRBLT", 11},    {"EXTTEXTOUT", 14},   {"FASTBORDER", 17},  {"DIBSCREENBLT", 21},
                   {"UPDATECOLORS", 26}, {"STRETCHBLT", 27}, {"WEP", 40},        {"END_SCANLINE", 81},
                   {"INQUIRE", 101},  {"CHECKCURSOR", 104}, {"USERREPAINTDISABLE", 500}};
    for (const Export& e : exports) {
        FARPROC byName = GetProcAddress(module, e.name);
        EXPECT_NE(byName, nullptr) << e.name;
        // An ordinal passed in place of a name must reach the same address; byName was checked for
        // null above, so two failed lookups cannot pass as a match.
        EXPECT_EQ(byName, GetProcAddress(module, MAKEINTRESOURCE(e.ordinal))) << e.name;
    }
    FreeLibrary(module);
}

TEST_P(DriverThroughGdiTest, DeviceDescription)
{
    EXPECT_EQ(GetDeviceCaps(device_, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(device_, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(device_, NUMCOLORS), 20);
    // All four bits of the mask must be set; other capability bits are left unchecked.
    EXPECT_EQ(GetDeviceCaps(memory_, RASTERCAPS) & 0x0099, 0x0099);
}

TEST_P(DriverThroughGdiTest, PatBltMatchesThePictureColours)
{
    HBRUSH old = SelectBrush(RGB(10, 20, 200));
    EXPECT_TRUE(PatBlt(memory_, 4, 5, 10, 6, PATCOPY));
    // The fill covers x 4 to 13 and y 5 to 10, so (13, 10) is its last pixel and (14, 10) is still
    // white.
    EXPECT_EQ(Pixel(4, 5), 100);
    EXPECT_EQ(Pixel(13, 10), 100);
    EXPECT_EQ(Pixel(14, 10), 255);
    EXPECT_TRUE(PatBlt(memory_, 0, 0, kW, kH, DSTINVERT));
    // Inversion acts on the index bits: 255 - 100 = 155, and white 255 becomes 0.
    EXPECT_EQ(Pixel(4, 5), 155);
    EXPECT_EQ(Pixel(0, 0), 0);
    SelectObject(memory_, old);
    DeleteObject(brush_);
}

TEST_P(DriverThroughGdiTest, BitBltBetweenBitmapsOfTheDevice)
{
    HDC other = CreateCompatibleDC(device_);
    HBITMAP source = CreateCompatibleBitmap(device_, 8, 8);
    HGDIOBJ old = SelectObject(other, source);
    HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(other, CreateSolidBrush(RGB(10, 20, 200))));
    PatBlt(other, 0, 0, 8, 8, PATCOPY);
    EXPECT_TRUE(BitBlt(memory_, 30, 20, 8, 8, other, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixel(30, 20), 100);
    EXPECT_EQ(Pixel(37, 27), 100);
    EXPECT_EQ(Pixel(38, 27), 255);
    EXPECT_TRUE(BitBlt(memory_, 30, 20, 8, 8, other, 0, 0, SRCINVERT));
    // The area already holds the source's 100, and 100 xor 100 is 0.
    EXPECT_EQ(Pixel(31, 21), 0);
    // Selecting the old brush returns the solid one, whose handle was kept nowhere else, so it can
    // be deleted here.
    DeleteObject(SelectObject(other, oldBrush));
    SelectObject(other, old);
    DeleteObject(source);
    DeleteDC(other);
}

TEST_P(DriverThroughGdiTest, LinesRectanglesEllipsesAndPolygons)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(memory_, pen);
    HBRUSH oldBrush = SelectBrush(RGB(10, 20, 200));
    MoveTo(memory_, 2, 2);
    EXPECT_TRUE(LineTo(memory_, 20, 2));
    EXPECT_EQ(Pixel(2, 2), 0);
    EXPECT_EQ(Pixel(19, 2), 0);
    // LineTo leaves out its end point, so x 19 is the last black pixel.
    EXPECT_EQ(Pixel(20, 2), 255);

    EXPECT_TRUE(Rectangle(memory_, 2, 5, 12, 15));
    EXPECT_EQ(Pixel(2, 5), 0);
    EXPECT_EQ(Pixel(11, 14), 0);
    EXPECT_EQ(Pixel(6, 9), 100);
    // The right and bottom edges are exclusive: the frame ends at (11, 14).
    EXPECT_EQ(Pixel(12, 15), 255);

    EXPECT_TRUE(Ellipse(memory_, 20, 5, 40, 25));
    EXPECT_EQ(Pixel(30, 15), 100);
    EXPECT_EQ(Pixel(20, 5), 255);
    EXPECT_EQ(Pixel(30, 5), 0);

    POINT triangle[3] = {{44, 30}, {62, 30}, {53, 46}};
    EXPECT_TRUE(Polygon(memory_, triangle, 3));
    EXPECT_EQ(Pixel(53, 34), 100);
    // Inside the triangle's bounding box but left of its slanted edge, which is near x 52 at this
    // height.
    EXPECT_EQ(Pixel(45, 44), 255);

    SelectObject(memory_, oldPen);
    SelectObject(memory_, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush_);
}

TEST_P(DriverThroughGdiTest, TextInTheTextColour)
{
    SetTextColor(memory_, RGB(10, 20, 200));
    // With no background painted, the cell can hold only the text index 100 and the white 255.
    SetBkMode(memory_, TRANSPARENT);
    EXPECT_TRUE(TextOut(memory_, 2, 30, "W", 1));
    DWORD extent = GetTextExtent(memory_, "W", 1);
    int width = LOWORD(extent), height = HIWORD(extent);
    std::vector<BYTE> pixels = Pixels();
    int ink = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool inCell = x >= 2 && x < 2 + width && y >= 30 && y < 30 + height;
            BYTE v = pixels[y * kW + x];
            if (inCell)
                ink += v == 100;
            else
                ASSERT_EQ(v, 255) << x << "," << y;
            ASSERT_TRUE(v == 100 || v == 255);
        }
    EXPECT_GT(ink, 5);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, DriverThroughGdiTest, ::testing::Values("QV381", "QV281"));

}  // namespace
