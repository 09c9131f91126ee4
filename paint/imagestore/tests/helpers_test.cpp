// Image slots, byte blocks, inclusive rectangles and the path helpers.
#include <cstring>

#include "store_fixture.h"

namespace {

// Checks the small helpers around the image store. AllocateImage and FreeImage fill and clear the
// global image slots and their drawing buffers, and FindFreeImageSlot looks for the next empty
// one. Further tests cover undo flags, scratch slots, brush colours, byte blocks, inclusive
// rectangles and paths. Tests that touch slots or the store use the StoreTest fixture, while pure
// helpers run without it.
TEST_F(StoreTest, AllocatedSlotIsInitialisedAndFreedAgain)
{
    DefaultImageXResolution = 150;
    DefaultImageYResolution = 75;
    ASSERT_EQ(AllocateImage(2, 100, 100, 1, 1), 0);
    const ImageSlot& slot = ImageSlots[2];
    EXPECT_NE(slot.pixels, 0);
    EXPECT_STREQ(slot.fileName, "Untitled.pcx");
    EXPECT_EQ(slot.colours, 2u);
    // 100 mono pixels take 13 bytes, rounded up to an even 14.
    EXPECT_EQ(slot.rowBytes, 14);
    EXPECT_EQ(slot.printWidth, 100);
    EXPECT_EQ(slot.copies, 1);
    EXPECT_EQ(slot.flags, IMAGE_PRINT_PROPORTIONAL | IMAGE_PRINT_PROOF | IMAGE_PRINTING);
    EXPECT_EQ(slot.xResolution, 150);
    EXPECT_EQ(slot.yResolution, 75);
    EXPECT_EQ(slot.drawingBuffer, &DrawingBuffers[2]);
    DefaultImageXResolution = DefaultImageYResolution = 300;

    // The slot gets a palette and a drawing buffer bitmap so that FreeImage has something to
    // release besides the pixels.
    ImageSlots[2].palette = NewPalette(2);
    DrawingBuffers[2].bandBitmap = CreateBandBitmap(10, 10, 1, 1);
    ImageSlots[2].flags |= IMAGE_MODIFIED;
    EXPECT_TRUE(FreeImage(2));
    EXPECT_EQ(slot.pixels, 0);
    EXPECT_EQ(slot.palette, 0);
    EXPECT_EQ(DrawingBuffers[2].bandBitmap, 0);
    EXPECT_EQ(slot.flags & IMAGE_MODIFIED, 0);

    // A slot index past the end and a zero width are refused with the same message number, and the
    // refused slot 0 stays empty. Success is 0.
    EXPECT_EQ(AllocateImage(4, 10, 10, 1, 1), IDS_NO_MEMORY_FOR_IMAGE);
    EXPECT_EQ(AllocateImage(0, 0, 10, 1, 1), IDS_NO_MEMORY_FOR_IMAGE);
    EXPECT_EQ(ImageSlots[0].pixels, 0);
}

TEST_F(StoreTest, FormatsOtherThanTheDisplaysGetOneStrip)
{
    // 4 bits are neither 1 nor the display's 8: one strip though mid-sized.
    ASSERT_EQ(AllocateImage(0, 200, 100, 4, 1), 0);
    ASSERT_EQ(AllocateImage(1, 200, 100, 8, 1), 0);
    BandBitmap four, eight;
    ReadBandBitmapHeader(ImageSlots[0].pixels, BAND_DESCRIPTOR_BYTES, &four);
    ReadBandBitmapHeader(ImageSlots[1].pixels, BAND_DESCRIPTOR_BYTES, &eight);
    EXPECT_EQ(four.strips, 1);
    EXPECT_EQ(eight.strips, 3);
    EXPECT_EQ(ImageSlots[0].colours, 16u);
}

TEST_F(StoreTest, FifthImageFindsNoSlot)
{
    for (int i = 0; i < MAX_IMAGE_SLOTS; i++) {
        // A slot counts as taken as soon as its allocation succeeds, so each search returns the
        // next index, and -1 once all are in use.
        EXPECT_EQ(FindFreeImageSlot(), i);
        ASSERT_EQ(AllocateImage(i, 8, 8, 1, 1), 0);
    }
    EXPECT_EQ(FindFreeImageSlot(), -1);
}

TEST_F(StoreTest, UndoFlagAndScratchSlot)
{
    // The whole flag word is compared, so setting undo must also clear the pending text flag.
    CurrentSlot().flags = IMAGE_TEXT_PENDING;
    SetUndoAvailable(TRUE);
    EXPECT_EQ(CurrentSlot().flags, IMAGE_UNDO_AVAILABLE);
    SetUndoAvailable(FALSE);
    EXPECT_EQ(CurrentSlot().flags, 0);

    CurrentSlot().palette = NewPalette(256);
    HANDLE bands = CreateBandBitmap(30, 40, 1, 8);
    ImageSlot scratch;
    // Filling with junk first exposes any checked field that MakeScratchSlot fails to set.
    std::memset(&scratch, 0xAB, sizeof scratch);
    MakeScratchSlot(&scratch, bands);
    EXPECT_EQ(scratch.pixels, bands);
    EXPECT_EQ(scratch.width, 30);
    EXPECT_EQ(scratch.height, 40);
    EXPECT_EQ(scratch.bitsPerPixel, 8);
    EXPECT_EQ(scratch.colours, 256u);
    // The scratch slot shares the current slot's palette handle. Freeing it through the scratch
    // slot would leave the current one with a dead handle.
    EXPECT_EQ(scratch.palette, CurrentSlot().palette);
    EXPECT_EQ(scratch.drawingBuffer, nullptr);
    EXPECT_EQ(scratch.flags, 0);
    EXPECT_EQ(scratch.fileName[0], 0);
    FreeBandBitmap(bands);
}

TEST(ByteBlocks, EveryHelper)
{
    BYTE bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The destination overlaps the source from above, so the copy must not run plainly forwards:
    // that would repeat 1, 2 and give 1 2 1 2 1 2 1 8.
    CopyBytes(bytes + 2, bytes, 5);  // overlapping, destination above
    EXPECT_EQ(0, std::memcmp(bytes, "\1\2\1\2\3\4\5\10", 8));
    CopyBytes(bytes, bytes + 3, 5);  // overlapping, destination below
    EXPECT_EQ(0, std::memcmp(bytes, "\2\3\4\5\10\4\5\10", 8));
    EXPECT_TRUE(BytesEqual(bytes + 1, "\3\4", 2));
    EXPECT_FALSE(BytesEqual(bytes, "\3\4", 2));
    FillBytes(bytes, 0x5A, 3);
    EXPECT_EQ(bytes[2], 0x5A);
    EXPECT_EQ(bytes[3], 5);
    // The count is in words: two words cover bytes 0 to 3, and byte 4 keeps its 8.
    FillWords(bytes, 0x1234, 2);
    WORD first;
    std::memcpy(&first, bytes + 2, 2);
    EXPECT_EQ(first, 0x1234);
    EXPECT_EQ(bytes[4], 8);
    InvertBytes(bytes, 1);
    // The low byte of 0x1234 comes first in memory. The cast is needed because ~ works on an int.
    EXPECT_EQ(bytes[0], (BYTE)~0x34);
    const BYTE mask[2] = {0xFF, 0x0F};
    BYTE x[2] = {0x0F, 0xFF};
    XorBytes(x, mask, 2);
    EXPECT_EQ(x[0], 0xF0);
    EXPECT_EQ(x[1], 0xF0);
    BYTE table[256];
    for (int i = 0; i < 256; i++)
        table[i] = (BYTE)(255 - i);
    TranslateBytes(x, table, 2);
    EXPECT_EQ(x[0], 0x0F);
}

TEST(Rectangles, InclusiveHelpers)
{
    // Edges are inclusive, so rectangles sharing only pixel (9, 9) still intersect. In the last
    // case left 10 exceeds right 9: the result is empty but its edges are written all the same.
    struct Case {
        RECT a, b;
        BOOL nonEmpty;
        RECT result;
    } cases[] = {
        {{0, 0, 9, 9}, {5, 5, 20, 20}, TRUE, {5, 5, 9, 9}},
        {{0, 0, 9, 9}, {9, 9, 9, 9}, TRUE, {9, 9, 9, 9}},  // one shared pixel
        {{0, 0, 9, 9}, {10, 0, 19, 9}, FALSE, {10, 0, 9, 9}},
    };
    for (const Case& c : cases) {
        RECT r;
        EXPECT_EQ(IntersectInclusive(&r, &c.a, &c.b), c.nonEmpty);
        EXPECT_EQ(r.left, c.result.left);
        EXPECT_EQ(r.right, c.result.right);
    }
    RECT swapped = {9, 8, 1, 2};
    NormalizeRect(&swapped);
    EXPECT_EQ(swapped.left, 1);
    EXPECT_EQ(swapped.bottom, 8);
    POINT p = {5, 1}, q = {2, 7};
    // Each axis is ordered on its own: here the x values are exchanged and the y values stay.
    NormalizeCorners(&p, &q);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 1);
    EXPECT_EQ(q.x, 5);
    EXPECT_EQ(q.y, 7);
    EXPECT_EQ(BitmapRowBytes(100, 1), 14);
    EXPECT_EQ(BitmapRowBytes(67, 8), 68);
}

