// Program start-up, run as a person would run a program: the command line
// WinMain receives, the platform options, the exit status, and a second
// copy seeing the first through the registry of running instances.
#include "platform.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Each test starts the probe program as a process of its own and checks the fields of the one line
// it prints. Start sets up environment and pipes, ReadLine takes the report, and Finish lets the
// probe end and collects its status; RunProbe does all three for a probe that need not stay alive.
// Tests with two copies call the steps themselves, so that the first is still running when the
// second starts.
extern char** environ;

namespace {

// The -1 values remain when the pipes cannot be made, and callers test pid to see whether a probe
// is running.
struct Probe {
    pid_t pid = -1;
    int input = -1;   // the probe's standard input
    int output = -1;  // its standard output and error
};

// Starts the probe with `arguments` and the test's environment changed by
// `variables` (an empty value removes the variable).
Probe Start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& variables)
{
    std::map<std::string, std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        size_t equals = text.find('=');
        environment[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    // Because an empty value means removal, a variable cannot be passed to the probe as set but
    // empty.
    for (const auto& [name, value] : variables) {
        if (value.empty())
            environment.erase(name);
        else
            environment[name] = value;
    }
    // Headless: these runs are about the command line, not the window.
    std::vector<std::string> envText, argText{PROBE_PATH, "--headless"};
    for (const auto& [name, value] : environment)
        envText.push_back(name + "=" + value);
    argText.insert(argText.end(), arguments.begin(), arguments.end());
    // The arrays hold pointers into the strings above, so both string lists must be complete by
    // now and stay unchanged until the probe is started.
    std::vector<char*> argv, envp;
    for (std::string& text : argText)
        argv.push_back(text.data());
    for (std::string& text : envText)
        envp.push_back(text.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int toProbe[2], fromProbe[2];
    Probe probe;
    // Close-on-exec keeps these pipe ends out of probes started later. Otherwise a second probe
    // would inherit the writing end of the first one's input, and closing it here would not end
    // that input. The copies made by dup2 do not carry the flag, so the probe keeps its standard
    // streams.
    if (pipe2(toProbe, O_CLOEXEC) != 0 || pipe2(fromProbe, O_CLOEXEC) != 0)
        return probe;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toProbe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromProbe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromProbe[1], STDERR_FILENO);
    // After a failed start the content of pid is not specified, so it is set back to -1.
    if (posix_spawn(&probe.pid, PROBE_PATH, &actions, nullptr, argv.data(), envp.data()) != 0)
        probe.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The probe has its own copies of these ends. If the writing end stayed open here, a read
    // after the probe's exit would wait forever instead of finding the end.
    close(toProbe[0]);
    close(fromProbe[1]);
    probe.input = toProbe[1];
    probe.output = fromProbe[0];
    return probe;
}

// Reads byte by byte, so nothing after the line break is taken from the pipe. If the probe ends
// early, what came so far is returned.
std::string ReadLine(const Probe& probe)
{
    std::string line;
    for (char c; read(probe.output, &c, 1) == 1 && c != '\n';)
        line += c;
    return line;
}

// Closes the probe's input and waits for it; returns its exit status.
int Finish(Probe& probe)
{
    // Closing the input is what ends a probe told to "hold", so it must come before the wait.
    close(probe.input);
    close(probe.output);
    int status = 0;
    waitpid(probe.pid, &status, 0);
    // A probe ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The value of `key=` in a report line ("[...]" values may hold blanks).
std::string Field(const std::string& line, const std::string& key)
{
    // The blank in front keeps a key from matching the tail of a longer one. The line must
    // therefore begin with a blank for its first field to be found, which is why RunProbe adds
    // one.
    size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return "<missing>";
    at += key.size() + 2;
    if (line[at] == '[')
        return line.substr(at + 1, line.find(']', at) - at - 1);
    // For the last field find gives npos; the count is then larger than the rest, and substr stops
    // at the end of the line.
    return line.substr(at, line.find(' ', at) - at);
}

std::string RunProbe(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& variables,
                int* status = nullptr)
{
    Probe probe = Start(arguments, variables);
    EXPECT_GT(probe.pid, 0);
    std::string line = ReadLine(probe);
    int exitStatus = Finish(probe);
    if (status)
        *status = exitStatus;
    return " " + line;
}

std::string DosForm(const char* host)
{
    std::string dos;
    EXPECT_TRUE(HostPathToDos(host, dos)) << host;
    return dos;
}

// Gives each test a new registry folder, so copies started by other tests do not count as a
// previous instance. The empty values make Start drop variables that the test's own environment
// may hold.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into its argument, so this must be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qvstartup-XXXXXX";
        folder_ = mkdtemp(pattern);
        registry_ = {{"QV_INSTANCEREGISTRY", folder_}, {"QV_DOS_COMMAND_TAIL", ""}, {"QV_PROBE", ""}};
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::map<std::string, std::string> With(const std::string& name, const std::string& value) const
    {
        std::map<std::string, std::string> variables = registry_;
        variables[name] = value;
        return variables;
    }

    std::string folder_;
    std::map<std::string, std::string> registry_;
};

TEST_F(StartupTest, CommandLineJoinsArgumentsWithHostPathsInDosForm)
{
    // "sub/name.pcx" need not exist, since the slash marks it as a path. Its DOS form depends on
    // the current folder, which the probe shares, so the expected text is computed here.
    std::string line = RunProbe({"hello", "/tmp", "--headless", "sub/name.pcx"}, registry_);
    EXPECT_EQ(Field(line, "cmd"), "hello C:\\TMP " + DosForm("sub/name.pcx"));
    EXPECT_EQ(Field(line, "instance"), "1");
    EXPECT_EQ(Field(line, "show"), "1");
    EXPECT_EQ(Field(line, "version"), "0003");
}

TEST_F(StartupTest, PlatformOptionsSetTheVersionAndTheConfigurationFolder)
{
    std::string script = folder_ + "/steps.txt";
    std::ofstream(script) << "# no steps: the program ends by itself\n";
    // Three options and two values are taken off, which leaves "file" alone for the program.
    std::string line = RunProbe({"--win2", "--config", folder_ + "/config", "--script", script, "file"}, registry_);
    EXPECT_EQ(Field(line, "version"), "0B02");
    EXPECT_EQ(Field(line, "config"), folder_ + "/config");
    EXPECT_EQ(Field(line, "cmd"), "file");
}

TEST_F(StartupTest, DosCommandTailIsTheCommandLineExactly)
{
    // The blanks at both ends and the double one inside must survive, and the plain argument has
    // no effect.
    std::string line = RunProbe({"ignored", "--headless"}, With("QV_DOS_COMMAND_TAIL", " /CScan  /FTIFF 5.0 /Mx "));
    EXPECT_EQ(Field(line, "cmd"), " /CScan  /FTIFF 5.0 /Mx ");
    EXPECT_EQ(Field(line, "tail"), "unset") << "the program's children must not inherit it";
}

TEST_F(StartupTest, ExitStatusIsWinMainsResultAndBadOptionsAreRefused)
{
    int status = -1;
    RunProbe({}, With("QV_PROBE", "exit=7"), &status);
    EXPECT_EQ(status, 7);
    // The message goes to standard error, which Start joins to the same pipe, so it arrives as the
    // line read.
    std::string line = RunProbe({"--script"}, registry_, &status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(line.find("--script needs a value"), std::string::npos) << line;
}

TEST_F(StartupTest, SecondCopySeesTheFirstAndReadsItsInstanceData)
{
    // "hold" keeps this copy running during the second run. The probe publishes before it prints,
    // so once its line is read the data is there for the second copy.
    Probe first = Start({}, With("QV_PROBE", "publish=hello hold"));
    EXPECT_EQ(Field(" " + ReadLine(first), "prev"), "0");

    std::string second = RunProbe({}, With("QV_PROBE", "read"));
    EXPECT_EQ(Field(second, "prev"), "1");
    EXPECT_EQ(Field(second, "data"), "hello");

    // This copy ends normally, so the third run finds neither a previous instance nor data.
    EXPECT_EQ(Finish(first), 0);
    std::string third = RunProbe({}, With("QV_PROBE", "read"));
    EXPECT_EQ(Field(third, "prev"), "0");
    EXPECT_EQ(Field(third, "data"), "");
}

TEST_F(StartupTest, EntriesOfDeadCopiesAreIgnoredAndRemoved)
{
    Probe killed = Start({}, With("QV_PROBE", "publish=gone hold"));
    // Waiting for the report makes sure that the copy is registered and has published before it is
    // killed.
    ReadLine(killed);
    std::string entry = folder_ + "/STARTUP_PROBE." + std::to_string(killed.pid);
    struct stat info;
    ASSERT_EQ(stat(entry.c_str(), &info), 0) << entry;
    kill(killed.pid, SIGKILL);
    // Also collects the dead process; until then its pid would still exist.
    Finish(killed);
    ASSERT_EQ(stat(entry.c_str(), &info), 0) << "a killed copy cannot remove its entry";

    // One ordinary start is enough to remove both the entry and its data file.
    EXPECT_EQ(Field(RunProbe({}, registry_), "prev"), "0");
    EXPECT_NE(stat(entry.c_str(), &info), 0);
    EXPECT_NE(stat((entry + ".data").c_str(), &info), 0);
}

}  // namespace
