// A registered image store with cleared slots, a temporary folder, message
// boxes answered and kept, and helpers that make and read pictures.
#pragma once

#include "shell_test_support.h"

#include "imagestore.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture as plain data: one palette index per pixel and the palette.
struct PlainPicture {
    int width = 0, height = 0, bits = 8;
    std::vector<uint8_t> pixels;
    std::vector<COLORREF> palette;
    COLORREF Colour(int x, int y) const { return palette[pixels[(size_t)y * width + x]]; }
};

// Odd-sized pictures of the three kinds.
PlainPicture BlackWhitePicture(int width, int height);
PlainPicture GreyRampPicture(int width, int height);
PlainPicture ColourPicture(int width, int height);

class PictureTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host path and the DOS path of a file in the temporary folder.
    std::string HostPath(const std::string& name) const { return folder_ + "/" + name; }
    std::string DosPath(const std::string& name) const;

    // Puts the picture into slot as the program holds it.
    void Place(int slot, const PlainPicture& picture);
    // The picture a slot holds.
    PlainPicture Take(int slot);

    // Loads and saves as the program does, answering every box with OK.
    bool Load(int slot, const std::string& dosName, WORD* formatCode);
    bool Save(int slot, const std::string& dosName, WORD formatCode);
    // Loads bytes as a file into slot 0 while slot 1 holds a picture; the
    // load must fail with one box showing `text`, slot 0 must hold nothing
    // and slot 1 must be unchanged.
    void ExpectRefused(const std::string& name, const std::string& bytes, const std::string& text);

private:
    std::string folder_;
};

// Runs a shell command line; true when it ends with status 0.
bool Shell(const std::string& command);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Colours of a PPM or PGM (P5/P6, maxval 255) file, row by row.
bool ReadNetpbm(const std::string& path, int* width, int* height, std::vector<COLORREF>* colours);
void WriteNetpbm(const std::string& path, const PlainPicture& picture, bool grey);
// Every pixel's colour, or the first difference.
::testing::AssertionResult SameColours(const PlainPicture& expected, const PlainPicture& actual);
::testing::AssertionResult SameColours(const PlainPicture& expected, int width, int height,
                                       const std::vector<COLORREF>& colours);
