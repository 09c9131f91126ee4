// Reading the lines, sections and keys of a settings text in memory.
// Offsets count from the start of the text.
#pragma once

#include "windows.h"

struct SettingsLine {
    DWORD start;    // first character
    DWORD end;      // after the last character kept (at most the line limit)
    DWORD next;     // first character of the next line
};

// The line at position: it ends at CR (an LF after it is skipped), at a
// lone LF, or at the end of the text, and is cut at SETTINGS_LINE_LIMIT
// characters, the rest being skipped. FALSE at the end of the text.
BOOL ReadSettingsLine(const char* text, DWORD length, DWORD position, SettingsLine* line);

// Where a section's keys are: from the line after its section line up to
// the next line that begins with "[" (or the end of the text); insertAt is
// the end of its last line that is not blank, where a new key goes.
struct SettingsSection {
    DWORD keysStart;
    DWORD keysEnd;
    DWORD insertAt;
};

// The first section of that name, compared without case. FALSE when none.
BOOL FindSettingsSection(const char* text, DWORD length, LPCSTR name, SettingsSection* section);
// The key's line within the section, keys compared without case after
// blanks and tabs around them are removed. FALSE when absent.
BOOL FindSettingsKey(const char* text, const SettingsSection& section, LPCSTR key, SettingsLine* line);
// The value of a key line: after "=", leading blanks and tabs skipped, to
// the end of the kept line.
DWORD SettingsValueStart(const char* text, const SettingsLine& line);