TEST_F(StoreTest, IndexedBrushColourComesFromTheImagePalette)
{
    // For an indexed brush the colour field is a palette index, here 1. It is looked up in the
    // default colours until the current slot has a palette.
    const LOGBRUSH indexed = {BS_INDEXED, 1, 0};
    HBRUSH brush = CreateBrushIndirect(&indexed);
    EXPECT_EQ(BrushColour(brush), DefaultColour(1));
    CurrentSlot().palette = MakePalette({RGB(0, 0, 0), RGB(10, 20, 30)});
    EXPECT_EQ(BrushColour(brush), RGB(10, 20, 30));
    DeleteObject(brush);
    HBRUSH solid = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(BrushColour(solid), RGB(1, 2, 3));
    HPEN pen = PenFromBrush(solid, 3);
    LOGPEN logPen;
    GetObject(pen, sizeof logPen, &logPen);
    EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    DeleteObject(pen);
    DeleteObject(solid);
}

TEST(Paths, BackslashChangeDirectoryAndLocalCopies)
{
    struct Case {
        const char* path;
        size_t size;
        BOOL ok;
        const char* result;
    } cases[] = {
        {"", 8, TRUE, "\\"},
        {"C:\\WORK", 16, TRUE, "C:\\WORK\\"},
        {"C:\\WORK\\", 16, TRUE, "C:\\WORK\\"},
        {"C:\\WORK", 8, FALSE, "C:\\WORK"},  // no room for the backslash
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::strcpy(buffer, c.path);
        // The case's size is passed, not the real 16 bytes. C:\WORK with a backslash and
        // terminator needs 9 bytes, so a size of 8 is refused and the text stays as it was.
        EXPECT_EQ(AppendBackslash(buffer, c.size), c.ok) << c.path;
        EXPECT_STREQ(buffer, c.result);
    }
    EXPECT_EQ(ChangeToPath("Q:\\NO\\SUCH\\DIRECTORY\\AT\\ALL"), -1);
    // The caller owns the returned local block and frees it; a null string gives a null handle.
    HLOCAL copy = CopyToLocal("Untitled");
    ASSERT_NE(copy, 0);
    EXPECT_STREQ(static_cast<const char*>(LocalLock(copy)), "Untitled");
    LocalUnlock(copy);
    LocalFree(copy);
    EXPECT_EQ(CopyToLocal(nullptr), 0);
}

}  // namespace
