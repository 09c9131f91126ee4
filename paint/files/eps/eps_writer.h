// The EPS writer: a PostScript program read from the template "EPS.DAT",
// its tags replaced by values of the picture, the pixels as hexadecimal
// text where the template says "<DATA>", behind the DOS EPS header.
#pragma once

#include "picture_files.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The figures the template's tags are made of.
struct EpsValues {
    int width, height;
    int bits;      // bits per pixel x planes
    int rowBytes;  // (bits x width + 7) / 8
    int colours;   // 2 or 256
    double xDpi, yDpi;
};

// The figures of a width x height part of the image; a resolution of 0
// takes the default image resolution.
EpsValues EpsValuesOf(const ImageSlot& image, int width, int height);

// Replaces the tags of one template line ("<" capital letter ">") into out,
// which always ends with a NUL; the expansion stops where out is full.
// → the characters written.
size_t ExpandTemplateLine(const char* line, char* out, size_t size, const EpsValues& values, const char* title);

// The grey table: "0.0 1.0" for two colours, else 256 grey levels of the
// palette, eight to a line.
std::string EpsGreyTable(HANDLE palette, int colours);

// One row as hexadecimal lines of 63 bytes, each line ended by CR LF.
std::string EpsHexRow(const uint8_t* row, int rowBytes);

// The title of the header lines: the name, or its part after the last "\"
// when it is longer than 70 characters.
const char* EpsShortTitle(const char* name);

// Writes the rectangle (the whole image when null) as EPS into the created
// file; shows its own failure and returns FALSE.
BOOL WriteEpsImage(HWND owner, ImageSlot* image, PictureFile* file, const RECT* rect);
