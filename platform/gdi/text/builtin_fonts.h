// The raster fonts compiled into the platform: FNT images made at build
// time from the bitmap fonts listed in platform/fonts/fonts.cmake.
#pragma once

#include <cstddef>

struct BuiltinFontFile {
    const unsigned char* bytes;
    size_t size;
};

extern const BuiltinFontFile kBuiltinFontFiles[];
extern const int kBuiltinFontFileCount;
