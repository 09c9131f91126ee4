// End-to-end tests of the runner: programs run with --script as a person
// would start them. The probe program shows the input each step makes; the
// demonstration program shows dialogs, message boxes and the failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts the probe and demonstration programs as child processes with a script, captures stdout,
// stderr and the exit status, and compares them with what the steps should cause. RunProgram
// builds the arguments and environment, spawns the child and lets Collect drain its pipes before
// waiting for it. The fixture writes the scripts into a folder of its own and removes them
// afterwards. Tests of the probe compare its log line by line, mostly after filtering, while tests
// of the demonstration program look at the status and the error text.
extern char** environ;

namespace {

// The defaults are also the result when the pipes cannot be made or the program cannot be started:
// status -1 and two empty texts.
struct Outcome {
    int status = -1;  // exit status, -1 when the program did not exit
    std::string out;
    std::string err;
};

// A program still running after this long is ended: the runner's own
// bounds failed.
const int kLifetimeMs = 60000;

// Reads both pipes until the program closes them; false when it ran too long.
bool Collect(int outFd, int errFd, Outcome* o)
{
    // Both pipes are watched in one loop, because a child that fills the pipe nobody reads would
    // block in its write and never close the other.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        // The time limit starts anew with each poll, so it measures how long both pipes stay
        // silent. The descriptors still open are closed here, as the caller does not close them
        // after a failure.
        if (poll(fds, 2, kLifetimeMs) <= 0) {
            for (pollfd& f : fds)
                if (f.fd >= 0)
                    close(f.fd);
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP without POLLIN; it must still be read to see its
            // end, or the loop would spin on it.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips entries with a negative descriptor, so the finished pipe can stay in
                // the array while the other is read on.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? o->out : o->err).append(buffer, static_cast<size_t>(n));
            }
        }
    }
    return true;
}

// Runs `program` with `args`; `env` adds variables, an empty value removes one.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env = {})
{
    // The map makes names unique, so a value from env replaces the inherited one instead of
    // standing beside it as a second entry.
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq)
            all[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : env) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> envText, argText{program};
    for (const auto& [name, value] : all)
        envText.push_back(name + "=" + value);
    argText.insert(argText.end(), args.begin(), args.end());
    // The pointers are taken once both string vectors are complete; a later push_back could move
    // the strings and leave the pointers dangling. The program's path goes first, as argv[0].
    std::vector<char*> argv, envp;
    for (std::string& s : argText)
        argv.push_back(&s[0]);
    for (std::string& s : envText)
        envp.push_back(&s[0]);
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    Outcome o;
    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the four original descriptors out of the started program; the copies that
    // dup2 makes on stdout and stderr do not inherit the flag and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return o;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the pipes would never report their end and
    // Collect would wait for its time limit.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return o;
    }
    if (!Collect(outPipe[0], errPipe[0], &o))
        kill(pid, SIGKILL);
    int status = 0;
    // This also reaps a child that was just killed. Such a child ended by a signal, so WIFEXITED
    // is false and the status becomes -1.
    waitpid(pid, &status, 0);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X letters, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/script-runner-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }

    void TearDown() override
    {
        // The files go first, because rmdir removes a folder only when it is empty.
        for (const std::string& f : files_)
            std::remove(f.c_str());
        rmdir(folder_.c_str());
    }

    std::string Script(const std::string& text)
    {
        // The count of files so far makes the name unique within a test: steps0.script, then
        // steps1.script. The temporary stream closes at the end of its statement, so the text is
        // on disk before a program is started with it.
        std::string path = folder_ + "/steps" + std::to_string(files_.size()) + ".script";
        std::ofstream(path) << text;
        files_.push_back(path);
        return path;
    }

    Outcome RunHeadless(const char* program, const std::string& script,
                        const std::map<std::string, std::string>& env = {})
    {
        return RunProgram(program, {"--headless", "--script", script}, env);
    }

    std::string folder_;
    std::vector<std::string> files_;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The probe's log with the client origin taken off: "origin X Y start T" first.
struct ProbeLog {
    int ox = 0, oy = 0;
    std::vector<std::string> lines;
};

