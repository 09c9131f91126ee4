// The list of views: cloning numbers the copies, closing renumbers them,
// a ninth view and a fifth image are refused, duplicate file names.
#include "views_fixture.h"

#include <cstring>
#include <vector>

namespace {

// Every test starts with one image in slot 0 that is shown in view 0.
class WindowListTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        MakeImage(120, 90, 8);
        ShowImageInView(Views[0]);
    }

    std::vector<int> CopyNumbers()
    {
        std::vector<int> numbers;
        for (int i = 0; i < kViewCount; ++i) {
            // A view without an image is reported as -1, whatever copy number its record holds.
            numbers.push_back(Views[i].slot == kNoImage ? -1 : Views[i].copyNumber);
        }
        return numbers;
    }
};

TEST_F(WindowListTest, ClonesNumberTheirCopiesAndCloseRenumbers)
{
    // An image's only view has number 0; numbering from 1 begins with the second view.
    EXPECT_EQ(Views[0].copyNumber, 0);
    Views[0].zoomIn = 3;
    ASSERT_TRUE(NewView(TRUE));
    EXPECT_EQ(CurrentView, 1);
    EXPECT_EQ(Views[1].zoomIn, 3);  // the zoom comes from the view cloned
    ASSERT_TRUE(NewView(TRUE));
    EXPECT_EQ(CopyNumbers(), (std::vector<int>{1, 2, 3, -1, -1, -1, -1, -1}));
    CloseView(1);
    // View 2 keeps its place in the list and only its copy number drops from 3 to 2.
    EXPECT_EQ(CopyNumbers(), (std::vector<int>{1, -1, 2, -1, -1, -1, -1, -1}));
    CloseView(0);
    // The last view left goes back to 0 and becomes the current one.
    EXPECT_EQ(CopyNumbers(), (std::vector<int>{-1, -1, 0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(CurrentView, 2);
    EXPECT_EQ(boxesAnswered_, 0);
}

TEST_F(WindowListTest, NinthViewIsRefused)
{
    // View 0 is already in use, so the loop starts at 1.
    for (int i = 1; i < kViewCount; ++i) {
        ASSERT_TRUE(NewView(TRUE));
    }
    // FALSE asks quietly; TRUE also brings up a message box, as the counts show.
    EXPECT_FALSE(AnyViewFree(FALSE));
    EXPECT_EQ(boxesAnswered_, 0);
    EXPECT_FALSE(NewView(TRUE));
    EXPECT_EQ(boxesAnswered_, 1);  // "All 8 image windows are in use."
    EXPECT_FALSE(AnyViewFree(TRUE));
    EXPECT_EQ(boxesAnswered_, 2);
}

TEST_F(WindowListTest, FifthImageIsRefusedFirst)
{
    // The slots are filled without opening views for them. Seven views are therefore still free,
    // and AnyViewFree below fails for want of an image slot.
    for (int slot = 1; slot < MAX_IMAGE_SLOTS; ++slot) {
        ASSERT_EQ(AllocateImage(slot, 10, 10, 8, 1), 0);
    }
    EXPECT_EQ(FirstImageSlotFree(), -1);
    EXPECT_EQ(boxesAnswered_, 1);
    EXPECT_FALSE(AnyViewFree(TRUE));
    EXPECT_EQ(boxesAnswered_, 2);
}

TEST_F(WindowListTest, SameFileNameInTwoImagesGetsDuplicateNumbers)
{
    strcpy(ImageSlots[0].fileName, "C:\\A\\CAT.PCX");
    ASSERT_EQ(AllocateImage(1, 10, 10, 8, 1), 0);
    // Directory and letter case both differ from the first path, yet the two count as the same
    // file name.
    strcpy(ImageSlots[1].fileName, "D:\\B\\cat.pcx");
    CurrentImage = 1;
    ASSERT_TRUE(NewView(FALSE));
    ShowImageInView(CurrentViewRecord());
    EXPECT_EQ(ImageSlots[0].duplicateNumber, 1);
    EXPECT_EQ(ImageSlots[1].duplicateNumber, 2);
    CloseView(1);  // the last view of the second image
    // With one CAT.PCX left there is nothing to tell apart, so its number returns to 0.
    EXPECT_EQ(ImageSlots[0].duplicateNumber, 0);
    EXPECT_EQ(CurrentView, 0);
    EXPECT_EQ(CurrentImage, 0);
}

}  // namespace
