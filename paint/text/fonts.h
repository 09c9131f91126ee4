// The paint program's current font (one at a time: a VNX bitmap font or a
// VNX outline font, each held in virtual-memory blocks), its loaders, and
// the Font menu with its four remembered fonts.
//
// The shell calls: FontMenuInit(menu) once the menu exists,
// RegisterSettingsLoaders(..., FontSlotFromSettings) before the settings
// are read, FontMenuCommand(window, id) for commands 401-411, and
// ReleaseFonts() at shutdown.
#pragma once

#include "font_records.h"
#include "windows.h"

enum { kFontKindNone = -1, kFontKindOutline = 116, kFontKindBitmap = 117, kFontZoneLimit = 15 };

struct BitmapFont {
    FontHeader header;                 // dfDefaultChar and dfBreakChar made absolute
    HANDLE glyphs[kCodeCount];         // per present character: CharHeader + body
    AdditionalBlock additional;
    ExtTextMetric etm;
    HANDLE kernPairs;                  // etm.kernPairs KernPair records, or 0
    HANDLE kernTracks;                 // etm.kernTracks KernTrack records, or 0
};

struct OutlineCharEntry {
    WORD flags;
    SHORT xMin, yMin, xMax, yMax;
    BYTE leftZones[kFontZoneLimit];
    BYTE rightZones[kFontZoneLimit];
    WORD outlineSize;
    HANDLE outline;                    // the outline data, or 0
    HANDLE cache;                      // the glyph cache of the renderer, or 0
};

struct OutlineFont {
    HANDLE header;                     // FontHeader
    HANDLE table;                      // dfLastChar - dfFirstChar + 1 OutlineCharEntry
    BOOL present;
};

extern BitmapFont CurrentBitmapFont;
extern OutlineFont CurrentOutlineFont;
extern int CurrentFontKind;                 // kFontKind*
extern char LastFontFile[DOS_MAX_PATH + 1]; // chosen with Select Font File

// 0 or the number of a message. The new font is read whole into blocks of
// its own; only then is the current font released and replaced, so a
// failed load leaves the previous font as it was.
int LoadBitmapFont(LPCSTR fileName);
int LoadOutlineFont(LPCSTR fileName);
// Frees every block of both kinds of font.
void ReleaseFonts();

void FontMenuInit(HMENU menu);
void FontMenuCommand(HWND window, WORD id);
// Puts a file into slot 1 (the others move down, the fourth is dropped).
void AddFontSlot(LPCSTR fileName, int kind, BOOL checked);
// The settings' Font1-Font4 coming back: the reader has put the name into
// its slot of Settings; the items show it (no check mark).
void FontSlotFromSettings(LPCSTR fileName, int kind);
// The text of menu item 1 for a file: "&1. " + base name + "(Bit)"/"(Otl)".
void FontSlotText(LPCSTR fileName, int kind, int slot, char* text, int size);
