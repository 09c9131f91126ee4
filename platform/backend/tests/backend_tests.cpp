// Choosing the back-end: headless by default, a windowed one installed over it.
#include "backend.h"

#include <gtest/gtest.h>

namespace {

// Tests installing and removing a back-end by means of a fake one, whose functions count calls,
// note the screen they are given and hand out a set number of events through g_host. Each test
// starts with fresh counters and ends on headless, since the installed back-end is global and
// would otherwise carry over.
struct FakeHost {
    bool openSucceeds = true;
    int opened = 0;
    int closed = 0;
    const Screen* presented = nullptr;
    int eventsLeft = 0;
};

FakeHost g_host;

BOOL FakeOpen()
{
    ++g_host.opened;
    return g_host.openSucceeds ? TRUE : FALSE;
}
void FakeClose() { ++g_host.closed; }
void FakePresent(const Screen* screen) { g_host.presented = screen; }
BOOL FakePoll(BackendEvent* event)
{
    if (g_host.eventsLeft == 0)
        return FALSE;
    --g_host.eventsLeft;
    *event = BackendEvent{BACKEND_EVENT_MOUSE_DOWN, 3, 4, BACKEND_BUTTON_LEFT, 0, 0};
    return TRUE;
}

const BackendOperations kFake = {"fake", FakeOpen, FakeClose, FakePresent, FakePoll};

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { g_host = FakeHost{}; }
    void TearDown() override { BackendSetOperations(nullptr); }
};

TEST_F(BackendTest, HeadlessIsTheDefaultAndQuiet)
{
    EXPECT_EQ(BackendGetOperations(), BackendHeadless());
    BackendPresent();
    BackendEvent event{};
    EXPECT_FALSE(BackendPollEvent(&event));
    EXPECT_FALSE(BackendPollEvent(nullptr));
}

TEST_F(BackendTest, InstalledBackendPresentsAndDeliversEvents)
{
    g_host.eventsLeft = 1;
    ASSERT_TRUE(BackendSetOperations(&kFake));
    EXPECT_EQ(g_host.opened, 1);
    BackendPresent();
    // The back-end is given the shared screen itself, not a copy.
    EXPECT_EQ(g_host.presented, BackendScreen());
    BackendEvent event{};
    ASSERT_TRUE(BackendPollEvent(&event));
    EXPECT_EQ(event.kind, BACKEND_EVENT_MOUSE_DOWN);
    EXPECT_EQ(event.x, 3);
    // Only one event was set up, so the second poll reports none.
    EXPECT_FALSE(BackendPollEvent(&event));

    ASSERT_TRUE(BackendSetOperations(nullptr));
    // Null selects headless, whose open cannot fail, so the fake is closed exactly once.
    EXPECT_EQ(g_host.closed, 1);
    EXPECT_EQ(BackendGetOperations(), BackendHeadless());
}

TEST_F(BackendTest, RefusedBackendLeavesTheCurrentOne)
{
    g_host.openSucceeds = false;
    EXPECT_FALSE(BackendSetOperations(&kFake));
    EXPECT_EQ(BackendGetOperations(), BackendHeadless());

    const BackendOperations incomplete = {"incomplete", FakeOpen, FakeClose, nullptr, FakePoll};
    g_host.openSucceeds = true;
    // Refused for its missing present function before its open is called, although that would now
    // succeed.
    EXPECT_FALSE(BackendSetOperations(&incomplete));
    EXPECT_EQ(BackendGetOperations(), BackendHeadless());
    // A back-end whose open fails is not closed by BackendSetOperations, so it has to clean up
    // after itself.
    EXPECT_EQ(g_host.closed, 0);
}

}  // namespace
