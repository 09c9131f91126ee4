// The drive roots: C: is the host's root unless the "Drives" setting
// (e.g. "D=/some/dir;E=/other") says otherwise.
#include "dos_path.h"
#include "kernel_file.h"
#include "platform.h"

#include <array>
#include <cctype>

namespace {

// Builds a table of drive roots from the "Drives" setting and answers lookups from it. Table()
// loads it on first use, and from then on only RefreshDriveMap reads the setting again, reloading
// when the text differs. Each load raises the generation, which tells the current directories to
// start over. DriveRoot and DriveMapGeneration answer from the table as loaded, while DosDriveMask
// refreshes it first.
constexpr int kDriveCount = 26;

struct DriveTable {
    bool loaded = false;
    std::string setting;
    std::array<std::string, kDriveCount> roots;
    unsigned generation = 0;
};

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// One entry "D=/dir" (or "D:=/dir"); ignored when malformed.
void ParseEntry(const std::string& entry, std::array<std::string, kDriveCount>& roots)
{
    size_t equals = entry.find('=');
    if (equals == std::string::npos)
        return;
    std::string letter = Trim(entry.substr(0, equals));
    if (letter.size() == 2 && letter[1] == ':')
        letter.resize(1);
    std::string root = Trim(entry.substr(equals + 1));
    // An empty root does not unmap a drive: "C=" is ignored and C: stays at "/".
    if (letter.size() != 1 || !isalpha(static_cast<unsigned char>(letter[0])) || root.empty())
        return;
    // DriveHolding compares roots with canonical host paths as plain text, so they must be stored
    // in the same form. If a letter appears twice, the later entry wins.
    roots[toupper(static_cast<unsigned char>(letter[0])) - 'A'] = CanonicalHostPath(root);
}

void Load(DriveTable& table, const std::string& setting)
{
    table.roots.fill("");
    // Set before the entries are read, so that an entry for C: can replace it.
    table.roots['C' - 'A'] = "/";
    size_t start = 0;
    while (start <= setting.size()) {
        size_t end = setting.find(';', start);
        if (end == std::string::npos)
            end = setting.size();
        ParseEntry(setting.substr(start, end - start), table.roots);
        start = end + 1;
    }
    table.setting = setting;
    table.loaded = true;
    ++table.generation;
}

DriveTable& Table()
{
    static DriveTable table;
    if (!table.loaded)
        Load(table, PlatformSettingString("Drives", ""));
    return table;
}

}  // namespace

void RefreshDriveMap()
{
    DriveTable& table = Table();
    std::string setting = PlatformSettingString("Drives", "");
    // The raw text is compared, so even an added space reloads the map and resets the current
    // directories.
    if (setting != table.setting)
        Load(table, setting);
}

const std::string& DriveRoot(int drive)
{
    static const std::string none;
    if (drive < 0 || drive >= kDriveCount)
        return none;
    return Table().roots[drive];
}

unsigned DriveMapGeneration() { return Table().generation; }

DWORD DosDriveMask()
{
    RefreshDriveMap();
    DWORD mask = 0;
    const DriveTable& table = Table();
    for (int drive = 0; drive < kDriveCount; ++drive) {
        // Bit 0 stands for A:, so C: and D: alone give 4 + 8 = 12.
        if (!table.roots[drive].empty())
            mask |= DWORD(1) << drive;
    }
    return mask;
}
