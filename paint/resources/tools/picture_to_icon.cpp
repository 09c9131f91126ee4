// Build-time tool: turns a text picture into a Windows icon (.ICO, 16
// colours) or cursor (.CUR, 2 colours with a hot spot), the forms the
// resource compiler takes.
//
//   picture_to_icon INPUT.txt OUTPUT.ico|OUTPUT.cur
//
// The picture: lines starting with '#' are comments; "size W H" and, for a
// cursor, "hotspot X Y" come first; then H rows of W characters, one a
// pixel: '.' transparent, '~' inverts the screen (cursors), and the colours
// k r g y b m c l d R G Y B M C w (black, the dark colours, light grey, dark
// grey, the bright colours, white) in the order of the 16 VGA colours.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kColourKeys[] = "krgybmcldRGYBMCw";
const uint8_t kColours[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},  {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

struct Picture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::string> rows;
};

bool ReadPicture(const char* path, Picture& picture, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the picture";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "size")
            words >> picture.width >> picture.height;
        else if (word == "hotspot")
            words >> picture.hotX >> picture.hotY;
        else
            picture.rows.push_back(line);
    }
    if (picture.width <= 0 || picture.width > 64 || picture.height <= 0 || picture.height > 64) {
        error = "needs a size of 1 to 64 pixels each way";
        return false;
    }
    if ((int)picture.rows.size() != picture.height) {
        error = "the number of rows differs from the size";
        return false;
    }
    for (const std::string& row : picture.rows) {
        if ((int)row.size() != picture.width) {
            error = "a row differs from the width: " + row;
            return false;
        }
        for (char c : row) {
            if (c != '.' && c != '~' && std::string(kColourKeys).find(c) == std::string::npos) {
                error = std::string("unknown pixel character ") + c;
                return false;
            }
        }
    }
    return true;
}

int ColourIndex(char c)
{
    if (c == '.')
        return 0;
    if (c == '~')
        return 15;
    return (int)std::string(kColourKeys).find(c);
}

void PutWord(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void PutLong(std::vector<uint8_t>& out, unsigned long value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, (value >> 16) & 0xFFFF);
}

int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// The image: BITMAPINFOHEADER (height doubled for the mask), colour table,
// colour bits and the AND mask, rows bottom first.
std::vector<uint8_t> ImageBytes(const Picture& picture, bool cursor)
{
    int bits = cursor ? 1 : 4;
    int colours = 1 << bits;
    int xorRow = RowBytes(picture.width, bits);
    int andRow = RowBytes(picture.width, 1);
    std::vector<uint8_t> out;
    PutLong(out, 40);
    PutLong(out, picture.width);
    PutLong(out, picture.height * 2);
    PutWord(out, 1);
    PutWord(out, bits);
    PutLong(out, 0);
    PutLong(out, (xorRow + andRow) * picture.height);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    for (int i = 0; i < colours; ++i) {
        const uint8_t* rgb = kColours[cursor ? (i ? 15 : 0) : i];
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(xorRow, 0);
        for (int x = 0; x < picture.width; ++x) {
            int index = ColourIndex(picture.rows[y][x]);
            if (cursor)
                row[x / 8] |= (index ? 0x80 : 0) >> (x % 8);
            else
                row[x / 2] |= (x % 2) ? index : index << 4;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(andRow, 0);
        for (int x = 0; x < picture.width; ++x) {
            char c = picture.rows[y][x];
            if (c == '.' || c == '~')
                row[x / 8] |= 0x80 >> (x % 8);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> FileBytes(const Picture& picture, bool cursor)
{
    std::vector<uint8_t> image = ImageBytes(picture, cursor);
    std::vector<uint8_t> out;
    PutWord(out, 0);
    PutWord(out, cursor ? 2 : 1);
    PutWord(out, 1);
    out.push_back(picture.width & 0xFF);
    out.push_back(picture.height & 0xFF);
    out.push_back(cursor ? 2 : 16);
    out.push_back(0);
    PutWord(out, cursor ? picture.hotX : 1);
    PutWord(out, cursor ? picture.hotY : 4);
    PutLong(out, image.size());
    PutLong(out, 6 + 16);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: picture_to_icon INPUT.txt OUTPUT.ico|OUTPUT.cur\n";
        return 2;
    }
    Picture picture;
    std::string error;
    if (!ReadPicture(argv[1], picture, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    bool cursor = EndsWith(argv[2], ".cur");
    std::vector<uint8_t> bytes = FileBytes(picture, cursor);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