// Expects the origin line to come first and takes it out of the list. Do not use it for a run with
// "box", whose first line is the answer to the box.
ProbeLog ReadProbe(const Outcome& o)
{
    ProbeLog log;
    log.lines = Lines(o.out);
    if (!log.lines.empty()) {
        std::sscanf(log.lines[0].c_str(), "origin %d %d", &log.ox, &log.oy);
        log.lines.erase(log.lines.begin());
    }
    return log;
}

// The lines that do not start with any of `prefixes`.
std::vector<std::string> Without(const std::vector<std::string>& lines, std::vector<std::string> prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        bool drop = false;
        // Searching backwards from position 0 can match at the very start alone, which makes rfind
        // a test for a prefix.
        for (const std::string& p : prefixes)
            drop = drop || line.rfind(p, 0) == 0;
        if (!drop)
            kept.push_back(line);
    }
    return kept;
}

// The mouse and close lines: without timers, activation and the modifier keys' own messages.
std::vector<std::string> MouseLines(const ProbeLog& p)
{
    return Without(p.lines, {"timer", "key", "main active"});
}

// The flags carry their own leading blank, as the probe prints them: "down", 20, 20 and " shift"
// give "down 20 20 shift".
std::string At(const char* what, int x, int y, const char* flags = "")
{
    return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + flags;
}

TEST_F(ScriptRunnerTest, MouseStepsArriveAsAPersonsClicks)
{
    Outcome o = RunHeadless(PROBE_PATH, Script("mouse down 100 100 shift\n"
                                               "mouse move 120 110\n"
                                               "mouse up 120 110\n"
                                               "mouse dblclick 60 70\n"
                                               "mouse click 60 70\n"
                                               "mouse click 60 70 right ctrl\n"
                                               "quit\n"));
    ASSERT_EQ(o.status, 0) << o.err;
    ProbeLog p = ReadProbe(o);
    // The steps name screen pixels and the probe logs client ones, so the origin is subtracted:
    // with an origin of 4 23, a click at 100 100 is logged as 96 77.
    int x = -p.ox, y = -p.oy;
    // Shift belongs to the step that names it, so the move and the release after the first press
    // are logged without it. In a double click the second press arrives as dblclk in place of
    // down, because the probe's class has CS_DBLCLKS.
    std::vector<std::string> expected = {
        At("down", 100 + x, 100 + y, " shift"), At("drag", 120 + x, 110 + y), At("up", 120 + x, 110 + y),
        At("down", 60 + x, 70 + y), At("up", 60 + x, 70 + y), At("dblclk", 60 + x, 70 + y),
        At("up", 60 + x, 70 + y),
        // A click in a later step is a click of its own, never the second of a double click.
        At("down", 60 + x, 70 + y), At("up", 60 + x, 70 + y),
        At("rdown", 60 + x, 70 + y, " ctrl"), At("rup", 60 + x, 70 + y, " ctrl"), "close",
    };
    std::vector<std::string> got = MouseLines(p);
    EXPECT_EQ(got, expected) << o.out;
}

TEST_F(ScriptRunnerTest, DragsMoveStepByStepInScreenAndImagePixels)
{
    Outcome o = RunHeadless(PROBE_PATH, Script("drag 100 100 140 120 4\n"
                                               "paint drag 10 10 20 10 2 shift\n"
                                               "paint click 5 6\n"
                                               "quit\n"));
    ASSERT_EQ(o.status, 0) << o.err;
    ProbeLog p = ReadProbe(o);
    int x = -p.ox, y = -p.oy;
    // The first drag covers 40 by 20 pixels in 4 moves, so each adds 10 and 5. The paint drag is
    // divided in image pixels, 10, 15 and 20, which the probe's mapper doubles to 20, 30 and 40;
    // these are already client coordinates, so no origin is taken off.
    std::vector<std::string> expected = {
        At("down", 100 + x, 100 + y), At("drag", 110 + x, 105 + y), At("drag", 120 + x, 110 + y),
        At("drag", 130 + x, 115 + y), At("drag", 140 + x, 120 + y), At("up", 140 + x, 120 + y),
        At("down", 20, 20, " shift"), At("drag", 30, 20, " shift"), At("drag", 40, 20, " shift"),
        At("up", 40, 20, " shift"), At("down", 10, 12), At("up", 10, 12), "close",
    };
    std::vector<std::string> got = MouseLines(p);
    EXPECT_EQ(got, expected) << o.out;
}

