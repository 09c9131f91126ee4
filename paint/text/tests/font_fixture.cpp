/*
 * Gives the font tests scratch files on disk, builds version-2 FNT images from glyph pictures and
 * turns FNT and XFR files back into pictures. MakeFnt and ParseFnt mirror each other: a table of
 * widths and offsets leads to bitmaps stored one byte column after another. ParseXfr instead
 * decodes row bodies and sets them into full cells. Both readers fill a ParsedFont, so glyphs from
 * either format compare with ==; after a false return the font may be partly filled.
 */
#include "font_fixture.h"

#include "kernel_file.h"
#include "row_codec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

ScratchFolder::ScratchFolder()
{
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/vnxfontXXXXXX";
    host_ = mkdtemp(pattern);
}

ScratchFolder::~ScratchFolder()
{
    std::string command = "rm -rf '" + host_ + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", host_.c_str());
}

std::string ScratchFolder::Dos(const std::string& name) const
{
    std::string dos;
    // Just the folder's path is translated; the name is appended as given, so it may belong to a
    // file not yet written.
    HostPathToDos(host_.c_str(), dos);
    return dos + "\\" + name;
}

Bytes ReadHostFile(const std::string& path)
{
    // A file that cannot be opened gives empty Bytes, which both parsers refuse by size.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool HostFileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

FontHeader SmallHeader(int first, int last)
{
    FontHeader h{};
    h.dfVersion = kFntVersion2;
    std::strcpy(h.dfCopyright, "test font");
    h.dfPoints = 10;
    h.dfVertRes = 96;
    h.dfHorizRes = 96;
    h.dfAscent = 6;
    h.dfWeight = 400;
    h.dfPixHeight = 8;
    h.dfPitchAndFamily = kVariablePitch;
    h.dfAvgWidth = 5;
    h.dfMaxWidth = 12;
    h.dfFirstChar = static_cast<BYTE>(first);
    h.dfLastChar = static_cast<BYTE>(last);
    // Counted from dfFirstChar in an FNT file, so 0 is the first character.
    h.dfDefaultChar = 0;
    h.dfBreakChar = 0;
    return h;
}

namespace {

// Low byte first. Bits above 16 are dropped, so offsets stored here must stay below 65536.
void Put16(Bytes& b, size_t at, unsigned v)
{
    b[at] = static_cast<BYTE>(v);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}

bool Ink(const Picture& rows, int r, int x)
{
    // Rows or pixels outside the picture count as blank, so short pictures are allowed and padding
    // bits stay 0.
    return r < static_cast<int>(rows.size()) && x < static_cast<int>(rows[r].size()) && rows[r][x] == '#';
}

// Byte columns of a glyph picture.
Bytes Columns(const Glyph& g, int height)
{
    const int rowBytes = RowBytes(g.width);
    Bytes b(static_cast<size_t>(rowBytes * height), 0);
    // Byte j * height + r holds row r of byte column j. At height 8, pixel x = 9 of row 3 is byte
    // 11, mask 0x40.
    for (int j = 0; j < rowBytes; ++j)
        for (int r = 0; r < height; ++r)
            for (int bit = 0; bit < 8; ++bit)
                if (Ink(g.rows, r, j * 8 + bit))
                    b[static_cast<size_t>(j * height + r)] |= static_cast<BYTE>(0x80 >> bit);
    return b;
}

Picture PictureOfRows(const BYTE* rows, int rowBytes, int width, int height)
{
    Picture p;
    for (int r = 0; r < height; ++r) {
        std::string line;
        for (int x = 0; x < width; ++x)
            line += (rows[r * rowBytes + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        p.push_back(line);
    }
    return p;
}

}  // namespace

Bytes MakeFnt(FontHeader h, const std::map<int, Glyph>& glyphs, const std::string& face)
{
    const int count = h.dfLastChar - h.dfFirstChar + 1;
    h.dfVersion = kFntVersion2;
    // The table has one entry more than there are characters. For 'A' to 'C' it takes 16 bytes, so
    // the face name starts at 134.
    h.dfFace = 118 + 4 * static_cast<DWORD>(count + 1);
    h.dfBitsOffset = h.dfFace + static_cast<DWORD>(face.size()) + 1;
    Bytes file(h.dfBitsOffset, 0);
    std::memcpy(&file[h.dfFace], face.data(), face.size());
    for (int k = 0; k <= count; ++k) {
        const int code = h.dfFirstChar + k;
        auto it = glyphs.find(code);
        Glyph g = it == glyphs.end() ? Glyph() : it->second;
        // The closing entry is a blank glyph of dfAvgWidth, whatever the map holds for that code.
        if (k == count)
            g = Glyph{h.dfAvgWidth, {}};
        Put16(file, 118 + 4 * static_cast<size_t>(k), static_cast<unsigned>(g.width));
        // The file's present end is where this glyph's columns go, so the offset must be taken
        // before they are appended.
        Put16(file, 120 + 4 * static_cast<size_t>(k), static_cast<unsigned>(file.size()));
        Bytes columns = Columns(g, h.dfPixHeight);
        file.insert(file.end(), columns.begin(), columns.end());
    }
    h.dfSize = static_cast<DWORD>(file.size());
    std::memcpy(file.data(), &h, sizeof h);
    return file;
}

bool ParseFnt(const Bytes& file, ParsedFont* font)
{
    if (file.size() < sizeof(FontHeader) + 1)
        return false;
    std::memcpy(&font->header, file.data(), sizeof(FontHeader));
    const FontHeader& h = font->header;
    const bool v3 = h.dfVersion == 0x0300;
    // Version 3 has DWORD offsets, hence 6-byte entries. With first 'A', the entry of 'C' is at
    // 118 + 8 = 126 or 148 + 12 = 160.
    const size_t tablePlace = v3 ? 148 : 118;
    const size_t entrySize = v3 ? 6 : 4;
    font->face.clear();
    for (size_t i = h.dfFace; i < file.size() && file[i]; ++i)
        font->face += static_cast<char>(file[i]);
    // An int counter lets the loop end when dfLastChar is 255; a BYTE would wrap to 0.
    for (int code = h.dfFirstChar; code <= h.dfLastChar; ++code) {
        size_t entry = tablePlace + entrySize * static_cast<size_t>(code - h.dfFirstChar);
        if (entry + entrySize > file.size())
            return false;
        Glyph g;
        g.width = FieldAt<WORD>(file, entry);
        size_t offset = v3 ? FieldAt<DWORD>(file, entry + 2) : FieldAt<WORD>(file, entry + 2);
        const int rowBytes = RowBytes(g.width);
        if (offset + static_cast<size_t>(rowBytes) * h.dfPixHeight > file.size())
            return false;
        Bytes rows(static_cast<size_t>(rowBytes) * h.dfPixHeight);
        // Turns the column order of the file into the row order PictureOfRows expects.
        for (int j = 0; j < rowBytes; ++j)
            for (int r = 0; r < h.dfPixHeight; ++r)
                rows[static_cast<size_t>(r * rowBytes + j)] = file[offset + static_cast<size_t>(j) * h.dfPixHeight + r];
        g.rows = PictureOfRows(rows.data(), rowBytes, g.width, h.dfPixHeight);
        font->glyphs[code] = g;
    }
    return true;
}

bool ParseXfr(const Bytes& file, ParsedFont* font, std::map<int, CharHeader>* headers)
{
    if (file.size() < kXfrFirstCharPlace)
        return false;
    std::memcpy(&font->header, file.data(), sizeof(FontHeader));
    const FontHeader& h = font->header;
    font->face = reinterpret_cast<const char*>(&file[h.dfDevice + kNameFieldSize]);
    for (int code = h.dfFirstChar; code <= h.dfLastChar; ++code) {
        // Indexed by the code itself, not from dfFirstChar as in an FNT; offset 0 marks a
        // character without a glyph.
        DWORD offset = FieldAt<DWORD>(file, kOffsetTablePlace + 4 * static_cast<size_t>(code));
        if (offset == 0)
            continue;
        CharHeader ch;
        if (offset + sizeof ch > file.size())
            return false;
        std::memcpy(&ch, &file[offset], sizeof ch);
        if (headers)
            (*headers)[code] = ch;
        const int rowBytes = RowBytes(ch.width);
        Bytes rows(static_cast<size_t>(rowBytes) * ch.height);
        if (offset + sizeof ch + ch.bodySize > file.size() ||
            DecodeRows(&file[offset + sizeof ch], ch.bodySize, rowBytes, ch.height, rows.data()) != RowCodecResult::Ok)
            return false;
        Picture stored = PictureOfRows(rows.data(), rowBytes, ch.width, ch.height);
        Glyph g{ch.width, Picture(h.dfPixHeight, std::string(ch.width, '.'))};
        for (int r = 0; r < ch.height; ++r) {
            // top counts rows above the baseline: with ascent 6 and top 5 the first stored row
            // lands on cell row 1.
            int cellRow = h.dfAscent - ch.top + r;
            if (cellRow < 0 || cellRow >= h.dfPixHeight)
                return false;
            g.rows[static_cast<size_t>(cellRow)] = stored[static_cast<size_t>(r)];
        }
        font->glyphs[code] = g;
    }
    return true;
}
