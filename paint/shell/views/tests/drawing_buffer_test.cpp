// The drawing buffer over the visible part of a real band-bitmap image.
#include "views_fixture.h"

#include "platform.h"

namespace {

// FitPaintArea also rebuilds the buffer. The reference to DrawingBuffers[0] stays good across the
// second fit because the array element is refilled in place.
TEST_F(ViewsTest, RebuildCoversExactlyTheVisibleRectangle)
{
    MakeImage(300, 200, 8);
    ViewRecord& view = Views[0];
    FitPaintArea(view);  // small enough to show whole
    DrawingBuffer& buffer = DrawingBuffers[0];
    EXPECT_EQ(buffer.x, 0);
    EXPECT_EQ(buffer.y, 0);
    EXPECT_EQ(buffer.width, 300);
    EXPECT_EQ(buffer.height, 200);

    view.zoomIn = 3;
    view.originX = 40;
    view.originY = 500;  // held back so that the window does not pass the bottom
    FitPaintArea(view);
    RECT visible;
    ASSERT_TRUE(VisibleImageRect(view, &visible));
    EXPECT_EQ(buffer.x, visible.left);
    EXPECT_EQ(buffer.y, visible.top);
    EXPECT_EQ(buffer.x, 40);
    EXPECT_EQ(buffer.y + buffer.height, 200);
    EXPECT_EQ(buffer.width, visible.right - visible.left + 1);
    // Both extreme corners and an inner point are compared, so a wrong offset or size shows up.
    // Buffer pixel p must equal image pixel (buffer.x, buffer.y) + p.
    for (POINT p : {POINT{0, 0}, POINT{buffer.width - 1, buffer.height - 1}, POINT{17, 9}}) {
        EXPECT_EQ(PixelIndex(buffer.bandBitmap, p.x, p.y), PixelIndex(ImageSlots[0].pixels, buffer.x + p.x, buffer.y + p.y));
    }
}

// The edit is made at buffer (1, 1), which is image pixel (oldX + 1, oldY + 1). Once the buffer
// covers the whole image it starts at 0, so that image position is also the buffer position to
// look at. The newly covered pixel (0, 0) must come from the image.
TEST_F(ViewsTest, ExtendKeepsPendingEdits)
{
    MakeImage(300, 200, 8);
    ViewRecord& view = Views[0];
    view.zoomIn = 4;
    view.originX = 100;
    view.originY = 50;
    FitPaintArea(view);
    DrawingBuffer& buffer = DrawingBuffers[0];
    int oldX = buffer.x;
    int oldY = buffer.y;
    SetPixelIndex(buffer.bandBitmap, 1, 1, 250);
    RECT all{0, 0, 299, 199};
    ASSERT_TRUE(ExtendDrawingBuffer(view, &all));
    EXPECT_EQ(buffer.x, 0);
    EXPECT_EQ(buffer.width, 300);
    EXPECT_EQ(PixelIndex(buffer.bandBitmap, oldX + 1, oldY + 1), 250);
    EXPECT_NE(PixelIndex(ImageSlots[0].pixels, oldX + 1, oldY + 1), 250);  // not committed yet
    EXPECT_EQ(PixelIndex(buffer.bandBitmap, 0, 0), PixelIndex(ImageSlots[0].pixels, 0, 0));
}

// The image is small enough to show whole, so buffer and image coordinates agree. Two edits are
// pending: the commit may write only the first to the image, and the refresh may discard only the
// second from the buffer.
TEST_F(ViewsTest, CommitAndRefreshTouchOnlyTheirRectangle)
{
    MakeImage(64, 48, 8);
    ViewRecord& view = Views[0];
    FitPaintArea(view);
    HANDLE buffer = DrawingBuffers[0].bandBitmap;
    int original = PixelIndex(ImageSlots[0].pixels, 10, 10);
    SetPixelIndex(buffer, 10, 10, 251);
    SetPixelIndex(buffer, 20, 20, 252);
    RECT first{10, 10, 10, 10};
    ASSERT_TRUE(CommitDrawingBuffer(view, &first));
    EXPECT_EQ(PixelIndex(ImageSlots[0].pixels, 10, 10), 251);
    EXPECT_NE(PixelIndex(ImageSlots[0].pixels, 20, 20), 252);
    RECT second{20, 20, 20, 20};
    ASSERT_TRUE(RefreshDrawingBuffer(view, &second));
    EXPECT_EQ(PixelIndex(buffer, 20, 20), PixelIndex(ImageSlots[0].pixels, 20, 20));
    EXPECT_EQ(PixelIndex(buffer, 10, 10), 251);
    // Without this the check for 251 in the image would prove nothing, as the pixel could have
    // held that value before the commit.
    EXPECT_NE(original, 251);
}

// Resizing the main window refits the paint area, which rebuilds the buffer
// from the image: the stroke painted just before must reach the image.
TEST_F(ViewsTest, ResizingCommitsTheStrokeFirst)
{
    MakeImage(300, 200, 8);
    FitPaintArea(Views[0]);
    SetPixelIndex(DrawingBuffers[0].bandBitmap, 5, 6, 253);
    // The pixel is set directly, without a painting tool, so the flag that makes CommitEdits act
    // has to be set by hand. NothingToUndoMeansNothingCommitted shows the same edit without it.
    ImageSlots[0].flags |= IMAGE_UNDO_AVAILABLE;
    MoveChildren();
    EXPECT_EQ(PixelIndex(ImageSlots[0].pixels, 5, 6), 253);
    // The buffer is refilled from the image during the refit, so the stroke survives here only if
    // it was committed before that.
    EXPECT_EQ(PixelIndex(DrawingBuffers[0].bandBitmap, 5, 6), 253);
    EXPECT_TRUE(ImageSlots[0].flags & IMAGE_MODIFIED);
    EXPECT_FALSE(ImageSlots[0].flags & IMAGE_UNDO_AVAILABLE);
}

TEST_F(ViewsTest, NothingToUndoMeansNothingCommitted)
{
    MakeImage(300, 200, 8);
    FitPaintArea(Views[0]);
    int original = PixelIndex(ImageSlots[0].pixels, 5, 6);
    SetPixelIndex(DrawingBuffers[0].bandBitmap, 5, 6, 253);
    CommitEdits();
    EXPECT_EQ(PixelIndex(ImageSlots[0].pixels, 5, 6), original);
    EXPECT_FALSE(ImageSlots[0].flags & IMAGE_MODIFIED);
}

// The view is at 1:1, so client pixels and image pixels count the same and half the client width
// is the page. Until SB_ENDSCROLL only the bar's position changes; then the origin and the buffer
// follow together. At the bottom the origin is 1500 less the client height.
TEST_F(ViewsTest, PageScrollMovesHalfTheVisibleExtentOnEndScroll)
{
    MakeImage(2000, 1500, 8);
    ViewRecord& view = Views[0];
    FitPaintArea(view);
    RECT client;
    GetClientRect(paintArea_, &client);
    SendMessage(paintArea_, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(view.originX, 0);  // the view follows only when the scroll ends
    EXPECT_EQ(GetScrollPos(paintArea_, SB_HORZ), client.right / 2);
    SendMessage(paintArea_, WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(view.originX, client.right / 2);
    EXPECT_EQ(DrawingBuffers[0].x, client.right / 2);
    SendMessage(paintArea_, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessage(paintArea_, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(view.originY, 1500 - client.bottom);
    EXPECT_EQ(DrawingBuffers[0].y + DrawingBuffers[0].height, 1500);
}

TEST_F(ViewsTest, ThumbReleaseMovesTheViewOnlyOnWindows2)
{
    MakeImage(2000, 1500, 8);
    ViewRecord& view = Views[0];
    FitPaintArea(view);
    SendMessage(paintArea_, WM_HSCROLL, SB_THUMBPOSITION, 300);
    EXPECT_EQ(view.originX, 0);
    Startup.winMajor = 2;
    // A different position from the first message, so that 400 can only come from this one. No
    // SB_ENDSCROLL is sent in either case.
    SendMessage(paintArea_, WM_HSCROLL, SB_THUMBPOSITION, 400);
    EXPECT_EQ(view.originX, 400);
}

TEST_F(ViewsTest, BufferThatCannotBeMadeReportsAndReturnsToOneToOne)
{
    MakeImage(1200, 900, 8);
    ViewRecord& view = Views[0];
    FitPaintArea(view);
    view.zoomOut = 2;  // the visible rectangle grows: a new buffer is needed
    // Armed only around the rebuild, so that the image and the first buffer are made normally.
    PlatformFaultArm(FAULT_GLOBALALLOC, 0, -1);
    EXPECT_FALSE(RebuildDrawingBuffer(view));
    PlatformFaultClearAll();
    EXPECT_EQ(boxesAnswered_, 1);  // "Not enough memory. Resize window."
    EXPECT_EQ(DrawingBuffers[0].bandBitmap, 0);
    MSG message;
    // The return to 1:1 is not carried out inside RebuildDrawingBuffer but posted to the main
    // window as a command. The test takes it off the queue without dispatching it.
    ASSERT_TRUE(PeekMessage(&message, main_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(message.wParam, 304);
    EXPECT_EQ(message.lParam, 1);
}

}  // namespace