TEST_F(ScriptRunnerTest, KeysTypingAndTheVirtualClock)
{
    Outcome o = RunHeadless(PROBE_PATH, Script("wait 120\n"
                                               "key ctrl+s f1\n"
                                               "type Hi!\n"
                                               "wait 40\n"
                                               "quit\n"));
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> lines = Without(Lines(o.out), {"main active"});
    unsigned long start = 0;
    ASSERT_FALSE(lines.empty());
    std::sscanf(lines[0].c_str(), "origin %*d %*d start %lu", &start);
    auto timer = [&](int ms) { return "timer " + std::to_string(start + ms); };
    // The timer times are compared exactly, which works because the clock advances with the wait
    // steps and not with real time. The first wait of 120 ms lets the 50 ms timer fire at 50 and
    // 100; the second brings the total to 160, past 150. Char 19 is what ctrl+s produces, s being
    // the 19th letter, and f1 produces no character. The origin line is copied from the output,
    // since its numbers vary.
    std::vector<std::string> expected = {
        "origin" + lines[0].substr(6), timer(50), timer(100),
        "key 17", "key 83", "char 19", "key 112",           // ctrl+s, then f1
        "key 16", "key 72", "char 72", "key 73", "char 105",  // H (with shift), i
        "key 16", "key 49", "char 33",                       // ! is shift+1
        timer(150), "close",
    };
    EXPECT_EQ(lines, expected) << o.out;
}

TEST_F(ScriptRunnerTest, QuitBringsTheMainWindowToTheFrontFirst)
{
    Outcome o = RunHeadless(PROBE_PATH, Script("key f11\nquit\n"));
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> lines = Without(Lines(o.out), {"origin", "timer", "key"});
    // F11 opens an owned window that takes the activation. The second "main active" shows that
    // quit activates the main window before it closes it; without that step the list would go from
    // "tool active" straight to "close".
    EXPECT_EQ(lines, (std::vector<std::string>{"main active", "tool active", "main active", "close"})) << o.out;
}

TEST_F(ScriptRunnerTest, ABoxShownBeforeAnyWindowIsTheBoxInFront)
{
    struct Case {
        const char* answer;
        const char* logged;
    };
    // The logged numbers are what MessageBox returned, 1 for OK and 2 for Cancel.
    const Case cases[] = {{"ok", "box 1"}, {"cancel", "box 2"}};
    for (const Case& c : cases) {
        std::string script = Script(std::string("expect Before any window\nanswer ") + c.answer + "\nquit\n");
        // The probe compares its whole command line with "box", so this passes only if the
        // runner's own options have been taken out before WinMain sees it.
        Outcome o = RunProgram(PROBE_PATH, {"--headless", "--script", script, "box"});
        ASSERT_EQ(o.status, 0) << c.answer << "\n" << o.err;
        std::vector<std::string> lines = Lines(o.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.logged);
    }
}

// The bound (three times "ScriptTimeout") counts from the program's last
// wait for input; its start-up has a bound of its own, so that a slow
// start under a short "ScriptTimeout" is not taken for a hang.
TEST_F(ScriptRunnerTest, AProgramThatStopsTakingInputIsEnded)
{
    // Three times 1000 ms gives the 3000 ms in the message, and the line number is 2 because the
    // F12 key of that line makes the probe hang.
    Outcome o = RunHeadless(PROBE_PATH, Script("wait 10\nkey f12\nquit\n"), {{"QV_SCRIPTTIMEOUT", "1000"}});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(files_.back() + ":2: the program has not waited for input for 3000 ms since this step"),
              std::string::npos)
        << o.err;
    // Here three times 100 ms is far less than the second that the probe sleeps before its first
    // window, yet the run must end normally.
    Outcome slow = RunProgram(PROBE_PATH, {"--headless", "--script", Script("quit\n"), "slow"},
                              {{"QV_SCRIPTTIMEOUT", "100"}});
    EXPECT_EQ(slow.status, 0) << slow.err;
}

struct FailureCase {
    const char* script;
    const char* message;  // after "FILE:"
};

