// The held settings text: loading, looking values up and putting keys.
// The text lives in one virtual-memory block, a length word ahead of it.
#include "settings.h"
#include "settings_held.h"
#include "settings_lines.h"
#include "settings_values.h"
#include "imagestore.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The length sits at the front of the block, so a handle is enough to find the text and its size.
// The text has no terminating zero, so every reader must go by this length.
struct TextHeader {
    DWORD length;
};

const DWORD kLargestBlock = 65535;
// With a four-byte header this is 65535 - 4 = 65531 bytes, which also keeps every length within
// the WORD counts given to _lread and _lwrite.
const DWORD kLargestText = kLargestBlock - sizeof(TextHeader);
const char kLineEnd[] = "\r\n";

// Zero means no text is held: lookups then report the value absent, and PutSetting starts a new
// text.
HANDLE HeldText = 0;

struct LockedText {
    HANDLE block;
    TextHeader* header;
    char* text;
};

// Returns FALSE for a zero handle or a failed lock. After TRUE the caller owes the block one
// unlock, normally through Release.
BOOL LockText(HANDLE block, LockedText* locked)
{
    locked->block = block;
    locked->header = block ? (TextHeader*)VmLock(block) : nullptr;
    locked->text = locked->header ? (char*)(locked->header + 1) : nullptr;
    return locked->header != nullptr;
}

// A new block holding length bytes of text, locked; 0 when memory is short.
HANDLE NewTextBlock(DWORD length, LockedText* locked)
{
    // Tested before the header size is added, so the sum below cannot wrap round.
    if (length > kLargestText)
        return 0;
    HANDLE block = VmAlloc(0, sizeof(TextHeader) + length);
    if (!block)
        return 0;
    if (!LockText(block, locked)) {
        VmFree(block);
        return 0;
    }
    locked->header->length = length;
    return block;
}

// Pass TRUE after writing into the block and FALSE after reading alone. The pointers in locked
// must not be used afterwards.
void Release(const LockedText& locked, BOOL changed)
{
    if (changed)
        VmDirty(locked.block, TRUE);
    VmUnlock(locked.block);
}

// A text of one blank, as a settings text starts when none is held.
BOOL StartEmptyText()
{
    LockedText locked;
    HANDLE block = NewTextBlock(1, &locked);
    if (!block)
        return FALSE;
    locked.text[0] = ' ';
    Release(locked, TRUE);
    HeldText = block;
    return TRUE;
}

// Replaces the bytes from cutStart to cutEnd of the held text by insertion,
// in a new block that takes the old one's place.
BOOL SpliceHeldText(const LockedText& old, DWORD cutStart, DWORD cutEnd, const std::string& insertion)
{
    // Replacing a 15-byte line by a 16-byte one in a text of 100 bytes gives 100 - 15 + 16 = 101.
    // With cutStart equal to cutEnd nothing is removed and the insertion goes in at that place.
    const DWORD oldLength = old.header->length;
    const DWORD length = oldLength - (cutEnd - cutStart) + (DWORD)insertion.size();
    LockedText fresh;
    HANDLE block = NewTextBlock(length, &fresh);
    // On failure the old block is still held and still locked, and the caller must release it. On
    // success it has been unlocked and freed here, so the caller must not touch it again.
    if (!block)
        return FALSE;
    std::memcpy(fresh.text, old.text, cutStart);
    std::memcpy(fresh.text + cutStart, insertion.data(), insertion.size());
    std::memcpy(fresh.text + cutStart + insertion.size(), old.text + cutEnd, oldLength - cutEnd);
    Release(fresh, TRUE);
    VmUnlock(old.block);
    VmFree(old.block);
    HeldText = block;
    return TRUE;
}

std::string KeyLine(LPCSTR key, LPCSTR value)
{
    std::string line = std::string(key) + " = " + value;
    const size_t length = line.size();
    // A value that brings its own line end does not get a second one. LineWidth and 5 give
    // "LineWidth = 5" and one line end.
    if (length < 2 || line.compare(length - 2, 2, kLineEnd) != 0)
        line += kLineEnd;
    return line;
}

std::string SectionLine(LPCSTR section)
{
    // The leading line end sets the header apart from whatever stands before it. After the single
    // blank of a new text, it puts the header on a line of its own.
    std::string line = std::string(kLineEnd) + "[";
    for (const char* c = section; *c; ++c)
        line += (char)std::toupper((unsigned char)*c);
    return line + "]" + kLineEnd;
}

BOOL EndsLine(const char* text, DWORD position)
{
    return position == 0 || text[position - 1] == '\n' || text[position - 1] == '\r';
}

// The held text's value of the key, or FALSE when the section or key is absent.
BOOL FindValue(LPCSTR section, LPCSTR key, std::string* value)
{
    LockedText locked;
    if (!section || !key || !LockText(HeldText, &locked))
        return FALSE;
    SettingsSection place;
    SettingsLine line;
    // The key search needs the place filled in by the section search, so it must come second and
    // be skipped when the section is missing.
    const BOOL found = FindSettingsSection(locked.text, locked.header->length, section, &place) &&
                       FindSettingsKey(locked.text, place, key, &line);
    if (found) {
        // The value is copied out while the block is locked, since the text pointer is not to be
        // used after Release.
        const DWORD start = SettingsValueStart(locked.text, line);
        value->assign(locked.text + start, line.end - start);
    }
    Release(locked, FALSE);
    return found;
}

} // namespace

