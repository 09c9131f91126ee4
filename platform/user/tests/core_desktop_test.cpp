// Two programs on one desktop: each sees the other's top-level windows,
// messages reach them both ways, registered message numbers agree, and a
// program that ended is forgotten.
#include "user_test_support.h"

#include "platform.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string PeerPath()
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "core_peer";
}

// Rounds of 10 ms for the waits on the peer.
const int kWaitRounds = 3000;

class DesktopTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        char tmpl[] = "/tmp/qv-desktop-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        PlatformSettingOverride("Desktop", dir.c_str());
        Register("KXArtMainWindow", 0);
        main = TopLevel("KXArtMainWindow", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100});
    }
    void TearDown() override
    {
        if (peer > 0) {
            kill(peer, SIGKILL);
            waitpid(peer, nullptr, 0);
        }
        UserTest::TearDown();
        PlatformSettingOverride("Desktop", nullptr);
        std::string cmd = "rm -rf '" + dir + "'";
        if (system(cmd.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << dir;
    }

    void StartPeer()
    {
        std::string path = PeerPath();
        std::string env = "QV_DESKTOP=" + dir;
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QV_DESKTOP=", 0) != 0)
                envp.push_back(*e);
        envp.push_back(env.data());
        envp.push_back(nullptr);
        char* argv[] = {path.data(), nullptr};
        ASSERT_EQ(posix_spawn(&peer, path.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    }

    // Waits a bounded while (at least 30 s: the peer starts slowly on a
    // loaded machine) for the peer's window to appear.
    HWND WaitForPeerWindow()
    {
        for (int i = 0; i < kWaitRounds; ++i) {
            HWND h = FindWindow("PeerClass", nullptr);
            if (h != 0)
                return h;
            usleep(10000);
        }
        return 0;
    }

    // Pumps a bounded while (at least 30 s) until a message of that number arrives.
    bool WaitForMessage(UINT message, MSG* got)
    {
        for (int i = 0; i < kWaitRounds; ++i) {
            while (PeekMessage(got, 0, 0, 0, PM_REMOVE))
                if (got->message == message)
                    return true;
            usleep(10000);
        }
        return false;
    }

    std::string dir;
    HWND main = 0;
    pid_t peer = 0;
};

TEST_F(DesktopTest, ProgramsSeeAndReachEachOther)
{
    StartPeer();
    HWND other = WaitForPeerWindow();
    ASSERT_NE(other, 0);
    EXPECT_TRUE(IsWindow(other));
    char text[40];
    EXPECT_EQ(GetClassName(other, text, sizeof text), 9);
    EXPECT_STREQ(text, "PeerClass");
    GetWindowText(other, text, sizeof text);
    EXPECT_STREQ(text, "Peer");

    static std::vector<HWND> seen;
    seen.clear();
    EnumWindows([](HWND h, LPARAM) -> BOOL {
        seen.push_back(h);
        return TRUE;
    }, 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), other), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), main), seen.end());

    EXPECT_EQ(SendMessage(other, WM_USER + 1, 20, 22), 42);

    UINT scanner = RegisterWindowMessage("QV Scanner");
    ASSERT_NE(scanner, 0u);
    ASSERT_TRUE(PostMessage(other, scanner, 1, 5));
    MSG m;
    ASSERT_TRUE(WaitForMessage(scanner, &m));  // the same number in both programs
    EXPECT_EQ(m.hwnd, main);
    EXPECT_EQ(m.wParam, 2);
    EXPECT_EQ(m.lParam, 5);

    ASSERT_TRUE(PostMessage(other, WM_CLOSE, 0, 0));
    int status = 0;
    ASSERT_EQ(waitpid(peer, &status, 0), peer);
    peer = 0;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(IsWindow(other));
    EXPECT_FALSE(PostMessage(other, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(other, WM_USER + 1, 1, 1), 0);
    EXPECT_EQ(FindWindow("PeerClass", nullptr), 0);
}

TEST_F(DesktopTest, RegisteredNumbersAreSharedThroughTheDesktop)
{
    UINT a = RegisterWindowMessage("First Name");
    UINT b = RegisterWindowMessage("Second Name");
    EXPECT_NE(a, b);
    EXPECT_GE(a, 0xC000u);
    EXPECT_GE(b, 0xC000u);
    UserResetState();  // forgets the numbers it knew; the desktop keeps them
    EXPECT_EQ(RegisterWindowMessage("second name"), b);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

}  // namespace
