// The current drive and the current directory of every drive. They start
// from the host's working folder in DOS form, and start again whenever the
// drive map changes.
#include "dos_path.h"
#include "kernel_file.h"

#include <array>
#include <climits>
#include <unistd.h>

namespace {

// Remembers the current drive and, for each drive, its current directory as a list of names, all
// in one static state reached through State(). State() compares the drive map's generation with
// the one it last saw and rebuilds from the host's working folder when they differ. A drive or
// directory chosen before such a change is therefore forgotten.
struct DirectoryState {
    unsigned generation = 0;
    bool ready = false;
    int drive = 2;
    std::array<std::vector<std::string>, 26> directories;
};

// "D:\NAME\NAME" as HostPathToDos makes it, taken apart.
void SplitDosText(const std::string& text, DirectoryState& state)
{
    state.drive = text[0] - 'A';
    std::vector<std::string>& names = state.directories[state.drive];
    // Steps over the three characters of "D:\"; a bare root is exactly that long, so the loop adds
    // no names.
    size_t start = 3;
    while (start < text.size()) {
        size_t end = text.find('\\', start);
        if (end == std::string::npos)
            end = text.size();
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void StartFromHost(DirectoryState& state)
{
    for (std::vector<std::string>& names : state.directories)
        names.clear();
    DWORD mask = DosDriveMask();
    // This choice stands only if the working folder lies on no mapped drive; otherwise
    // SplitDosText replaces it.
    state.drive = 2;
    if (!(mask & (1u << state.drive))) {
        for (int drive = 0; drive < 26; ++drive) {
            if (mask & (1u << drive)) {
                state.drive = drive;
                break;
            }
        }
    }
    char cwd[PATH_MAX];
    std::string text;
    if (getcwd(cwd, sizeof cwd) && HostPathToDos(cwd, text))
        SplitDosText(text, state);
}

DirectoryState& State()
{
    static DirectoryState state;
    unsigned generation = DriveMapGeneration();
    if (!state.ready || state.generation != generation) {
        // The generation is noted before the rebuild, which refreshes the drive map itself through
        // DosDriveMask. If the setting changes in between, the next call sees a newer number and
        // rebuilds once more.
        state.generation = generation;
        state.ready = true;
        StartFromHost(state);
    }
    return state;
}

}  // namespace

int CurrentDrive() { return State().drive; }

bool SelectCurrentDrive(int drive)
{
    // DriveRoot is also empty for numbers outside 0 to 25, so this one test refuses them along
    // with unmapped drives.
    if (DriveRoot(drive).empty())
        return false;
    State().drive = drive;
    return true;
}

// The reference points into the shared state, so a later SetCurrentDirectory or a rebuild changes
// what it shows. Copy the list to keep it.
const std::vector<std::string>& CurrentDirectory(int drive)
{
    static const std::vector<std::string> none;
    if (drive < 0 || drive >= 26)
        return none;
    return State().directories[drive];
}

void SetCurrentDirectory(int drive, const std::vector<std::string>& names)
{
    if (drive >= 0 && drive < 26)
        State().directories[drive] = names;
}
