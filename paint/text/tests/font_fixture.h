// Test helpers: a scratch folder with DOS names, FNT files made from
// pictures of glyphs, and readers of FNT and XFR files that give every
// character's width and pixels.
#pragma once

#include "font_records.h"

#include <map>
#include <string>
#include <vector>

typedef std::vector<BYTE> Bytes;

// A picture: one string per cell row, '#' for ink.
typedef std::vector<std::string> Picture;

struct Glyph {
    int width = 0;
    Picture rows;
    bool operator==(const Glyph& o) const { return width == o.width && rows == o.rows; }
};

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::string Host(const std::string& name) const { return host_ + "/" + name; }
    std::string Dos(const std::string& name) const;

private:
    std::string host_;
};

Bytes ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const Bytes& bytes);
bool HostFileExists(const std::string& path);

// A version-2 FNT file: the header as given (version, size, table, face
// and bits places are filled in), the glyphs of dfFirstChar ... dfLastChar
// (missing codes get width 0), the face name.
Bytes MakeFnt(FontHeader header, const std::map<int, Glyph>& glyphs, const std::string& face);
// A header of a small variable-pitch font: cell height 8, ascent 6.
FontHeader SmallHeader(int first, int last);

struct ParsedFont {
    FontHeader header{};
    std::string face;
    std::map<int, Glyph> glyphs;  // by code; version 2 and 3 tables
};
bool ParseFnt(const Bytes& file, ParsedFont* font);

// An XFR file's glyphs, placed in their cells (rows of dfPixHeight).
bool ParseXfr(const Bytes& file, ParsedFont* font, std::map<int, CharHeader>* headers = nullptr);

template <typename T>
T FieldAt(const Bytes& b, size_t at)
{
    T v{};
    for (size_t i = 0; i < sizeof(T); ++i)
        v = static_cast<T>(v | static_cast<T>(static_cast<T>(b.at(at + i)) << (8 * i)));
    return v;
}
