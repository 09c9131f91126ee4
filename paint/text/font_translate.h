// The translations between VNX bitmap fonts (".XFR"), Windows font files
// (".FNT", version 2) and Windows font libraries (".FON"). Each returns 0
// on success or the number of one message (font_messages.h). Outputs are
// written under a fresh name beside the target and put in its place only
// when complete, so a failure leaves an existing target as it was; an
// output that is the input is refused (kSameInputOutput).
#pragma once

#include "types.h"

WORD TranslateXfrToFnt(LPCSTR input, LPCSTR output);
WORD TranslateFntToXfr(LPCSTR input, LPCSTR output);

// Packs the FNT files named by the list (one per line, each without its
// ".FNT") into the library `fonName` (".FON" added when it has no
// extension). The FNT files are deleted once the library is in place.
WORD BuildFonFile(LPCSTR listPath, LPCSTR fonName);

// Writes the fonts of a library as FNT files beside it, named from the
// first five characters of its module name and *number (three digits or
// more), which counts on across calls so that libraries of similar names
// in one batch never share a name; an FNT name that is taken is refused.
// Each written name is a line of the list file. On failure the FNT files
// written by this call are deleted again.
WORD ExtractFonFile(LPCSTR fonPath, LPCSTR listPath, UINT* number);

// The FON name completed as BuildFonFile completes it (size >= 145).
bool CompleteFonName(LPCSTR name, char* out, size_t size);
