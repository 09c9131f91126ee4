// Reading "dwtemp" and "MaxEMS".
#include "vnxlib_settings.h"

#include "block_entry.h"

#include <algorithm>
#include <cctype>

namespace vnx {
namespace {

constexpr const char* kSection = "vnxlib";
constexpr int kDwtempChars = 215;
constexpr long long kDefaultMaxEms = 0x400000;

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string ProfileText(const char* key, int chars)
{
    // One extra character leaves room for the terminating null, which the size passed to
    // GetProfileString includes; a longer value is cut to `chars` characters.
    std::string buffer(size_t(chars) + 1, '\0');
    int length = GetProfileString(kSection, key, "", &buffer[0], chars + 1);
    // Drops the unused tail of nulls, and the clamp keeps a negative length from turning into a
    // huge size_t.
    buffer.resize(size_t(std::max(length, 0)));
    return Trimmed(buffer);
}

// The folder's full DOS path ending in a backslash; false when it is no path.
bool FolderPath(const std::string& item, std::string& folder)
{
    if (item.empty() || !DosFullPathName(item.c_str(), folder) || folder.empty())
        return false;
    // A root such as "C:\" already ends in a backslash and must not get a second.
    if (folder.back() != '\\')
        folder += '\\';
    return true;
}

}  // namespace

std::vector<std::string> SwapFolders()
{
    std::string list = ProfileText("dwtemp", kDwtempChars);
    std::vector<std::string> folders;
    size_t start = 0;
    // The limit counts accepted folders, so rejected items use up no place. The last item sets
    // start to size + 1, which ends the loop; an empty list gives one empty item, which FolderPath
    // rejects.
    while (start <= list.size() && folders.size() < size_t(kMaxSwapFiles)) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder;
        // One swap file per folder: a folder named twice would get two files
        // of one name.
        if (FolderPath(Trimmed(list.substr(start, end - start)), folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

long long MaxEmsBytes()
{
    std::string text = ProfileText("MaxEMS", 32);
    // Nine digits at most keep std::stoll and the multiplication in range. A sign or suffix, as in
    // "8M", selects the default.
    bool number = !text.empty() && text.size() <= 9 &&
                  std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    long long kilobytes = number ? std::stoll(text) : 0;
    // The setting is in kilobytes: "8192" gives 8388608 bytes.
    return kilobytes > 0 ? kilobytes * 1024 : kDefaultMaxEms;
}

}  // namespace vnx
