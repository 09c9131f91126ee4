// Byte layout of a raster font in the FNT format (versions 2 and 3), as
// the font files hold it and as GDI keeps a font in memory. Numbers are
// little-endian. Shared by the font reader and the build-time converter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fnt {

enum : size_t {
    kVersion = 0,            // WORD 0x0200 or 0x0300
    kSize = 2,               // DWORD
    kCopyright = 6,          // 60 chars
    kType = 66,              // WORD, bit 0: vector font
    kPoints = 68,
    kVertRes = 70,
    kHorizRes = 72,
    kAscent = 74,
    kInternalLeading = 76,
    kExternalLeading = 78,
    kItalic = 80,            // BYTE
    kUnderline = 81,         // BYTE
    kStrikeOut = 82,         // BYTE
    kWeight = 83,            // WORD
    kCharSet = 85,           // BYTE
    kPixWidth = 86,          // WORD, 0 for variable pitch
    kPixHeight = 88,
    kPitchAndFamily = 90,    // BYTE, bit 0: variable pitch; family in the high nibble
    kAvgWidth = 91,
    kMaxWidth = 93,
    kFirstChar = 95,         // BYTE
    kLastChar = 96,          // BYTE
    kDefaultChar = 97,       // BYTE, relative to the first character
    kBreakChar = 98,         // BYTE, relative to the first character
    kWidthBytes = 99,        // WORD
    kDevice = 101,           // DWORD offsets from here on
    kFace = 105,
    kBitsPointer = 109,
    kBitsOffset = 113,
    kHeaderSize = 117,
    kV2Table = 118,          // 4-byte entries: width WORD, offset WORD
    kV3Flags = 118,          // DWORD
    kV3Table = 148,          // 6-byte entries: width WORD, offset DWORD
};

enum : size_t { kV2EntrySize = 4, kV3EntrySize = 6 };

// Version-3 flags.
enum : uint32_t { kFlagFixed = 0x0001, kFlagProportional = 0x0002, kFlagOneColour = 0x0010 };

inline unsigned Byte(const uint8_t* p, size_t at) { return p[at]; }
inline unsigned Word(const uint8_t* p, size_t at) { return p[at] | (p[at + 1] << 8); }
inline uint32_t Dword(const uint8_t* p, size_t at)
{
    return Word(p, at) | ((uint32_t)Word(p, at + 2) << 16);
}
inline void PutWord(uint8_t* p, size_t at, unsigned v)
{
    p[at] = (uint8_t)(v & 0xFF);
    p[at + 1] = (uint8_t)((v >> 8) & 0xFF);
}
inline void PutDword(uint8_t* p, size_t at, uint32_t v)
{
    PutWord(p, at, v & 0xFFFF);
    PutWord(p, at + 2, v >> 16);
}

}  // namespace fnt
