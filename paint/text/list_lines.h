// The line files of the font translator: the FNT list of a library build,
// and FONTXLAT's list files. A line ends with a line feed (a carriage
// return before it is dropped too); a last line without one counts.
#pragma once

#include "types.h"

#include <string>
#include <vector>

// The longest line taken: a DOS path.
enum { kListLineLimit = 143 };

struct ListLine {
    std::string text;  // without its line end; cut to kListLineLimit when overlong
    bool overlong;
};

enum class ListLinesResult { Ok, CannotOpen, CannotRead, Overlong };

// Reads every line. Overlong lines are kept (marked) in `all`; with the
// plain-text form, an overlong line makes the result Overlong.
ListLinesResult ReadListFile(LPCSTR path, std::vector<ListLine>* all);
ListLinesResult ReadListLines(LPCSTR path, std::vector<std::string>* lines);

// Writes the lines, each followed by a line feed, under a fresh name beside
// `path` that then takes its place. FALSE when that fails.
bool WriteListLines(LPCSTR path, const std::vector<std::string>& lines);
