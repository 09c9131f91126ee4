// The device: its description, ENABLE and DISABLE, the banked screen, the
// escapes and the small entry points.
#include "driver_test_support.h"
#include "kernel_memory.h"

#include <cstddef>

namespace kavex_test {
namespace {

// Exercises the driver's device side: the description and screen header that ENABLE writes, the
// state after DISABLE, bank selection through the emulated VGA ports, the escapes and the small
// entry points. Drawing calls serve as probes, with their results read back from screen memory,
// the port counter or the current bank. The bank tests rely on the selected bank staying in force
// from one call to the next.
class DeviceTest : public DriverTest {};

// Reads by byte offset instead of by member name, so a field that moved within the record is
// caught even if its value is right.
SHORT WordAt(const GDIINFO& info, size_t offset)
{
    SHORT v;
    std::memcpy(&v, reinterpret_cast<const BYTE*>(&info) + offset, 2);
    return v;
}

TEST_F(DeviceTest, DescriptionHasEveryFieldWhereTheRecordPutsIt)
{
    GDIINFO info{};
    // A field that ENABLE leaves unwritten would read 0x7777, which no expected value equals.
    std::memset(&info, 0x77, sizeof info);
    // The result is the record's size in bytes: the last word is at offset 108, so 108 + 2 = 110.
    ASSERT_EQ(ENABLE(&info, ENABLE_INQUIRE, nullptr, nullptr, nullptr), 110);
    struct Field {
        size_t offset;
        SHORT value;
    } fields[] = {
        {0, 0x0300}, {2, 1},        {4, 240},    {6, 180},   {8, 640},    {10, 480},  {12, 8},    {14, 1},
        {16, -1},    {18, 100},     {20, 0},     {22, 0},    {24, 20},    {26, sizeof(PBITMAP)},
        {28, 0},     {30, 0x0022},  {32, 0x0008}, {34, 0x2004}, {36, 1},  {38, 0x0099}, {40, 36},  {42, 36},
        {44, 51},    {46, 102},     {48, 15},    {50, 15},   {52, 4},     {54, -4},   {56, 150},  {58, 150},
        {60, 4},     {62, -4},      {64, 375},   {66, 375},  {68, 254},   {70, -254}, {72, 3750}, {74, 3750},
        {76, 254},   {78, -254},    {80, 5400},  {82, 5400}, {84, 254},   {86, -254}, {88, 96},   {90, 96},
        {92, 4},     {94, 0},       {96, 0},     {98, 0},    {100, 0},    {102, 0},   {104, 256}, {106, 2},
        {108, 24},
    };
    for (const Field& f : fields)
        EXPECT_EQ(WordAt(info, f.offset), f.value) << "offset " << f.offset;
}

TEST_F(DeviceTest, InitialisationWritesTheScreenDeviceAndTakesTheColourTable)
{
    std::vector<PALETTEENTRY> table(256, PALETTEENTRY{1, 2, 3, 0});
    PBITMAP device{};
    ASSERT_EQ(ENABLE(&device, 0, nullptr, nullptr, table.data()), 1);
    EXPECT_EQ(device.bmType & 0xFF, 3);
    // A zero type word would make ResolveSurface take the screen for a memory bitmap.
    EXPECT_NE(device.bmType, 0);
    EXPECT_EQ(device.bmWidth, 640);
    EXPECT_EQ(device.bmHeight, 480);
    // Lines are 1024 bytes apart though only 640 are visible; with 64 lines a segment, one bank is
    // 64 * 1024 = 65536 bytes.
    EXPECT_EQ(device.bmWidthBytes, 1024);
    EXPECT_EQ(device.bmPlanes, 1);
    EXPECT_EQ(device.bmBitsPixel, 8);
    EXPECT_EQ(device.bmBits, VgaWindowBase());
    EXPECT_EQ(device.bmScanSegment, 64);
    EXPECT_EQ(device.bmSegmentIndex, 0);
    EXPECT_EQ(EntryRgb(200), RGB(1, 2, 3));
#if KAVEX_PROTECTED_MODE
    EXPECT_EQ(device.bmType & 0xFF00, KernelA000Selector() & 0xFF00);
    EXPECT_NE(gState.scratchSelector, 0);
#else
    // In real mode the high byte is that of segment A000 and the low byte is the type 3; in
    // protected mode the high byte comes from the selector instead.
    EXPECT_EQ(static_cast<WORD>(device.bmType), 0xA003);
#endif
}

TEST_F(DeviceTest, DisabledScreenDrawsNothing)
{
    // Everything below depends on this call; each drawing function then reports failure by its own
    // value, 0 or DDI_OUT_OF_RANGE.
    EXPECT_EQ(DISABLE(screen()), -1);
    EXPECT_EQ(gState.scratchSelector, 0);
    EXPECT_EQ(PIXEL(screen(), 10, 10, 0, nullptr), 0u);
    EXPECT_EQ(SCANLR(screen(), 10, 10, 0, 0), DDI_OUT_OF_RANGE);
    PhysicalBrush brush = SolidBrush(9);
    DRAWMODE mode = Mode();
    EXPECT_EQ(BITBLT(screen(), 0, 0, nullptr, 0, 0, 10, 10, PATCOPY, &brush, &mode), 0);
    // An operation that reads no source never looks at it.
    MemoryBitmap memory(16, 4, 8);
    EXPECT_EQ(BITBLT(memory.device(), 0, 0, screen(), 0, 0, 16, 4, PATCOPY, &brush, &mode), 1);
    EXPECT_EQ(memory.get(15, 3), 9);
}

TEST_F(DeviceTest, BanksOfPixels)
{
    struct Case {
        int x, y, bank;
        long offset;
    } cases[] = {{639, 63, 0, 63 * 1024 + 639}, {0, 64, 1, 0}, {0, 479, 7, 0x7C00}, {639, 479, 7, 0x7C00 + 639}};
    DRAWMODE mode = Mode();
    for (const Case& c : cases) {
        EXPECT_EQ(BankOfPixel(c.x, c.y), c.bank);
        EXPECT_EQ(WindowOffsetOfPixel(c.x, c.y), c.offset);
        EXPECT_EQ(PIXEL(screen(), c.x, c.y, MakePhysicalColour(77, true), &mode), 1u);
        // The bank is read before ScreenPixel is called, so it is the one the drawing call left
        // selected.
        EXPECT_EQ(VgaCurrentBank(), c.bank);
        EXPECT_EQ(ScreenPixel(c.x, c.y), 77);
    }
}

TEST_F(DeviceTest, BankSelectionKeepsTheRegistersOtherBits)
{
    // Both registers start with bits set that do not belong to the bank, so a plain overwrite
    // would lose them.
    outp(VGA_MISC_WRITE_PORT, 0x43);
    outp(VGA_SEQUENCER_INDEX_PORT, VGA_SEQ_BANK_HIGH);
    outp(VGA_SEQUENCER_DATA_PORT, 0xA0);
    for (int bank = 7; bank >= 0; --bank) {
        SelectBank(bank);
        EXPECT_EQ(VgaCurrentBank(), bank);
        EXPECT_EQ(inp(VGA_MISC_READ_PORT) & ~VGA_MISC_BANK_BIT1, 0x43);
        // The data port reaches the register last chosen through the index port, so the index is
        // set again before the read.
        outp(VGA_SEQUENCER_INDEX_PORT, VGA_SEQ_BANK_HIGH);
        // The upper bank bits are stored twice, in bits 0-1 and 2-3, which is what multiplying by
        // 5 does: bank 7 has 7 >> 2 = 1 and gives 0xA5, bank 3 gives 0xA0.
        EXPECT_EQ(inp(VGA_SEQUENCER_DATA_PORT), 0xA0 | (((bank >> 2) & 3) * 5));
    }
}

TEST_F(DeviceTest, SecondOperationInTheSameBankUsesNoPorts)
{
    // This first access brings in bank 0, so the counter must be reset only after it.
    EXPECT_EQ(PIXEL(screen(), 5, 10, 0, nullptr), 0u);
    VgaResetPortOperationCount();
    EXPECT_EQ(PIXEL(screen(), 600, 63, 0, nullptr), 0u);
    DRAWMODE mode = Mode();
    PhysicalBrush brush = SolidBrush(3);
    EXPECT_EQ(BITBLT(screen(), 0, 0, nullptr, 0, 0, 640, 64, PATCOPY, &brush, &mode), 1);
    EXPECT_EQ(VgaPortOperationCount(), 0u);
    EXPECT_EQ(PIXEL(screen(), 0, 64, 0, nullptr), 0u);
    EXPECT_GT(VgaPortOperationCount(), 0u);
}

TEST_F(DeviceTest, Escapes)
{
    struct Case {
        int escape;
        WORD input;
        int result;
    } cases[] = {
        {8, 4, 1}, {8, 5, 1}, {8, 8, 1}, {8, 3, 0}, {8, 9, 0}, {5, 9, 1}, {5, 256, 0}, {4, 0, 0}, {7, 0, 0},
    };
    for (const Case& c : cases) {
        COLORREF out = 0xDEAD;
        EXPECT_EQ(CONTROL(screen(), c.escape, &c.input, &out), c.result) << c.escape << " " << c.input;
        // The marker 0xDEAD must survive every call except a successful colour lookup.
        EXPECT_EQ(out, c.escape == 5 && c.result ? RGB(166, 202, 240) : 0xDEADu);
    }
    WORD index = 1;
    // The lookup succeeds without a place for the colour, but not without an index.
    EXPECT_EQ(CONTROL(screen(), 5, &index, nullptr), 1);
    EXPECT_EQ(CONTROL(screen(), 5, nullptr, nullptr), 0);
}

TEST_F(DeviceTest, SmallEntryPoints)
{
    WORD cursor[2] = {0, 0};
    // The two words filled take 4 bytes, the value returned.
    EXPECT_EQ(INQUIRE(cursor), 4);
    EXPECT_EQ(cursor[0], 1);
    EXPECT_EQ(cursor[1], 2);
    EXPECT_EQ(INQUIRE(nullptr), 0);
    EXPECT_EQ(ENUMDFONTS(screen(), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(DEVICEMODE(0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(SETATTRIBUTE(screen(), 0, 0, 0), 0);
    EXPECT_EQ(DEVICEBITMAP(screen(), 0, nullptr, nullptr), 0);
    EXPECT_EQ(CREATEBITMAP(screen(), nullptr, nullptr), 0);
    EXPECT_EQ(ENABLE(nullptr, 0, nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace kavex_test
