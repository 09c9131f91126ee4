// The records of the VNX font files (".XFR" bitmap, ".OTL" outline) and of
// the Windows font file (".FNT") that shares their 117-byte header.
//
// The records are packed byte for byte as they lie in the files (all numbers
// little-endian, as on the machines this program runs on), so a record is
// read and written whole. Never bind a reference to a member: members of a
// packed record may be unaligned.
#pragma once

#include "types.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the font records are little-endian");

#pragma pack(push, 1)

// The font header, laid out like a Windows font resource of version 2
// without its final reserved byte.
struct FontHeader {
    WORD dfVersion;
    DWORD dfSize;
    char dfCopyright[60];
    WORD dfType;
    WORD dfPoints;
    WORD dfVertRes;
    WORD dfHorizRes;
    WORD dfAscent;
    WORD dfInternalLeading;
    WORD dfExternalLeading;
    BYTE dfItalic;
    BYTE dfUnderline;
    BYTE dfStrikeOut;
    WORD dfWeight;
    BYTE dfCharSet;
    WORD dfPixWidth;
    WORD dfPixHeight;
    BYTE dfPitchAndFamily;
    WORD dfAvgWidth;
    WORD dfMaxWidth;
    BYTE dfFirstChar;
    BYTE dfLastChar;
    BYTE dfDefaultChar;
    BYTE dfBreakChar;
    WORD dfWidthBytes;
    DWORD dfDevice;
    DWORD dfFace;
    DWORD dfBitsPointer;
    DWORD dfBitsOffset;
};
static_assert(sizeof(FontHeader) == 117, "the font header is 117 bytes");

// The header of one bitmap character record; the row-coded body follows.
struct CharHeader {
    WORD reserved;
    SHORT top;       // rows above the baseline of the first stored row
    WORD width;      // pixels
    WORD height;     // stored rows
    WORD advance;    // pixels
    WORD bodySize;   // bytes of the coded body
};
static_assert(sizeof(CharHeader) == 12, "the character header is 12 bytes");

// The PFM extension behind the offset table of a bitmap font.
struct PfmExtension {
    WORD size;                 // 30
    DWORD extTextMetricOffset;
    DWORD extentTable;
    DWORD originTable;
    DWORD pairKernTable;
    DWORD trackKernTable;
    DWORD driverInfo;
    DWORD reserved;
};
static_assert(sizeof(PfmExtension) == 30, "the PFM extension is 30 bytes");

// The additional block at dfDevice of a bitmap font.
enum { kNameFieldSize = 50 };
struct AdditionalBlock {
    char deviceName[kNameFieldSize];
    char faceName[kNameFieldSize];
    WORD marker;               // 277
    BYTE zero[10];
    BYTE measuring[6];         // 'H', 'x', 'd', 'p', 'M', 'N'
    WORD tail[3];
};
static_assert(sizeof(AdditionalBlock) == 124, "the additional block is 124 bytes");

// EXTTEXTMETRIC, 26 words.
struct ExtTextMetric {
    SHORT size;
    SHORT pointSize;
    SHORT orientation;
    SHORT masterHeight;
    SHORT minScale;
    SHORT maxScale;
    SHORT masterUnits;
    SHORT capHeight;
    SHORT xHeight;
    SHORT lowerCaseAscent;
    SHORT lowerCaseDescent;
    SHORT slant;
    SHORT superScript;
    SHORT subScript;
    SHORT superScriptSize;
    SHORT subScriptSize;
    SHORT underlineOffset;
    SHORT underlineWidth;
    SHORT doubleUpperUnderlineOffset;
    SHORT doubleLowerUnderlineOffset;
    SHORT doubleUpperUnderlineWidth;
    SHORT doubleLowerUnderlineWidth;
    SHORT strikeOutOffset;
    SHORT strikeOutWidth;
    WORD kernPairs;
    WORD kernTracks;
};
static_assert(sizeof(ExtTextMetric) == 52, "EXTTEXTMETRIC is 52 bytes");

struct KernPair {
    BYTE first;
    BYTE second;
    SHORT amount;
};
static_assert(sizeof(KernPair) == 4, "a kerning pair is 4 bytes");

struct KernTrack {
    SHORT degree;
    SHORT minSize;
    SHORT minAmount;
    SHORT maxSize;
    SHORT maxAmount;
};
static_assert(sizeof(KernTrack) == 10, "a kerning track is 10 bytes");

// The fixed part of an outline character record; Z left and Z right zone
// bytes and the 2-byte outline size follow it.
struct OutlineCharHead {
    WORD flags;
    SHORT xMin;
    SHORT yMin;
    SHORT xMax;
    SHORT yMax;
};
static_assert(sizeof(OutlineCharHead) == 10, "an outline character starts with 10 bytes");

#pragma pack(pop)

// Versions, types and places.
enum : WORD {
    kXfrVersion = 0x1A02,
    kFntVersion2 = 0x0200,
    kOtlVersionLow = 4,
    kOtlVersionHigh = 5,
    kOtlTypeA = 0x0200,
    kOtlTypeB = 0x0300,
    kAdditionalMarker = 277
};

enum : DWORD {
    kOffsetTablePlace = 117,
    kCodeCount = 256,
    kOffsetTableSize = kCodeCount * 4,
    kPfmExtensionPlace = kOffsetTablePlace + kOffsetTableSize,   // 1141
    kXfrAdditionalPlace = kPfmExtensionPlace + sizeof(PfmExtension),  // 1171
    kXfrFacePlace = kXfrAdditionalPlace + kNameFieldSize,        // 1221
    kXfrEtmPlace = kXfrAdditionalPlace + sizeof(AdditionalBlock), // 1295
    kXfrFirstCharPlace = kXfrEtmPlace + sizeof(ExtTextMetric),    // 1347
    kOtlNoCharacter = 0xFFFFFFFFu
};

// The pitch bit of dfPitchAndFamily (set: variable pitch) and the zone count
// of an outline font.
enum : BYTE { kVariablePitch = 0x01, kZoneCountMask = 0x0F };

// The bytes of one glyph row: leftmost pixel in the top bit.
inline int RowBytes(int width)
{
    return (width + 7) / 8;
}
