// Build-time tool that makes the shipped VNX fonts.
//
//   make_font xfr OUT.XFR IN.FNT   a Windows font file of version 2 becomes a
//                                  VNX bitmap font (TranslateFntToXfr)
//   make_font otl OUT.OTL IN.txt   a grid drawing (outline/blocks.txt)
//                                  becomes a VNX outline font
//
// The drawing: "font NAME", "design UNITS", "cell UNITS", "first CODE",
// "last CODE", "default CODE", then per character "char CODE" and its rows
// of '#' (filled) and '.', the baseline under the last row. Each row's runs
// of filled squares become rectangles, each a contour of straight lines.
#include "font_messages.h"
#include "font_records.h"
#include "font_translate.h"
#include "kernel_file.h"
#include "outline_data.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes one font file for each run, by one of two routes that main picks from the first argument.
// MakeXfr converts the paths to DOS names and leaves the work to TranslateFntToXfr. MakeOtl reads
// the text into a Drawing, turns each drawn character into a record with CharacterRecord, and
// joins header, offset table, device block, face name and records in memory before it writes them
// out.
typedef std::vector<BYTE> Bytes;

// Width zones: one per grid row; a zone byte counts 4 font units
// (dfAscent 256 = 4 x 64).
const int kWidthUnit = 256;
const int kZoneUnits = kWidthUnit / 64;
const int kDeviceBlock = 32;
const int kFaceBlock = 60;

// The values set here stand for keys that the text leaves out. The map is ordered by character
// code, so its first entry is the lowest drawn code, from which MakeOtl takes the zone count.
struct Drawing {
    std::string face;
    int design = 1000;
    int cell = 100;
    int first = 32;
    int last = 126;
    int defaultChar = 32;
    std::map<int, std::vector<std::string>> glyphs;
};

bool ReadDrawing(const char* path, Drawing* d)
{
    std::ifstream in(path);
    std::string line;
    // Stays -1 until the first "char" line; a line that is neither a key nor preceded by a "char"
    // makes the read fail.
    int current = -1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Takes the rest of the line, so a face name may contain spaces.
        if (key == "font")
            std::getline(words >> std::ws, d->face);
        else if (key == "design")
            words >> d->design;
        else if (key == "cell")
            words >> d->cell;
        else if (key == "first")
            words >> d->first;
        else if (key == "last")
            words >> d->last;
        else if (key == "default")
            words >> d->defaultChar;
        else if (key == "char")
            words >> current;
        else if (current >= 0)
            d->glyphs[current].push_back(line);
        else
            return false;
    }
    // MakeOtl needs at least one character to count zones from, and a range that is not reversed,
    // so that its character count is 1 or more.
    return !d->glyphs.empty() && d->first <= d->last;
}

// Stores the low 16 bits, low byte first: 0x0123 becomes 0x23, 0x01.
void AppendWord(Bytes& b, int v)
{
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}

void AppendPoint(Bytes& b, int x, int y)
{
    BYTE p[3];
    EncodeOutlinePoint(x, y, p);
    b.insert(b.end(), p, p + 3);
}

// One character record: flags, box, zones, outline size, outline.
Bytes CharacterRecord(const Drawing& d, const std::vector<std::string>& rows, int zones)
{
    Bytes outline;
    // The minimum starts above the maximum, so a character without a filled square is recognised
    // after the loop by xMin > xMax.
    int xMin = 0x7FFF, yMin = 0x7FFF, xMax = 0, yMax = 0;
    std::vector<int> right(static_cast<size_t>(zones), 0), left(static_cast<size_t>(zones), 0);
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        const std::string& row = rows[static_cast<size_t>(r)];
        // Rows come from the top while y grows upwards from the baseline. With 7 rows and a cell
        // of 100, row 0 spans 600 to 700 and row 6 spans 0 to 100.
        const int top = (height - r) * d.cell, bottom = (height - 1 - r) * d.cell;
        for (size_t c = 0; c < row.size();) {
            if (row[c] != '#') {
                ++c;
                continue;
            }
            // Finds the end of the run, one past its last square. In ".##." with a cell of 100, c
            // is 1 and end is 3, which gives x from 100 to 300.
            size_t end = c;
            while (end < row.size() && row[end] == '#')
                ++end;
            const int x0 = static_cast<int>(c) * d.cell, x1 = static_cast<int>(end) * d.cell;
            // One move to the top left corner and three line points make the rectangle; no point
            // leading back to the start is written.
            outline.push_back(OutlineCommandByte(kOutlineMove));
            AppendPoint(outline, x0, top);
            outline.push_back(OutlineCommandByte(kOutlineLines));
            AppendPoint(outline, x1, top);
            AppendPoint(outline, x1, bottom);
            AppendPoint(outline, x0, bottom);
            xMin = std::min(xMin, x0);
            xMax = std::max(xMax, x1);
            yMin = std::min(yMin, bottom);
            yMax = std::max(yMax, top);
            // Zone 0 lies at the baseline. Rows are spread in proportion: with 14 rows and 7
            // zones, the two lowest rows share zone 0 and the next two share zone 1. The result
            // stays below zones because the row number is below height.
            const size_t zone = static_cast<size_t>(height - 1 - r) * static_cast<size_t>(zones) / static_cast<size_t>(height);
            left[zone] = 2;
            // Rounds up so that the zone covers the whole run: 250 units give 253 / 4 = 63. The
            // largest value wins when several runs fall in one zone. It is stored as one byte,
            // which reaches to 1020 units.
            right[zone] = std::max(right[zone], (x1 + kZoneUnits - 1) / kZoneUnits);
            c = end;
        }
    }
    outline.push_back(OutlineCommandByte(kOutlineEnd));
    if (xMin > xMax) {  // a blank character: its whole width is space
        xMin = yMin = 0;
        // Four squares wide: with a cell of 100 this is 400 units, or 100 in each right zone.
        xMax = 4 * d.cell;
        yMax = 0;
        for (int z = 0; z < zones; ++z) {
            left[static_cast<size_t>(z)] = 2;
            right[static_cast<size_t>(z)] = xMax / kZoneUnits;
        }
    }
    Bytes record;
    AppendWord(record, 0);
    AppendWord(record, xMin);
    AppendWord(record, yMin);
    AppendWord(record, xMax);
    AppendWord(record, yMax);
    for (int v : left)
        record.push_back(static_cast<BYTE>(v));
    for (int v : right)
        record.push_back(static_cast<BYTE>(v));
    // The outline's byte count goes in front of it as a 16-bit word, so an outline must stay below
    // 65536 bytes.
    AppendWord(record, static_cast<int>(outline.size()));
    record.insert(record.end(), outline.begin(), outline.end());
    return record;
}

