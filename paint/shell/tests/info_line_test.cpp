// The information line's thresholds, progress texts and line angles, and
// the progress box's short names.
#include "info_line.h"
#include "progress.h"
#include "shell_test_support.h"
#include "statistics.h"

#include <cmath>

namespace {

// A step counts from the last percentage shown, not the last one asked for, so last moves only
// when a step is shown. After 10, 12 is hidden and 15 is shown; 3 after 100 is shown although it
// goes back, and 4 after it is hidden. The start value of -100 lets the first percentage through.
TEST(ProgressSteps, ShowsEveryFifthPercentAndTheEnd)
{
    const int asked[] = {10, 12, 15, 100, 3, 4, 99};
    const bool shown[] = {true, false, true, true, true, false, true};
    int last = -100;
    for (size_t i = 0; i < sizeof asked / sizeof asked[0]; ++i) {
        bool step = ProgressStepShown(asked[i], last);
        EXPECT_EQ(step, shown[i]) << asked[i];
        if (step)
            last = asked[i];
    }
}

// A positive dy counts as upward, so (0, 5) is 90 degrees and (0, -5) is 270. A line without
// length gives 0. The tolerance covers the expected angles, which are rounded to four decimals.
TEST(LineAngles, CountCounterClockwiseFromTheRight)
{
    const struct {
        double dx, dy, degrees;
    } cases[] = {
        {5, 0, 0},      {0, 5, 90},    {-5, 0, 180},  {0, -5, 270},   {0, 0, 0},
        {3, 3, 45},     {-3, 3, 135},  {-3, -3, 225}, {3, -3, 315},   {1, 2, 63.4349},
        {2, 1, 26.5651}, {-1, -2, 243.4349},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LineAngle(c.dx, c.dy), c.degrees, 1e-3) << c.dx << "," << c.dy;
}

// A name that is short enough comes back unchanged, and a null name gives an empty text.
TEST(ProgressNames, LongNamesKeepDriveAndFileName)
{
    char out[144];
    ShortenProgressName("C:\\A\\B\\C\\DEEPER\\FOLDERS\\HERE\\PICTURE.PCX", out, sizeof out);
    EXPECT_STREQ(out, "C:\\...\\PICTURE.PCX");
    ShortenProgressName("C:\\SHORT\\NAME.PCX", out, sizeof out);
    EXPECT_STREQ(out, "C:\\SHORT\\NAME.PCX");
    ShortenProgressName(nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");
}

class TextsTest : public ShellTest {};

// The percentage is padded to three columns, so the text keeps its length from 5% to 100%. Kind 0
// puts no verb in front and uses the given text as it stands.
TEST_F(TextsTest, ProgressTextsByKind)
{
    char out[200];
    FormatProgressText(out, sizeof out, 5, "A.PCX", kProgressReading);
    EXPECT_STREQ(out, "Reading A.PCX,   5% complete");
    FormatProgressText(out, sizeof out, 50, "A.PCX", kProgressWriting);
    EXPECT_STREQ(out, "Writing A.PCX,  50% complete");
    FormatProgressText(out, sizeof out, 100, "A.PCX", kProgressPrinting);
    EXPECT_STREQ(out, "Printing A.PCX, 100% complete");
    FormatProgressText(out, sizeof out, 7, "Working...", 0);
    EXPECT_STREQ(out, "Working...   7%");
}

// Megabytes are cut, not rounded: 9000 / 1024 is 8.79 and shows 8, and 20000 / 1024 is 19.53 and
// shows 19.
TEST_F(TextsTest, KilobytesTurnToMegabytesFrom9000)
{
    const struct {
        DWORD kilobytes;
        const char* text;
    } cases[] = {{8999, "8999 KB"}, {9000, "8 MB"}, {20000, "19 MB"}, {0, "0 KB"}};
    char out[40];
    for (const auto& c : cases) {
        FormatKilobytes(out, sizeof out, c.kilobytes);
        EXPECT_STREQ(out, c.text);
    }
}

} // namespace
