// Reading and writing line files through the platform's file calls.
#include "list_lines.h"

#include "font_io.h"

namespace {

// Bounds how much of a list is held in memory; a file of exactly 1048576 bytes is still taken, one
// byte more gives CannotRead.
const DWORD kLargestList = 1u << 20;

}  // namespace

ListLinesResult ReadListFile(LPCSTR path, std::vector<ListLine>* all)
{
    all->clear();
    HFILE f = path ? _lopen(path, OF_READ) : HFILE_ERROR;
    if (f == HFILE_ERROR)
        return ListLinesResult::CannotOpen;
    LONG length = FileLength(f);
    std::string text;
    // Tested before the buffer is sized, so a negative or oversized length takes the CannotRead
    // path, after the handle is closed.
    bool ok = length >= 0 && static_cast<DWORD>(length) <= kLargestList;
    if (ok) {
        text.resize(static_cast<size_t>(length));
        ok = ReadBytes(f, &text[0], static_cast<DWORD>(length));
    }
    _lclose(f);
    if (!ok)
        return ListLinesResult::CannotRead;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool overlong = line.size() > kListLineLimit;
        if (overlong)
            line.resize(kListLineLimit);
        all->push_back(ListLine{line, overlong});
        // Steps past the line feed. For "A\nB" the second line sets start to 4, beyond the size of
        // 3, and the loop ends; "A\n" gives one line, with no empty one after it.
        start = end + 1;
    }
    return ListLinesResult::Ok;
}

ListLinesResult ReadListLines(LPCSTR path, std::vector<std::string>* lines)
{
    std::vector<ListLine> all;
    ListLinesResult result = ReadListFile(path, &all);
    lines->clear();
    // After an open or read failure `all` is empty, so the result passes through. On Overlong,
    // `lines` keeps the lines before the long one.
    for (const ListLine& line : all) {
        if (line.overlong)
            return ListLinesResult::Overlong;
        lines->push_back(line.text);
    }
    return result;
}

bool WriteListLines(LPCSTR path, const std::vector<std::string>& lines)
{
    PendingOutput out;
    if (!path || !out.Create(path))
        return false;
    for (const std::string& line : lines) {
        std::string text = line + "\n";
        if (!WriteBytes(out.file(), text.data(), static_cast<DWORD>(text.size())))
            return false;
    }
    return out.Commit();
}