BOOL LoadSettingsText(LPCSTR fileName)
{
    // The old text goes first, so a load that fails leaves no text held rather than the previous
    // one.
    FreeSettingsText();
    OFSTRUCT of;
    HFILE file = fileName ? OpenFile(fileName, &of, OF_READ) : HFILE_ERROR;
    if (file == HFILE_ERROR)
        return FALSE;
    const LONG size = _llseek(file, 0, 2);
    LockedText locked;
    HANDLE block = 0;
    // The size came from seeking to the end, so the file must be wound back before reading. A
    // failed seek or a file over the limit leaves block at 0, and the load fails.
    if (size >= 0 && (DWORD)size <= kLargestText && _llseek(file, 0, 0) == 0)
        block = NewTextBlock((DWORD)size, &locked);
    BOOL read = FALSE;
    if (block) {
        // An empty file loads as a text of length zero, while a short read counts as a failure and
        // the block is freed.
        read = size == 0 || _lread(file, locked.text, (WORD)size) == (UINT)size;
        Release(locked, TRUE);
        if (read)
            HeldText = block;
        else
            VmFree(block);
    }
    _lclose(file);
    return read;
}

int GetSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR destination, int size)
{
    if (!destination || size <= 0)
        return 0;
    std::string value;
    if (!FindValue(section, key, &value))
        value = defaultValue ? defaultValue : "";
    // One byte is kept for the terminating zero: a ten-byte value and a size of 8 give seven bytes
    // and the zero. The result is the length copied, so a cut value cannot be told from one that
    // just fits.
    const size_t length = value.size() < (size_t)size ? value.size() : (size_t)size - 1;
    std::memcpy(destination, value.data(), length);
    destination[length] = 0;
    return (int)length;
}

int GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    std::string value;
    int number = 0;
    // Text that is not wholly a number, such as "12x", gives the default just as a missing key
    // does.
    if (FindValue(section, key, &value) && ParseWholeNumber(value.c_str(), &number))
        return number;
    return defaultValue;
}

int GetSettingFlag(LPCSTR section, LPCSTR key)
{
    std::string value;
    if (!FindValue(section, key, &value) || value.empty())
        return SETTING_ABSENT;
    // The first character alone decides, so "10" is on and "yes" counts as absent.
    if (value[0] == '1')
        return SETTING_ON;
    if (value[0] == '0')
        return SETTING_OFF;
    return SETTING_ABSENT;
}

BOOL PutSetting(LPCSTR section, LPCSTR key, LPCSTR value)
{
    if (!section || !key)
        return FALSE;
    // An empty value counts as success but changes nothing, so a key already in the text keeps its
    // old value. This is how unset file names stay out of a written file.
    if (!value || !*value)
        return TRUE;
    if (!HeldText && !StartEmptyText())
        return FALSE;
    LockedText locked;
    if (!LockText(HeldText, &locked))
        return FALSE;
    const std::string line = KeyLine(key, value);
    const DWORD length = locked.header->length;
    SettingsSection place;
    SettingsLine old;
    BOOL done = FALSE;
    if (!FindSettingsSection(locked.text, length, section, &place)) {
        done = SpliceHeldText(locked, length, length, SectionLine(section) + line);
    } else if (!FindSettingsKey(locked.text, place, key, &old)) {
        // When the last line before the insertion point has no line end, one is added so that the
        // new key does not run on from it.
        const std::string separator = EndsLine(locked.text, place.insertAt) ? "" : kLineEnd;
        done = SpliceHeldText(locked, place.insertAt, place.insertAt, separator + line);
    } else if (old.next - old.start == line.size()) {
        // A line of the same length is overwritten where it stands, which needs no new block and
        // so cannot fail for lack of memory.
        std::memcpy(locked.text + old.start, line.data(), line.size());
        Release(locked, TRUE);
        return TRUE;
    } else {
        done = SpliceHeldText(locked, old.start, old.next, line);
    }
    // After a successful splice the old block is already freed, so it is released here after a
    // failure alone.
    if (!done)
        Release(locked, FALSE);
    return done;
}

void FreeSettingsText()
{
    VmFree(HeldText);
    HeldText = 0;
}

BOOL WriteHeldSettingsText(HFILE file)
{
    LockedText locked;
    // With no text held there is nothing to write and the result is TRUE, which leaves the caller
    // with an empty file.
    if (!HeldText)
        return TRUE;
    if (!LockText(HeldText, &locked))
        return FALSE;
    const DWORD length = locked.header->length;
    const BOOL written = length == 0 || _lwrite(file, locked.text, (WORD)length) == (UINT)length;
    Release(locked, FALSE);
    return written;
}

BOOL HasSettingsSection(LPCSTR section)
{
    LockedText locked;
    if (!section || !LockText(HeldText, &locked))
        return FALSE;
    SettingsSection place;
    const BOOL found = FindSettingsSection(locked.text, locked.header->length, section, &place);
    Release(locked, FALSE);
    return found;
}
