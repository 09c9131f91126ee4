// BuildFonFile: FNT files packed into a Windows font library, a module file
// of a DOS part, an NE header, a resource table with the FONTDIR and one
// FONT resource per font, the name tables and the resources.
#include "font_io.h"
#include "font_messages.h"
#include "font_records.h"
#include "font_translate.h"
#include "list_lines.h"

#include "dos.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

const DWORD kDosPartSize = 1024;
const DWORD kNePlace = 1024;
// Resource places and lengths are stored in these units; the value must stay 1 << kAlignmentShift,
// the shift written into the resource table.
const DWORD kUnit = 16;
const DWORD kAlignmentShift = 4;
const size_t kFaceLimit = 79;
// Name tables store a text's length in a single byte.
const size_t kTextLimit = 255;
const DWORD kLargestUnits = 0xFFFF;
// Font ids are 0x8000 plus a number from 1 up, so number 0x7FFF gives 0xFFFF, the last that fits a
// word.
const size_t kLargestFontCount = 0x7FFF;

// One font of the library. GatherFont fills the path, header and face; PlaceResources adds the
// place and length, in units of 16 bytes.
struct FontEntry {
    std::string path;  // with ".FNT"
    FontHeader header;
    std::string face;
    WORD offsetUnits;
    WORD lengthUnits;
};

// A resolution and the text that Description appends when the last font has it.
struct SetSuffix {
    WORD horizontal;
    WORD vertical;
    const char* text;
};

const SetSuffix kSetSuffixes[] = {
    {96, 48, " (Set #2)"},   {96, 72, " (Set #3)"},   {60, 60, " (Set #4)"},
    {120, 120, " (Set #5)"}, {72, 72, " (Set #6)"},   {96, 96, " (Set #6)"},
    {108, 108, " (Set #6)"}, {144, 144, " (Set #6)"},
};

