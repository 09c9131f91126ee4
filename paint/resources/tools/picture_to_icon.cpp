// Build-time tool: turns a text picture into a Windows icon (.ICO, 16
// colours), cursor (.CUR, 2 colours with a hot spot) or bitmap (.BMP, 16
// colours; .mono.bmp, 2 colours), the forms the resource compiler takes.
//
//   picture_to_icon INPUT.txt OUTPUT.ico|.cur|.bmp|.mono.bmp
//   picture_to_icon --list LIST     each line of LIST: INPUT OUTPUT
//
// The picture: lines starting with '#' are comments; "size W H" and, for a
// cursor, "hotspot X Y" come first; then H rows of W characters, one a
// pixel: '.' transparent, '~' inverts the screen (cursors), and the colours
// k r g y b m c l d R G Y B M C w (black, the dark colours, light grey, dark
// grey, the bright colours, white) in the order of the 16 VGA colours. In a
// bitmap a transparent pixel is white; a monochrome bitmap is black where
// the picture has any colour but white.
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

// A BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, colour table, rows bottom
// first.
std::vector<uint8_t> BitmapBytes(const Picture& picture, bool monochrome)
{
    int bits = monochrome ? 1 : 4;
    int colours = 1 << bits;
    int rowBytes = RowBytes(picture.width, bits);
    unsigned long offset = 14 + 40 + 4 * colours;
    unsigned long size = offset + (unsigned long)rowBytes * picture.height;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLong(out, size);
    PutLong(out, 0);
    PutLong(out, offset);
    PutLong(out, 40);
    PutLong(out, picture.width);
    PutLong(out, picture.height);
    PutWord(out, 1);
    PutWord(out, bits);
    PutLong(out, 0);
    PutLong(out, (unsigned long)rowBytes * picture.height);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    for (int i = 0; i < colours; ++i) {
        const uint8_t* rgb = kColours[monochrome ? (i ? 15 : 0) : i];
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < picture.width; ++x) {
            char c = picture.rows[y][x];
            int index = c == '.' || c == '~' ? 15 : ColourIndex(c);
            if (monochrome)
                row[x / 8] |= (index == 15 ? 0x80 : 0) >> (x % 8);
            else
                row[x / 2] |= (x % 2) ? index : index << 4;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool Convert(const std::string& input, const std::string& output)
{
    Picture picture;
    std::string error;
    if (!ReadPicture(input.c_str(), picture, error)) {
        std::cerr << input << ": " << error << "\n";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (EndsWith(output, ".bmp"))
        bytes = BitmapBytes(picture, EndsWith(output, ".mono.bmp"));
    else
        bytes = FileBytes(picture, EndsWith(output, ".cur"));
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    if (!out) {
        std::cerr << output << ": cannot write\n";
        return false;
    }
    return true;
}

bool ConvertList(const char* path)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read the list\n";
        return false;
    }
    std::string input, output;
    while (in >> input >> output) {
        if (!Convert(input, output))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: picture_to_icon INPUT.txt OUTPUT.ico|.cur|.bmp|.mono.bmp\n"
                     "       picture_to_icon --list LIST\n";
        return 2;
    }
    bool ok = std::string(argv[1]) == "--list" ? ConvertList(argv[2]) : Convert(argv[1], argv[2]);
    return ok ? 0 : 1;
}
