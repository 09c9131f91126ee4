// ExtractFonFile: the FONT resources of a Windows font library written out
// as FNT files. The resource table is walked by its type identifiers and
// every place and length is checked against the file, so libraries of any
// layout are read correctly or refused.
#include "font_io.h"
#include "font_messages.h"
#include "font_records.h"
#include "font_translate.h"

#include "dos.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies each FONT resource of a Windows library into a numbered FNT file beside it and writes the
// new names to a list file. One Extraction record carries the open files, the NE header, the
// places found and the names written from step to step. The NE header has to be read first,
// because the resource table and the module name are both located through it. All places are
// gathered and checked before the first font is copied. A step returns a message number, and the
// first one that is not zero stops the work and has the FNT files made so far deleted.
const DWORD kNePlaceField = 60;
const size_t kNeHeaderSize = 64;
const size_t kResourceTableField = 36;
const size_t kResidentNamesField = 38;
const WORD kFontType = 0x8008;
// With a shift of 15 the largest 16-bit offset, 0xFFFF, becomes 0x7FFF8000, which still fits a
// DWORD and the signed positions that SeekTo accepts.
const WORD kLargestShift = 15;
const size_t kShortNameLength = 5;

#pragma pack(push, 1)
struct TypeEntry {
    WORD type;
    WORD count;
    DWORD reserved;
};
struct ResourceEntry {
    WORD offset;
    WORD length;
    WORD flags;
    WORD id;
    DWORD reserved;
};
#pragma pack(pop)

struct FontPlace {
    DWORD offset;
    DWORD length;
};

// Owns both file handles: HFILE_ERROR marks one that is not open, so any early return closes just
// what was opened. The FNT files named in `written` are not removed here; ExtractFonFile does that
// on failure.
struct Extraction {
    HFILE fon = HFILE_ERROR;
    HFILE list = HFILE_ERROR;
    DWORD fileLength = 0;
    DWORD nePlace = 0;
    BYTE ne[kNeHeaderSize] = {};
    std::vector<FontPlace> fonts;
    std::string shortName;
    std::vector<std::string> written;

    ~Extraction()
    {
        if (fon != HFILE_ERROR)
            _lclose(fon);
        if (list != HFILE_ERROR)
            _lclose(list);
    }
};

// Low byte first: the bytes 34 12 (hex) give 0x1234. The caller must keep at + 1 inside the block.
WORD Word(const BYTE* b, size_t at)
{
    return static_cast<WORD>(b[at] | (b[at + 1] << 8));
}

// Compares by subtraction because offset + length could wrap around. In a file of 1000 bytes,
// offset 900 with length 200 fails, since only 100 bytes remain.
bool Inside(const Extraction& x, DWORD offset, DWORD length)
{
    return offset <= x.fileLength && length <= x.fileLength - offset;
}

WORD ReadNeHeader(Extraction& x)
{
    if (!SeekTo(x.fon, kNePlaceField))
        return kFonSeek1;
    if (!ReadBytes(x.fon, &x.nePlace, sizeof x.nePlace))
        return kFonReadNePlace;
    if (!Inside(x, x.nePlace, kNeHeaderSize) || !SeekTo(x.fon, x.nePlace))
        return kFonSeek2;
    if (!ReadBytes(x.fon, x.ne, sizeof x.ne) || x.ne[0] != 'N' || x.ne[1] != 'E')
        return kFonReadNeHeader;
    return kFontOk;
}

// Every FONT resource of the table, each lying wholly inside the file.
WORD ReadResourceTable(Extraction& x)
{
    // The place in the header counts from the NE header, not from the start of the file.
    const DWORD table = x.nePlace + Word(x.ne, kResourceTableField);
    WORD shift;
    if (!SeekTo(x.fon, table) || !ReadBytes(x.fon, &shift, sizeof shift) || shift > kLargestShift)
        return kFonReadShift;
    for (;;) {
        TypeEntry type;
        // The type word is read alone because the table ends with a bare zero word; asking for a
        // whole 8-byte entry there could run past the end of the file.
        if (!ReadBytes(x.fon, &type.type, sizeof type.type))
            return kFonReadFontType;
        if (type.type == 0)
            break;
        if (!ReadBytes(x.fon, &type.count, sizeof type - sizeof type.type))
            return kFonReadFontType;
        for (WORD i = 0; i < type.count; ++i) {
            ResourceEntry entry;
            if (!ReadBytes(x.fon, &entry, sizeof entry))
                return kFonReadFontEntry;
            // Entries of other types are still read, so that the file position arrives at the next
            // type entry.
            if (type.type != kFontType)
                continue;
            // Places and lengths are stored in units of 1 << shift bytes: with shift 4, a stored
            // offset of 0x0123 means byte 0x1230.
            FontPlace place{static_cast<DWORD>(entry.offset) << shift, static_cast<DWORD>(entry.length) << shift};
            if (!Inside(x, place.offset, place.length))
                return kFonReadFontEntry;
            x.fonts.push_back(place);
        }
    }
    return kFontOk;
}

// Characters a plain file name may hold: no separators, dots, wildcards or
// control characters. A blank is taken ("MS Sans Serif" is a module name).
bool PlainNameCharacter(char c)
{
    return c != 0 && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr(" _-$~!#%&{}()@'`^", c) != nullptr);
}