const BYTE kDosProgramCode[] = {0x5A, 0x0E, 0x1F, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
const char kDosProgramText[] = "This FON file was created by Kavex's VNX\r\n$";

// Stores the low 16 bits, low byte first, over bytes that must already exist; AppendWord is the
// growing counterpart.
void PutWord(Bytes& b, size_t at, DWORD value)
{
    b[at] = static_cast<BYTE>(value);
    b[at + 1] = static_cast<BYTE>(value >> 8);
}

void PutLong(Bytes& b, size_t at, DWORD value)
{
    PutWord(b, at, value & 0xFFFF);
    PutWord(b, at + 2, value >> 16);
}

void AppendWord(Bytes& b, DWORD value)
{
    b.push_back(static_cast<BYTE>(value));
    b.push_back(static_cast<BYTE>(value >> 8));
}

void AppendText(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}

// Rounds up to a whole unit: 17 becomes 32, while 16 and 0 stay as they are.
DWORD RoundToUnit(DWORD n)
{
    return (n + kUnit - 1) / kUnit * kUnit;
}

// The face name at dfFace: at most 79 characters, ending at a zero byte or
// at the end of the file.
bool ReadFaceName(HFILE file, const FontHeader& h, std::string* face, WORD seekMessage, WORD readMessage,
                  WORD* message)
{
    if (!SeekTo(file, h.dfFace)) {
        *message = seekMessage;
        return false;
    }
    // The spare zero byte ends the name even when all 79 characters are read.
    char text[kFaceLimit + 1] = {};
    UINT got = _lread(file, text, kFaceLimit);
    if (got == static_cast<UINT>(HFILE_ERROR)) {
        *message = readMessage;
        return false;
    }
    *face = text;
    return true;
}

// Checks one font and keeps only its header and face; CopyFont reads the rest later. The header is
// read without a seek, so FileLength has to leave the position at the start.
WORD GatherFont(const std::string& base, FontEntry* entry)
{
    entry->path = base + ".FNT";
    HFILE f = _lopen(entry->path.c_str(), OF_READ);
    if (f == HFILE_ERROR)
        return kFntOpen1;
    WORD message = kFontOk;
    LONG length = FileLength(f);
    // dfSize must equal the real length because the layout is computed from it and CopyFont reads
    // exactly that many bytes. A failure in ReadFaceName arrives through the message pointer, so
    // its result is not needed.
    if (!ReadBytes(f, &entry->header, sizeof entry->header))
        message = kFntHeader1;
    else if (entry->header.dfVersion != kFntVersion2)
        message = kFntWrongVersion;
    else if (length < 0 || entry->header.dfSize != static_cast<DWORD>(length))
        message = kFntSizeMismatch;
    else
        ReadFaceName(f, entry->header, &entry->face, kFntSeek1, kFntFace1, &message);
    _lclose(f);
    return message;
}

// Strips the directory and the last extension: "C:\FONTS\TIMES.FON" gives "TIMES". A dot in first
// place is kept, so the name is not emptied.
std::string ModuleName(const char* fonName)
{
    std::string name = fonName;
    size_t slash = name.find_last_of("\\/:");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// Builds the library's description: resolution, face and size of the first font, then the sizes of
// the others, then the suffix for the last font's resolution. The list must not be empty.
std::string Description(const std::vector<FontEntry>& fonts)
{
    const FontHeader& first = fonts.front().header;
    // The aspect ratio in percent: 96 by 48 gives 200. A vertical resolution of zero gives 0
    // instead of a division by zero.
    const WORD ratio = first.dfVertRes ? static_cast<WORD>(static_cast<WORD>(first.dfHorizRes * 100) / first.dfVertRes) : 0;
    char text[400];
    std::snprintf(text, sizeof text, "FONTRES %u,%u,%u : %.79s %u", ratio, first.dfHorizRes, first.dfVertRes,
                  fonts.front().face.c_str(), first.dfPoints);
    std::string description = text;
    for (size_t k = 1; k < fonts.size(); ++k)
        description += "," + std::to_string(fonts[k].header.dfPoints);
    const FontHeader& last = fonts.back().header;
    for (const SetSuffix& s : kSetSuffixes)
        if (s.horizontal == last.dfHorizRes && s.vertical == last.dfVertRes) {
            description += s.text;
            break;
        }
    return description;
}

// The gathered fonts and the layout computed for them. PlaceResources sets the numbers, and the
// functions that build the parts rely on them.
struct Library {
    std::vector<FontEntry> fonts;
    std::string module;
    std::string description;
    DWORD directoryOffsetUnits = 0;
    DWORD directoryLengthUnits = 0;
    DWORD fileLength = 0;
};

// Places every resource; FALSE when the library would pass the format's
// 8-bit and 16-bit fields.
bool PlaceResources(Library& lib)
{
    const DWORD f = static_cast<DWORD>(lib.fonts.size());
    const DWORD r = static_cast<DWORD>(lib.module.size());
    const DWORD n = static_cast<DWORD>(lib.description.size());
    // Checked first, since these counts and lengths go into the sums below and later into words
    // and bytes.
    if (f > kLargestFontCount || r > kTextLimit || n > kTextLimit)
        return false;
    // The entry table's offset from the NE header: 64 for the header, 22 for the FONTDIR type, 8 +
    // 12 * f + 2 for the font type and end word, 8 for the name string and r + 4 for the module's
    // name table. A change to one of those parts has to be repeated here and in NeHeader.
    const DWORD entryTable = 108 + 12 * f + r;
    // After the entry table come its 2 bytes and the description's table of n + 4. With one font,
    // r = 5 and n = 30 that is 1024 + 125 + 2 + 34 = 1185, rounded up to 1200, unit 75.
    lib.directoryOffsetUnits = RoundToUnit(kNePlace + entryTable + 2 + n + 4) / kUnit;
    // Matches FontDirectory: a count word, then per font an id word, 113 header bytes, two zero
    // bytes and the face.
    DWORD directoryBytes = 2 + 117 * f;
    for (const FontEntry& e : lib.fonts)
        directoryBytes += static_cast<DWORD>(e.face.size());
    lib.directoryLengthUnits = RoundToUnit(directoryBytes) / kUnit;
    DWORD next = lib.directoryOffsetUnits + lib.directoryLengthUnits;
    for (FontEntry& e : lib.fonts) {
        DWORD units = RoundToUnit(e.header.dfSize) / kUnit;
        // Tested before the casts, which would otherwise cut the values to 16 bits unnoticed.
        if (next > kLargestUnits || units > kLargestUnits)
            return false;
        e.offsetUnits = static_cast<WORD>(next);
        e.lengthUnits = static_cast<WORD>(units);
        next += units;
    }
    if (lib.directoryOffsetUnits > kLargestUnits || lib.directoryLengthUnits > kLargestUnits)
        return false;
    lib.fileLength = next * kUnit;
    return true;
}

// The DOS program in front of the NE header, padded with zeros to kDosPartSize.
Bytes DosPart(DWORD fileLength)
{
    Bytes b(kDosPartSize, 0);
    b[0] = 'M';
    b[1] = 'Z';
    // Length of the last 512-byte page and number of pages, the started one included: 2000 bytes
    // give 464 and 4.
    PutWord(b, 2, fileLength % 512);
    PutWord(b, 4, (fileLength + 511) / 512);
    // The header's size in paragraphs: 32 * 16 = 512, where the program begins below.
    PutWord(b, 8, 32);
    PutWord(b, 12, 0xFFFF);
    PutWord(b, 14, 4);
    PutWord(b, 16, 0x0100);
    PutWord(b, 18, 0xEB10);
    PutWord(b, 24, 0x0040);
    // The long at 60 is where a loader finds the NE header.
    PutLong(b, 60, kNePlace);
    const size_t program = 512;
    b[program] = 0xE8;
    b[program + 1] = 0x2B;
    // The text without its closing zero is 43 bytes and fills places 3 to 45, so the code follows
    // at 46. A text of another length needs that place changed too.
    std::memcpy(&b[program + 3], kDosProgramText, sizeof kDosProgramText - 1);
    std::memcpy(&b[program + 46], kDosProgramCode, sizeof kDosProgramCode);
    return b;
}

// Table offsets in here count from the NE header, except the long at 44, which counts from the
// start of the file.
Bytes NeHeader(const Library& lib)
{
    const DWORD f = static_cast<DWORD>(lib.fonts.size());
    const DWORD entryTable = 108 + 12 * f + static_cast<DWORD>(lib.module.size());
    Bytes b(64, 0);
    b[0] = 'N';
    b[1] = 'E';
    b[2] = 5;
    b[3] = 1;
    PutWord(b, 4, entryTable);
    PutWord(b, 6, 2);
    PutWord(b, 12, 0x8000);
    // The text plus the 4 bytes that NameTable puts around it.
    PutWord(b, 32, static_cast<DWORD>(lib.description.size()) + 4);
    PutWord(b, 34, 64);
    PutWord(b, 36, 64);
    // The resident names follow the resource table: 64 + 22 + 8 + 12 * f + 2 + 8.
    PutWord(b, 38, 104 + 12 * f);
    PutWord(b, 40, entryTable);
    PutWord(b, 42, entryTable);
    PutLong(b, 44, kNePlace + entryTable + 2);
    PutWord(b, 50, 9);
    b[54] = 2;
    b[62] = 3;
    b[63] = 2;
    return b;
}

// Opens the resource table with the alignment shift, followed by the FONTDIR type and its single
// resource.
Bytes DirectoryTypeEntry(const Library& lib)
{
    Bytes b;
    AppendWord(b, kAlignmentShift);
    AppendWord(b, 0x8007);
    AppendWord(b, 1);
    AppendWord(b, 0);
    AppendWord(b, 0);
    AppendWord(b, lib.directoryOffsetUnits);
    AppendWord(b, lib.directoryLengthUnits);
    AppendWord(b, 0x0C50);
    // This resource is named by a string, so the word is an offset from the start of the resource
    // table, without the high bit: 22 + 8 + 12 * f + 2. For two fonts it is 56, where NameString
    // lands.
    AppendWord(b, 32 + 12 * static_cast<DWORD>(lib.fonts.size()));
    AppendWord(b, 0);
    AppendWord(b, 0);
    return b;
}

// The FONT type with an entry per font, in the order in which the fonts were placed.
Bytes FontTypeEntries(const Library& lib)
{
    Bytes b;
    AppendWord(b, 0x8008);
    AppendWord(b, static_cast<DWORD>(lib.fonts.size()));
    AppendWord(b, 0);
    AppendWord(b, 0);
    for (size_t k = 0; k < lib.fonts.size(); ++k) {
        AppendWord(b, lib.fonts[k].offsetUnits);
        AppendWord(b, lib.fonts[k].lengthUnits);
        AppendWord(b, 0x1C30);
        // The high bit marks a number instead of a string offset; the number itself must match the
        // one FontDirectory gives the same font.
        AppendWord(b, 0x8000 + static_cast<DWORD>(k) + 1);
        AppendWord(b, 0);
        AppendWord(b, 0);
    }
    AppendWord(b, 0);  // end of the types
    return b;
}

Bytes NameString()
{
    Bytes b;
    b.push_back(7);
    AppendText(b, "FONTDIR");
    return b;
}

// A name table: length byte, text, ordinal 0, end byte 0.
Bytes NameTable(const std::string& text)
{
    Bytes b;
    // The length fits a byte because PlaceResources refuses longer texts.
    b.push_back(static_cast<BYTE>(text.size()));
    AppendText(b, text);
    AppendWord(b, 0);
    b.push_back(0);
    return b;
}

Bytes FontDirectory(const Library& lib)
{
    Bytes b;
    AppendWord(b, static_cast<DWORD>(lib.fonts.size()));
    for (size_t k = 0; k < lib.fonts.size(); ++k) {
        AppendWord(b, static_cast<DWORD>(k) + 1);
        const BYTE* header = reinterpret_cast<const BYTE*>(&lib.fonts[k].header);
        // The header up to and including dfBitsPointer; the zero byte after it stands for an empty
        // device name, and the face follows.
        b.insert(b.end(), header, header + 113);
        b.push_back(0);
        AppendText(b, lib.fonts[k].face);
        b.push_back(0);
    }
    return b;
}

// Bytes to write, with the message to report if writing them fails.
struct Piece {
    Bytes bytes;
    WORD message;
};

WORD WritePieces(HFILE file, const std::vector<Piece>& pieces)
{
    for (const Piece& p : pieces)
        if (!WriteBytes(file, p.bytes.data(), static_cast<DWORD>(p.bytes.size())))
            return p.message;
    return kFontOk;
}

// Fills up to the next unit with zeros: 15 of them at position 1185, none at a multiple of 16.
WORD PadToUnit(HFILE file)
{
    LONG at = FilePosition(file);
    if (at < 0)
        return kFonError1;
    return WriteZeros(file, RoundToUnit(static_cast<DWORD>(at)) - static_cast<DWORD>(at)) ? kFontOk : kFonWriteByte;
}

// Writes everything before the fonts. The order of the pieces is what makes the offsets in
// NeHeader and PlaceResources true, so none can be moved alone.
WORD WriteHead(HFILE file, const Library& lib)
{
    const std::vector<Piece> head = {
        {DosPart(lib.fileLength), kFonWriteByte},
        {NeHeader(lib), kFonWriteHeader},
        {DirectoryTypeEntry(lib), kFonWriteDirEntry},
        {FontTypeEntries(lib), kFonWriteFontEntry},
        {NameString(), kFonWriteResString},
        {NameTable(lib.module), kFonWriteResident},
        {Bytes(2, 0), kFonWriteWord},
        {NameTable(lib.description), kFonWriteNonResident},
    };
    WORD message = WritePieces(file, head);
    if (!message)
        message = PadToUnit(file);
    if (!message && !SeekTo(file, lib.directoryOffsetUnits * kUnit))
        message = kFonSeek4;
    if (!message)
        message = WritePieces(file, {{FontDirectory(lib), kFonWriteDirectory}});
    return message ? message : PadToUnit(file);
}

// Copies a font to its planned place. The file is opened anew, so its length is compared again
// with dfSize in case it changed since GatherFont.
WORD CopyFont(HFILE file, const FontEntry& e)
{
    HFILE f = _lopen(e.path.c_str(), OF_READ);
    if (f == HFILE_ERROR)
        return kFntOpen3;
    WORD message = kFontOk;
    WorkBuffer bytes;
    if (!SeekTo(file, static_cast<DWORD>(e.offsetUnits) * kUnit))
        message = kFonSeek5;
    else if (!bytes.Allocate(e.header.dfSize))
        message = kNoMemory;
    else if (!ReadBytes(f, bytes.data(), e.header.dfSize) || FileLength(f) != static_cast<LONG>(e.header.dfSize))
        message = kFntRead;
    else if (!WriteBytes(file, bytes.data(), e.header.dfSize))
        message = kFonWriteByte;
    _lclose(f);
    return message ? message : PadToUnit(file);
}

WORD GatherFonts(LPCSTR listPath, LPCSTR fonName, Library& lib)
{
    std::vector<std::string> lines;
    ListLinesResult read = ReadListLines(listPath, &lines);
    if (read == ListLinesResult::CannotOpen)
        return kLstOpen;
    if (read != ListLinesResult::Ok)
        return kLstRead1;
    for (const std::string& line : lines) {
        FontEntry e{};
        WORD message = GatherFont(line, &e);
        if (message)
            return message;
        // The output must not be one of the inputs, which are still to be read and in the end
        // deleted.
        if (SameFile(e.path.c_str(), fonName))
            return kSameInputOutput;
        lib.fonts.push_back(e);
    }
    // Description takes the first and last font, so an empty list has to stop here.
    if (lib.fonts.empty())
        return kFonNoFonts;
    // Both texts must be set before PlaceResources, which counts their lengths into the layout.
    lib.module = ModuleName(fonName);
    lib.description = Description(lib.fonts);
    return PlaceResources(lib) ? kFontOk : kFonTooLarge;
}

}  // namespace

bool CompleteFonName(LPCSTR name, char* out, size_t size)
{
    const size_t length = std::strlen(name);
    bool extension = false;
    // Searches backwards and stops at a backslash, so a dot in a directory name does not count:
    // "A.B\TIMES" becomes "A.B\TIMES.FON". Place 0 is left out, so a leading dot is not an
    // extension either.
    for (size_t i = length; i-- > 1 && name[i] != '\\';)
        if (name[i] == '.') {
            extension = true;
            break;
        }
    int n = std::snprintf(out, size, "%s%s", name, extension ? "" : ".FON");
    // snprintf returns the length it needed, so a name that was cut short is refused.
    return n > 0 && static_cast<size_t>(n) < size && n <= DOS_MAX_PATH;
}

// Gathers and places all fonts before creating the output, so a bad list or font ends the work
// without one.
WORD BuildFonFile(LPCSTR listPath, LPCSTR fonName)
{
    if (!listPath || !fonName)
        return kLstOpen;
    char fon[DOS_MAX_PATH + 1];
    if (!CompleteFonName(fonName, fon, sizeof fon))
        return kFonOpen;
    Library lib;
    WORD message = GatherFonts(listPath, fon, lib);
    if (message)
        return message;
    PendingOutput out;
    if (!out.Create(fon))
        return kFonOpen;
    message = WriteHead(out.file(), lib);
    for (size_t k = 0; !message && k < lib.fonts.size(); ++k)
        message = CopyFont(out.file(), lib.fonts[k]);
    // Compares the layout computed beforehand with what was really written, before the output is
    // accepted.
    if (!message && FileLength(out.file()) != static_cast<LONG>(lib.fileLength))
        message = kFonError2;
    if (message)
        return message;
    if (!out.Commit())
        return kFonOpen;
    // The font files are deleted only after Commit has succeeded; each earlier failure returns
    // with them still in place.
    for (const FontEntry& e : lib.fonts)
        DosDelete(e.path.c_str());
    return kFontOk;
}
