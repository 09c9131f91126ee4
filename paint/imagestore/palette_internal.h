// Operations on a locked PaletteBlock, shared by the palette files of the
// image store.
#pragma once

#include "imagestore.h"

inline DWORD PaletteBlockBytes(int count) { return 4 + 10 * (DWORD)count; }
inline COLORREF EntryColour(const PaletteEntryHls& e) { return RGB(e.red, e.green, e.blue); }
inline bool IsGreyColour(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

// The kind the entries make (grey, colour, black and white), without storing it.
int DetermineKind(const PaletteBlock* block);
// Stores red, green, blue and their hue, lightness, saturation, and forgets
// the kind when the entry breaks it.
void StoreEntry(PaletteBlock* block, int index, COLORREF colour);
// The best-matching entry; 0 when none competes.
int NearestIndexIn(const PaletteBlock* block, COLORREF colour);
// Merges the source's colours into dest (dest has more entries).
void MergeColours(PaletteBlock* dest, const PaletteBlock* source);
// Spreads a grey source's levels over dest (dest has fewer entries).
void SpreadGreys(PaletteBlock* dest, const PaletteBlock* source);