// The first resident name is the module name, stored behind a length byte. At most five characters
// are taken, which leaves room for three digits in an 8-character DOS name; "MS Sans Serif" gives
// "MS Sa". An empty name is refused.
WORD ReadModuleName(Extraction& x)
{
    if (!SeekTo(x.fon, x.nePlace + Word(x.ne, kResidentNamesField)))
        return kFonSeek3;
    BYTE length;
    char name[kShortNameLength] = {};
    if (!ReadBytes(x.fon, &length, 1))
        return kFonReadResidentName;
    const size_t taken = length < kShortNameLength ? length : kShortNameLength;
    if (taken == 0 || !ReadBytes(x.fon, name, static_cast<DWORD>(taken)))
        return kFonReadResidentName;
    for (size_t i = 0; i < taken; ++i)
        if (!PlainNameCharacter(name[i]))
            return kFonReadResidentName;
    x.shortName.assign(name, taken);
    return kFontOk;
}

// Keeps the closing separator, so a file name can be appended directly: "C:\FONTS\A.FON" gives
// "C:\FONTS\", and "A.FON" gives an empty string.
std::string FolderOf(LPCSTR path)
{
    std::string p = path;
    size_t end = p.find_last_of("\\:/");
    return end == std::string::npos ? std::string() : p.substr(0, end + 1);
}

// The font's own dfSize decides how much is copied, since the table's length is rounded up to
// whole units: a font of 1000 bytes at shift 4 is listed as 1008. A listed length of 0 sets no
// limit beyond the end of the file. Requiring dfSize to cover the header keeps the subtraction for
// restSize from wrapping.
WORD CopyResource(Extraction& x, const FontPlace& place, HFILE out)
{
    FontHeader h;
    if (!SeekTo(x.fon, place.offset))
        return kFonSeek4;
    if (!ReadBytes(x.fon, &h, sizeof h) || h.dfSize < sizeof h || !Inside(x, place.offset, h.dfSize) ||
        (place.length != 0 && h.dfSize > place.length))
        return kFonReadFontHeader;
    if (!WriteBytes(out, &h, sizeof h))
        return kFntWriteHeader;
    WorkBuffer rest;
    const DWORD restSize = h.dfSize - static_cast<DWORD>(sizeof h);
    if (!rest.Allocate(restSize))
        return kNoMemory;
    if (!ReadBytes(x.fon, rest.data(), restSize))
        return kFonReadFontHeader;
    return WriteBytes(out, rest.data(), restSize) ? kFontOk : kFntWrite;
}

WORD ExtractFont(Extraction& x, const FontPlace& place, const std::string& folder, UINT number)
{
    char name[DOS_MAX_PATH + 16];
    int n = std::snprintf(name, sizeof name, "%s%s%03u.FNT", folder.c_str(), x.shortName.c_str(), number);
    // An existing file is refused, never overwritten, so the cleanup after a failure can delete
    // only files made by this run.
    if (n < 0 || n > DOS_MAX_PATH || FileExists(name))
        return kFntCreate;
    OFSTRUCT of;
    HFILE out = OpenFile(name, &of, OF_CREATE | OF_READWRITE);
    if (out == HFILE_ERROR)
        return kFntCreate;
    // Noted before copying, so that a half-written file is deleted too.
    x.written.push_back(name);
    WORD message = CopyResource(x, place, out);
    _lclose(out);
    if (message)
        return message;
    std::string line = std::string(name) + "\n";
    return WriteBytes(x.list, line.data(), static_cast<DWORD>(line.size())) ? kFontOk : kFonCreateList;
}

WORD Extract(Extraction& x, LPCSTR fonPath, UINT* number)
{
    WORD message = ReadNeHeader(x);
    if (!message)
        message = ReadResourceTable(x);
    if (!message)
        message = ReadModuleName(x);
    const std::string folder = FolderOf(fonPath);
    // The count runs on in the caller's variable, so several libraries can share one numbering:
    // starting at 7, three fonts become 007, 008 and 009, and 10 is left for the next call.
    for (size_t k = 0; !message && k < x.fonts.size(); ++k)
        message = ExtractFont(x, x.fonts[k], folder, (*number)++);
    return message;
}

}  // namespace

WORD ExtractFonFile(LPCSTR fonPath, LPCSTR listPath, UINT* number)
{
    UINT first = 0;
    if (!number)
        number = &first;
    if (!fonPath || !listPath)
        return kFonOpen;
    Extraction x;
    x.fon = _lopen(fonPath, OF_READ);
    if (x.fon == HFILE_ERROR)
        return kFonOpen;
    LONG length = FileLength(x.fon);
    // An unknown length becomes 0, which makes the range check on the NE header fail.
    x.fileLength = length < 0 ? 0 : static_cast<DWORD>(length);
    OFSTRUCT of;
    x.list = OpenFile(listPath, &of, OF_CREATE | OF_READWRITE);
    if (x.list == HFILE_ERROR)
        return kFonCreateList;
    WORD message = Extract(x, fonPath, number);
    if (message)
        for (const std::string& name : x.written)
            DosDelete(name.c_str());
    return message;
}
