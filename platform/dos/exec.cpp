// Program execution (4B00h): the program is started with posix_spawn and
// an argument vector, never through a shell, so that no character of the
// command tail is interpreted.
#include "dos.h"
#include "../kernel/files/dos_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr size_t kMostTail = 126;
constexpr int kShowNormal = 1;
const char kTailVariable[] = "QV_DOS_COMMAND_TAIL";
const char kShowVariable[] = "QV_DOS_SHOW_COMMAND";

// Started programs not yet waited for; reaped at the next start so that
// finished ones do not linger.
std::vector<pid_t>& Started()
{
    static std::vector<pid_t> started;
    return started;
}

void ReapFinished()
{
    std::vector<pid_t>& started = Started();
    for (size_t i = 0; i < started.size();) {
        pid_t result = waitpid(started[i], nullptr, WNOHANG);
        if (result == started[i] || (result < 0 && errno == ECHILD))
            started.erase(started.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

bool IsProgram(const DosPath& path, std::string& host)
{
    HostLookup lookup = LookUpHost(path);
    struct stat info;
    if (lookup.found != path.names.size() || stat(lookup.host.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        access(lookup.host.c_str(), X_OK) != 0)
        return false;
    host = lookup.host;
    return true;
}

// The program's host file; "NAME.EXE" or "NAME.COM" may be "NAME" here.
bool ProgramHostPath(LPCSTR program, std::string& host)
{
    DosPath path;
    if (ParseDosPath(program, path) != 0 || path.names.empty())
        return false;
    if (IsProgram(path, host))
        return true;
    std::string& name = path.names.back();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos ||
        (strcasecmp(name.c_str() + dot, ".EXE") != 0 && strcasecmp(name.c_str() + dot, ".COM") != 0))
        return false;
    name.resize(dot);
    return IsProgram(path, host);
}

// The text of a DOS command tail: a count byte, then the text up to the
// count or a carriage return.
std::string TailText(LPCSTR tail)
{
    if (!tail)
        return "";
    size_t count = std::min<size_t>(static_cast<unsigned char>(tail[0]), kMostTail);
    std::string text;
    for (size_t i = 1; i <= count && tail[i] != '\r' && tail[i] != '\0'; ++i)
        text += tail[i];
    return text;
}

int ShowCommand(const WORD* block) { return block && block[0] == 2 ? block[1] : kShowNormal; }

std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = text.find_first_not_of(" \t");
    while (start != std::string::npos) {
        size_t end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(" \t", end);
    }
    return words;
}

// This program's environment with the tail and the show command in place
// of any it inherited.
std::vector<std::string> ChildEnvironment(const std::string& tail, int show)
{
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (strncmp(*entry, kTailVariable, sizeof kTailVariable - 1) == 0 && (*entry)[sizeof kTailVariable - 1] == '=')
            continue;
        if (strncmp(*entry, kShowVariable, sizeof kShowVariable - 1) == 0 && (*entry)[sizeof kShowVariable - 1] == '=')
            continue;
        variables.push_back(*entry);
    }
    variables.push_back(std::string(kTailVariable) + "=" + tail);
    variables.push_back(std::string(kShowVariable) + "=" + std::to_string(show));
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The host folder of the current directory, where the program starts.
std::string CurrentHostFolder()
{
    DosPath path;
    path.drive = CurrentDrive();
    path.names = CurrentDirectory(path.drive);
    return LookUpHost(path).host;
}

}  // namespace

int DosExec(LPCSTR lpszProgram, const DOSEXECBLOCK* lpBlock)
{
    ReapFinished();
    std::string host;
    if (!lpszProgram || !lpBlock || !ProgramHostPath(lpszProgram, host))
        return -1;
    std::string tail = TailText(lpBlock->lpCommandTail);
    std::vector<std::string> arguments = SplitAtBlanks(tail);
    arguments.insert(arguments.begin(), host);
    std::vector<std::string> environment = ChildEnvironment(tail, ShowCommand(lpBlock->lpShowBlock));
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    std::string folder = CurrentHostFolder();
    int result = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    if (result == 0)
        result = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return -1;
    Started().push_back(pid);
    return 0;
}