// The demonstration program: a menu with a greyed item, the Choose a Colour
// dialog (name 101, list 102) and its message boxes.
TEST_F(ScriptRunnerTest, StepsThatCannotBeCarriedOutFailWithTheirLine)
{
    const FailureCase cases[] = {
        {"menu 101\n", "1: menu item 101 is greyed or disabled"},
        {"menu 999\n", "1: no menu item 999"},
        {"click 1\n", "1: no control 1 in \"QV Demo\""},
        {"menu 100\nclick 555\n", "2: no control 555 in \"Choose a Colour\""},
        {"menu 100\nselect 102 Purple\n", "2: list 102 has no item \"Purple\""},
        {"menu 100\nselect 102 #12\n", "2: list 102 has no item #12 (it has 12)"},
        {"menu 100\nset 102 x\n", "2: control 102 is not an edit field"},
        {"menu 100\nexpect Nothing like it\n", "2: \"Choose a Colour\" does not show \"Nothing like it\""},
        {"answer yes\n", "1: no message box is open"},
        {"menu 100\nclick 1\nanswer no\n", "3: \"QV Demo\" has no \"no\" button"},
        {"menu 100\nquit\n", "2: the main window is disabled"},
        {"menu 100\nmenu 100\n", "2: the main window is disabled"},
        {"paint click 1 1\n", "1: the program maps no image pixels"},
        {"expect-title Other\n", "1: the title is \"QV Demo\", not \"Other\""},
        {"expect-menu 101 Clear\n", "1: menu item 101 shows \"C&lear\", not \"Clear\""},
        {"expect-menu 999 Exit\n", "1: no menu item 999"},
        {"menu 102\nexpect-title QV\n", "2: the program ended before this step was carried out"},
        {"wait soon\n", "1: bad MS 'soon'"},
        {"menu 100\nset 101 Al\nselect 102 Red\nclick 1\nanswer yes\nquit\n",
         "6: the program did not end after the last step"},
    };
    for (const FailureCase& c : cases) {
        std::string script = Script(c.script);
        Outcome o = RunHeadless(DEMO_PATH, script, {{"QV_SCRIPTTIMEOUT", "1000"}});
        // These checks do not stop the test, so one failing case still lets the others run. The
        // script's path is part of the searched text, which proves that the message names the file
        // too.
        EXPECT_NE(o.status, 0) << c.script;
        EXPECT_NE(o.err.find(script + ":" + c.message), std::string::npos) << c.script << "\n" << o.err;
    }
}

// Each expect comes before the answer that closes its box, and the title is checked after the
// answer because it shows the name just confirmed. The item is written teal and the box says Teal,
// so list items are found regardless of case.
TEST_F(ScriptRunnerTest, DialogStepsByKeyboardAndDoubleClick)
{
    // Ctrl+K opens the dialog with the focus in the name field; a double
    // click on a list item out of view confirms; Clear is enabled once a
    // colour is chosen, and after it closing asks nothing.
    Outcome o = RunHeadless(DEMO_PATH, Script("key ctrl+k\n"
                                              "expect Choose a Colour\n"
                                              "type Bob\n"
                                              "dblclick 102 teal\n"
                                              "expect Use Teal for Bob?\n"
                                              "answer yes\n"
                                              "expect-title QV Demo - Bob\n"
                                              // The field shows Bob again and is emptied first;
                                              // the list scrolls down and back up.
                                              "menu 100\n"
                                              "set 101 Carol\n"
                                              "select 102 Olive\n"
                                              "select 102 #0\n"
                                              "click 1\n"
                                              "expect Use Red for Carol?\n"
                                              "answer yes\n"
                                              "expect-title QV Demo - Carol\n"
                                              "menu 101\n"
                                              "expect-menu 100 &Choose Colour...\n"
                                              "expect-menu 200 About QV Demo\n"
                                              "menu 200\n"
                                              "expect About QV Demo\n"
                                              "answer ok\n"
                                              "quit\n"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

TEST_F(ScriptRunnerTest, NoScriptFileAndNoDisplay)
{
    // This path is never written, so the program must fail on reading it.
    Outcome missing = RunHeadless(DEMO_PATH, folder_ + "/absent.script");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;

    // With a script that ends it, should a window open after all.
    std::vector<std::string> args{"--script", Script("quit\n")};
    // Empty values remove the three variables from the child's environment, so a display set for
    // the test run cannot leak in. RunProgram is called directly because RunHeadless would add the
    // very option that the message has to suggest.
    Outcome windowless = RunProgram(DEMO_PATH, args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_NE(windowless.status, 0);
    EXPECT_NE(windowless.err.find("--headless"), std::string::npos) << windowless.err;
}

}  // namespace
