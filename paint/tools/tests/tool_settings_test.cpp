// The shared tool settings' rules: snapping, the width rules and the width
// box's text, the aspect ratios the dialog accepts, the constraint formats.
#include "tools.h"

#include "settings.h"

#include <gtest/gtest.h>

namespace {

// Tables of inputs and expected results drive these checks, and a failing row prints its input;
// the constraint formats at the end are compared directly. The snapping tests start away from the
// origin, let the function move the end point in place and compare the offset that is left. The
// aspect test also writes the global Settings.aspectRatio and has to put it back for later tests.
TEST(SnapTest, FortyFiveDegrees)
{
    // The change from axis to diagonal lies between 6:10 and 2:3: (10, 6) flattens to (10, 0),
    // while (3, -2) becomes (2, -2), the shorter leg with both signs kept.
    struct Case {
        int dx, dy, x, y;
    } cases[] = {
        {10, 7, 7, 7},   {10, 6, 10, 0},  {4, 10, 0, 10},  {-9, 6, -6, 6},  {7, 10, 7, 7},
        {-10, -7, -7, -7}, {0, 0, 0, 0},  {5, 0, 5, 0},    {0, -5, 0, -5},  {3, -2, 2, -2},
    };
    for (const Case& c : cases) {
        POINT start = {100, 200};
        POINT end = {100 + c.dx, 200 + c.dy};
        SnapTo45Degrees(start, &end);
        EXPECT_EQ(end.x - 100, c.x) << c.dx << "," << c.dy;
        EXPECT_EQ(end.y - 200, c.y) << c.dx << "," << c.dy;
    }
}

TEST(SnapTest, AspectSquare)
{
    // The ratio is width to height in thousandths: at 2000, a drag of 30 by 20 would need a width
    // of 40 for its full height, so the height drops to 15.
    struct Case {
        int ratio, dx, dy, x, y;
    } cases[] = {
        {1000, 30, 20, 20, 20},  {2000, 30, 20, 30, 15},  {1000, -30, 20, -20, 20}, {1000, 20, -30, 20, -20},
        {1000, 0, 0, 0, 0},      {250, 10, 100, 10, 42},   {4000, 0, 7, 0, 0},      {1500, 3, 2, 3, 2},
    };
    int saved = Settings.aspectRatio;
    for (const Case& c : cases) {
        Settings.aspectRatio = c.ratio;
        POINT start = {50, 60};
        POINT end = {50 + c.dx, 60 + c.dy};
        SnapToAspectSquare(start, &end);
        EXPECT_EQ(end.x - 50, c.x) << c.ratio << ": " << c.dx << "," << c.dy;
        EXPECT_EQ(end.y - 60, c.y) << c.ratio << ": " << c.dx << "," << c.dy;
    }
    // EXPECT_EQ does not end the test, so a mismatch above still reaches this line.
    Settings.aspectRatio = saved;
}

TEST(WidthRuleTest, SprayIsOddAndAtLeastThreeOthersAtLeastOne)
{
    struct Case {
        int width, tool, result;
    } cases[] = {
        {0, kToolBrush, 1}, {1, kToolBrush, 1}, {4, kToolLine, 4},  {40, kToolEraser, 40},
        {0, kToolSpray, 3}, {1, kToolSpray, 3}, {4, kToolSpray, 5}, {5, kToolSpray, 5},
        {40, kToolSpray, 41},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineWidthForTool(c.width, c.tool), c.result) << c.width << " under " << c.tool;
}

TEST(WidthRuleTest, WidthBoxText)
{
    struct Case {
        const char* text;
        int value;
        BOOL warn;
    } cases[] = {
        {"", 0, FALSE},    {"0", 0, FALSE},  {"7", 7, FALSE},   {"40", 40, FALSE},  {"41", 40, TRUE},
        {"55", 40, TRUE},  {"x", 1, TRUE},   {"4x", 1, TRUE},   {"-3", 1, TRUE},    {"99999999999999", 40, TRUE},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected flag makes a function that leaves it
        // unwritten fail in both cases.
        BOOL warn = !c.warn;
        EXPECT_EQ(WidthBoxTextValue(c.text, &warn), c.value) << c.text;
        EXPECT_EQ(warn, c.warn) << c.text;
    }
}

TEST(AspectTextTest, RatiosFromQuarterToFourAreTaken)
{
    struct Case {
        const char* text;
        BOOL valid;
        int thousandths;
    } cases[] = {
        {"0.25", TRUE, 250}, {"4.0", TRUE, 4000}, {"4", TRUE, 4000}, {"1.5", TRUE, 1500}, {".5", TRUE, 500},
        {"1.0005", TRUE, 1001}, {"0.249", FALSE, 0}, {"4.01", FALSE, 0}, {"", FALSE, 0},  {".", FALSE, 0},
        {"1.2.3", FALSE, 0},  {"-1", FALSE, 0},    {"2x", FALSE, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseAspectRatio(c.text, &value), c.valid) << c.text;
        // For rejected text only the return value is checked, not what is left in value.
        if (c.valid) {
            EXPECT_EQ(value, c.thousandths) << c.text;
        }
    }
}

TEST(LineConstraintTest, Formats)
{
    EXPECT_EQ(LineConstraintFormat(FALSE, FALSE, TRUE), 1506);
    EXPECT_EQ(LineConstraintFormat(FALSE, TRUE, TRUE), 1507);
    EXPECT_EQ(LineConstraintFormat(TRUE, FALSE, TRUE), 1508);
    EXPECT_EQ(LineConstraintFormat(TRUE, TRUE, TRUE), 1509);
    EXPECT_EQ(LineConstraintFormat(TRUE, TRUE, FALSE), 1500);
}

} // namespace
