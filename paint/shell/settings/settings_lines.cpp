// Line, section and key lookup in a settings text.
#include "settings_lines.h"
#include "settings.h"

#include <cctype>
#include <cstring>

namespace {

BOOL IsBlank(char c) { return c == ' ' || c == '\t'; }

// Lengths are passed because pieces of the settings text have no terminating zero. The casts to
// unsigned char matter, since toupper is undefined for the negative values a plain char can hold.
BOOL SameLetters(const char* a, DWORD aLength, const char* b, DWORD bLength)
{
    if (aLength != bLength)
        return FALSE;
    for (DWORD i = 0; i < aLength; ++i) {
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i]))
            return FALSE;
    }
    return TRUE;
}

// An empty line, where start equals end, counts as blank too.
BOOL LineIsBlank(const char* text, const SettingsLine& line)
{
    for (DWORD i = line.start; i < line.end; ++i) {
        if (!IsBlank(text[i]))
            return FALSE;
    }
    return TRUE;
}

// The section name of a line beginning with "[": up to "]" or the line's end.
BOOL SectionLineNamed(const char* text, const SettingsLine& line, LPCSTR name)
{
    const DWORD nameStart = line.start + 1;
    DWORD nameEnd = nameStart;
    while (nameEnd < line.end && text[nameEnd] != ']')
        ++nameEnd;
    // Blanks inside the brackets count, unlike those around keys: "[ Tools]" does not match
    // "Tools". Text after "]" is ignored.
    return SameLetters(text + nameStart, nameEnd - nameStart, name, (DWORD)std::strlen(name));
}

// The bracket must be the line's first character; with a blank before it the line does not begin a
// section.
BOOL BeginsSection(const char* text, const SettingsLine& line)
{
    return line.end > line.start && text[line.start] == '[';
}

} // namespace

BOOL ReadSettingsLine(const char* text, DWORD length, DWORD position, SettingsLine* line)
{
    if (position >= length)
        return FALSE;
    DWORD stop = position;
    while (stop < length && text[stop] != '\r' && text[stop] != '\n')
        ++stop;
    line->start = position;
    // Only end is cut at the limit. The variable stop stays at the real line end, so next skips
    // the remainder instead of returning it as another line.
    line->end = stop - position > SETTINGS_LINE_LIMIT ? position + SETTINGS_LINE_LIMIT : stop;
    if (stop < length && text[stop] == '\r')
        ++stop;
    if (stop < length && text[stop] == '\n')
        ++stop;
    // This is at least position + 1, because an empty line still has its CR or LF to skip. The
    // loops that continue from next rely on that to finish.
    line->next = stop;
    return TRUE;
}

// In "[A]\nx=1\n\n[B]\n", with \n one character, section A gets keysStart 4, insertAt 8 and
// keysEnd 9: the blank line at 8 is inside the section but does not move insertAt.
BOOL FindSettingsSection(const char* text, DWORD length, LPCSTR name, SettingsSection* section)
{
    SettingsLine line;
    DWORD position = 0;
    BOOL found = FALSE;
    while (ReadSettingsLine(text, length, position, &line)) {
        position = line.next;
        if (BeginsSection(text, line)) {
            // Any section line ends the search, even one repeating the same name, so keys in a
            // later duplicate section are not found.
            if (found) {
                section->keysEnd = line.start;
                return TRUE;
            }
            if (SectionLineNamed(text, line, name)) {
                found = TRUE;
                section->keysStart = line.next;
                section->insertAt = line.next;
            }
        } else if (found && !LineIsBlank(text, line)) {
            section->insertAt = line.next;
        }
    }
    if (found)
        section->keysEnd = length;
    return found;
}

BOOL FindSettingsKey(const char* text, const SettingsSection& section, LPCSTR key, SettingsLine* found)
{
    const DWORD keyLength = (DWORD)std::strlen(key);
    SettingsLine line;
    DWORD position = section.keysStart;
    // Passing keysEnd as the text length keeps the reader from running into the next section.
    while (position < section.keysEnd && ReadSettingsLine(text, section.keysEnd, position, &line)) {
        position = line.next;
        // The first "=" divides key from value, so a value may itself contain "=". Lines without
        // one are passed over.
        const char* equals = (const char*)std::memchr(text + line.start, '=', line.end - line.start);
        if (!equals)
            continue;
        DWORD keyStart = line.start;
        DWORD keyEnd = (DWORD)(equals - text);
        while (keyStart < keyEnd && IsBlank(text[keyStart]))
            ++keyStart;
        while (keyEnd > keyStart && IsBlank(text[keyEnd - 1]))
            --keyEnd;
        // The first matching line wins over later duplicates; found is written only on a match.
        if (SameLetters(text + keyStart, keyEnd - keyStart, key, keyLength)) {
            *found = line;
            return TRUE;
        }
    }
    return FALSE;
}

DWORD SettingsValueStart(const char* text, const SettingsLine& line)
{
    const char* equals = (const char*)std::memchr(text + line.start, '=', line.end - line.start);
    // For "Size = 5" the "=" is at 5 and the result is 7. With nothing after "=" the result is
    // line.end, an empty value; trailing blanks are left to the caller.
    DWORD value = equals ? (DWORD)(equals - text) + 1 : line.end;
    while (value < line.end && IsBlank(text[value]))
        ++value;
    return value;
}
