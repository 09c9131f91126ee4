// The line stepper visits the same pixels in both directions, one pixel per
// step along the major axis, from the start point to the end point.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "band_draw.h"

namespace {

// Records the start point before the first step, so a line of n steps yields n + 1 points. The
// loop relies on StepLine returning false once the end point is reached.
std::vector<std::pair<int, int>> Walk(POINT a, POINT b)
{
    LineStepper stepper;
    StartLine(&stepper, a, b);
    std::vector<std::pair<int, int>> points = {{stepper.x, stepper.y}};
    while (StepLine(&stepper))
        points.push_back({stepper.x, stepper.y});
    return points;
}

TEST(LineStepper, SevenByThreeBothWays)
{
    // The y values are 3x / 7 rounded: x = 1 gives 0.43 and stays at 0, x = 2 gives 0.86 and goes
    // to 1.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1},
                                                       {4, 2}, {5, 2}, {6, 3}, {7, 3}};
    EXPECT_EQ(Walk({0, 0}, {7, 3}), expected);
    std::vector<std::pair<int, int>> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(Walk({7, 3}, {0, 0}), reversed);
}

TEST(LineStepper, HalfwayPointsAreTheSameBothWays)
{
    // The exact line passes halfway between two pixels at x = 1 and x = 3.
    const std::vector<std::pair<int, int>> forward = Walk({0, 0}, {4, 2});
    const std::vector<std::pair<int, int>> backward = Walk({4, 2}, {0, 0});
    // Sets drop the order of the visit, so this compares just which pixels are touched.
    const std::set<std::pair<int, int>> there(forward.begin(), forward.end());
    const std::set<std::pair<int, int>> back(backward.begin(), backward.end());
    EXPECT_EQ(there, back);
}

TEST(LineStepper, EveryLineOfASmallGridIsSymmetricAndConnected)
{
    // The start lies off the origin with a negative y, so coordinates of both signs occur.
    const POINT a = {3, -2};
    // The 19 x 19 end points cover each direction, including the start itself, where dx = dy = 0
    // gives a single point.
    for (int dx = -9; dx <= 9; dx++) {
        for (int dy = -9; dy <= 9; dy++) {
            const POINT b = {a.x + dx, a.y + dy};
            const auto forward = Walk(a, b);
            const auto backward = Walk(b, a);
            SCOPED_TRACE(testing::Message() << "to " << b.x << "," << b.y);
            // The longer axis sets the length: dx = -9 and dy = 4 make 10 points.
            ASSERT_EQ(forward.size(), (size_t)std::max(std::abs(dx), std::abs(dy)) + 1);
            EXPECT_EQ(forward.front(), std::make_pair(a.x, a.y));
            EXPECT_EQ(forward.back(), std::make_pair(b.x, b.y));
            const std::vector<std::pair<int, int>> reversed(backward.rbegin(), backward.rend());
            EXPECT_EQ(reversed, forward);
            for (size_t i = 1; i < forward.size(); i++) {
                // A change of at most 1 on each axis lets diagonal neighbours count as connected.
                EXPECT_LE(std::abs(forward[i].first - forward[i - 1].first), 1);
                EXPECT_LE(std::abs(forward[i].second - forward[i - 1].second), 1);
            }
        }
    }
}

TEST(LineStepper, APointHasNoStep)
{
    LineStepper stepper;
    StartLine(&stepper, {5, 6}, {5, 6});
    // Start and end coincide, so the first step already reports the end and must not move the
    // stepper.
    EXPECT_FALSE(StepLine(&stepper));
    EXPECT_EQ(stepper.x, 5);
    EXPECT_EQ(stepper.y, 6);
    // A null stepper is answered with false as well.
    EXPECT_FALSE(StepLine(nullptr));
}

}  // namespace