bool MakeOtl(const char* out, const char* in)
{
    Drawing d;
    if (!ReadDrawing(in, &d))
        return false;
    // The reader creates a map entry only when it stores a row, so this is at least 1 and no
    // character has a height of zero to divide by. The same count applies to the records of all
    // characters.
    const int zones = static_cast<int>(d.glyphs.begin()->second.size());
    const int count = d.last - d.first + 1;
    FontHeader h{};
    h.dfVersion = kOtlVersionLow;
    std::snprintf(h.dfCopyright, sizeof h.dfCopyright, "%s, drawn for QV Daubwand", d.face.c_str());
    h.dfType = kOtlTypeA;
    h.dfAscent = kWidthUnit;
    h.dfExternalLeading = static_cast<WORD>(d.cell);
    h.dfWeight = 400;
    h.dfPixHeight = static_cast<WORD>(d.design);
    h.dfPitchAndFamily = static_cast<BYTE>(zones & kZoneCountMask);
    h.dfFirstChar = static_cast<BYTE>(d.first);
    h.dfLastChar = static_cast<BYTE>(d.last);
    h.dfDefaultChar = static_cast<BYTE>(d.defaultChar);
    // The blocks follow one another, each place derived from the one before. Codes 32 to 126 make
    // 95 entries, so the offset table takes 380 bytes.
    h.dfDevice = kOffsetTablePlace + 4 * static_cast<DWORD>(count);
    h.dfFace = h.dfDevice + kDeviceBlock;
    h.dfBitsOffset = h.dfFace + kFaceBlock;
    Bytes records;
    std::vector<DWORD> offsets;
    for (int c = d.first; c <= d.last; ++c) {
        auto it = d.glyphs.find(c);
        if (it == d.glyphs.end()) {
            // A code without a drawing still takes an entry, which keeps the table indexed by code
            // minus first.
            offsets.push_back(kOtlNoCharacter);
            continue;
        }
        // Counted from the start of the records, at dfBitsOffset, not from the start of the file.
        offsets.push_back(static_cast<DWORD>(records.size()));
        Bytes r = CharacterRecord(d, it->second, zones);
        records.insert(records.end(), r.begin(), r.end());
    }
    h.dfSize = h.dfBitsOffset + static_cast<DWORD>(records.size());
    // Zero-filled, so the device block stays zero and the face name, cut to 59 bytes below, keeps
    // a terminator.
    Bytes file(h.dfBitsOffset, 0);
    std::memcpy(file.data(), &h, sizeof h);
    std::memcpy(&file[kOffsetTablePlace], offsets.data(), offsets.size() * 4);
    std::memcpy(&file[h.dfFace], d.face.c_str(), std::min<size_t>(d.face.size(), kFaceBlock - 1));
    file.insert(file.end(), records.begin(), records.end());
    std::ofstream o(out, std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(o);
}

bool MakeXfr(const char* out, const char* in)
{
    std::string dosIn, dosOut;
    if (!HostPathToDos(in, dosIn) || !HostPathToDos(out, dosOut))
        return false;
    WORD message = TranslateFntToXfr(dosIn.c_str(), dosOut.c_str());
    if (message)
        std::fprintf(stderr, "make_font: %s: message %u\n", in, message);
    return message == kFontOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_font xfr|otl OUT IN\n");
        return 2;
    }
    const std::string kind = argv[1];
    // An unknown kind counts as a failure and ends with status 1, while a wrong number of
    // arguments ends with 2.
    bool ok = kind == "xfr" ? MakeXfr(argv[2], argv[3]) : kind == "otl" ? MakeOtl(argv[2], argv[3]) : false;
    if (!ok)
        std::fprintf(stderr, "make_font: cannot make %s from %s\n", argv[2], argv[3]);
    return ok ? 0 : 1;
}
