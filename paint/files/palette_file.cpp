// Reading and writing palette files. Every read is bounded by the sizes a
// section may have (48 or 256 pattern colours, the image's colour count),
// so a hostile file can only be refused, never read past a buffer.
#include "palette_file.h"

#include "colour_model.h"
#include "effects.h"
#include "file_messages.h"
#include "globals.h"
#include "imagestore.h"
#include "picture_files.h"
#include "tile.h"
#include "views.h"
#include "vnxlib.h"

#include <cstring>

namespace {

const BYTE kSignature[4] = {0x0B, 0x00, 0x4B, 0x44};
enum { kEntrySize = 8, kFirstEntry = 6, kSectionsWritten = 2, kMaxColours = 256 };

struct SectionEntry {
    WORD colours;
    WORD type;
    DWORD offset;
};

WORD Word(const BYTE* bytes) { return (WORD)(bytes[0] | bytes[1] << 8); }
DWORD Dword(const BYTE* bytes) { return Word(bytes) | (DWORD)Word(bytes + 2) << 16; }

void PutWord(BYTE* bytes, WORD value)
{
    bytes[0] = (BYTE)value;
    bytes[1] = (BYTE)(value >> 8);
}

void PutDword(BYTE* bytes, DWORD value)
{
    PutWord(bytes, (WORD)value);
    PutWord(bytes + 2, (WORD)(value >> 16));
}

// count bytes at offset; false on a short read or a seek that fails.
bool ReadAt(HFILE file, DWORD offset, BYTE* destination, UINT count)
{
    if (offset > 0x7FFFFFFFu || _llseek(file, (LONG)offset, 0) != (LONG)offset)
        return false;
    return _lread(file, destination, (WORD)count) == count;
}

bool HasImage() { return CurrentSlot().pixels != 0; }

// What a load is asked for and what it found.
struct PaletteLoad {
    HFILE file;
    bool wantPatterns, wantPalette;
    bool patternsLoaded, paletteLoaded;
};

bool LoadPatterns(PaletteLoad& load, const SectionEntry& entry)
{
    const int count = PaletteFilePatternCount();
    if (entry.colours != count)
        return true;  // another set's size: passed over
    BYTE colours[kMaxColours * 3];
    if (!ReadAt(load.file, entry.offset, colours, (UINT)count * 3))
        return false;
    for (int i = 0; i < count; ++i)
        WritePatternColour(count, i, RGB(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]));
    load.patternsLoaded = true;
    return true;
}

// The image takes the new palette, and the display shows it.
void GiveImageNewPalette(HANDLE palette)
{
    ImageSlot& slot = CurrentSlot();
    HDC dc = GetDC(Startup.mainWindow);
    ProgramDisplayPalette(dc, palette);
    ReleaseDC(Startup.mainWindow, dc);
    if (slot.palette)
        VmFree(slot.palette);
    slot.palette = palette;
    slot.flags |= IMAGE_MODIFIED;
    DropEffectTable();
    RefreshMenus();
}

bool LoadImagePalette(PaletteLoad& load, const SectionEntry& entry)
{
    const ImageSlot& slot = CurrentSlot();
    if (entry.colours != slot.colours || entry.colours > kMaxColours)
        return true;  // not this image's size: passed over
    BYTE colours[kMaxColours * 3];
    if (!ReadAt(load.file, entry.offset, colours, (UINT)entry.colours * 3))
        return false;
    HANDLE palette = NewPalette(entry.colours);
    if (!palette) {
        MemoryErrorBox();
        return true;  // the file is sound; the item stays not loaded
    }
    for (int i = 0; i < entry.colours; ++i)
        SetPaletteEntry(palette, i, RGB(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]));
    GiveImageNewPalette(palette);
    load.paletteLoaded = true;
    return true;
}

// Reads the signature, the entries and the wanted sections. The message of
// a refused file is shown here; true when every entry was read.
bool ReadPaletteFile(PaletteLoad& load, LPCSTR name)
{
    BYTE header[6];
    if (!ReadAt(load.file, 0, header, 4) || std::memcmp(header, kSignature, 4) != 0) {
        NamedWarning(IDS_NOT_A_PALETTE_FILE, name);
        return false;
    }
    if (!ReadAt(load.file, 4, header + 4, 2)) {
        NamedWarning(IDS_PALETTE_READ_ERROR, name);
        return false;
    }
    const WORD entries = Word(header + 4);
    for (WORD i = 0; i < entries; ++i) {
        BYTE bytes[kEntrySize];
        bool ok = ReadAt(load.file, kFirstEntry + (DWORD)kEntrySize * i, bytes, kEntrySize);
        const SectionEntry entry = {Word(bytes), Word(bytes + 2), Dword(bytes + 4)};
        if (ok && entry.type == kPaletteSectionPatterns && load.wantPatterns)
            ok = LoadPatterns(load, entry);
        else if (ok && entry.type == kPaletteSectionImage && load.wantPalette)
            ok = LoadImagePalette(load, entry);
        if (!ok) {
            NamedWarning(IDS_PALETTE_READ_ERROR, name);
            return false;
        }
    }
    return true;
}

// Once a palette file was opened: the tile is made anew, and the pattern
// box, the driver's cached context and the view follow the colours,
// whatever was loaded.
void ShowLoadedColours()
{
    DiscardTile();
    HWND box = Startup.paletteWindow;
    if (box) {
        PostMessage(box, PATBOX_FREEBRUSHES, 0, 0);
        PostMessage(box, PATBOX_PALETTECHANGED, 0, 0);
        PostMessage(box, PATBOX_REBUILD, 1, 0);
    }
    DropDriverDC();
    HWND view = CurrentViewRecord().window;
    if (view)
        InvalidateRect(view, nullptr, FALSE);
}

// The file's bytes: header, two entries, pattern colours, image palette.
UINT BuildPaletteFile(BYTE* bytes)
{
    const ImageSlot& slot = CurrentSlot();
    const int patterns = PaletteFilePatternCount();
    const int paletteColours = slot.pixels && slot.palette ? PaletteCount(slot.palette) : 0;
    std::memcpy(bytes, kSignature, 4);
    PutWord(bytes + 4, kSectionsWritten);
    PutWord(bytes + 6, (WORD)patterns);
    PutWord(bytes + 8, kPaletteSectionPatterns);
    PutDword(bytes + 10, kPaletteFileHeaderSize);
    PutWord(bytes + 14, (WORD)paletteColours);
    PutWord(bytes + 16, kPaletteSectionImage);
    PutDword(bytes + 18, kPaletteFileHeaderSize + 3 * (DWORD)patterns);
    BYTE* out = bytes + kPaletteFileHeaderSize;
    for (int i = 0; i < patterns + paletteColours; ++i) {
        const COLORREF colour =
            i < patterns ? ReadPatternColour(patterns, i) : GetPaletteEntry(slot.palette, i - patterns);
        *out++ = GetRValue(colour);
        *out++ = GetGValue(colour);
        *out++ = GetBValue(colour);
    }
    return (UINT)(out - bytes);
}

// Writes the whole file under temporary; false after 1702 or 1704.
bool WritePaletteFile(LPCSTR name, LPCSTR temporary)
{
    OFSTRUCT ofs = {};
    HFILE file = OpenFile(temporary, &ofs, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) {
        NamedWarning(IDS_CANNOT_CREATE, name);
        return false;
    }
    BYTE bytes[kPaletteFileHeaderSize + 2 * 3 * kMaxColours];
    const UINT size = BuildPaletteFile(bytes);
    const bool written = _lwrite(file, (LPCSTR)bytes, (WORD)size) == size;
    const bool closed = _lclose(file) == 0;
    if (written && closed)
        return true;
    OpenFile(temporary, &ofs, OF_DELETE);
    NamedWarning(IDS_OUT_OF_DISK_FOR, name);
    return false;
}

}  // namespace

int PaletteFilePatternCount()
{
    return HasImage() && CurrentSlot().colours != 2 ? COLOUR_PATTERN_CELLS : GREY_PATTERN_CELLS;
}

BOOL LoadPaletteFile(LPCSTR fileName)
{
    if (!fileName || !CheckFileForUse(fileName, FALSE, FALSE))
        return FALSE;
    PaletteLoad load = {};
    load.wantPatterns = (ModeWordB & kPaletteFileLoadB) != 0;
    load.wantPalette = (ModeWordB & kPaletteFileLoadA) != 0 && HasImage();
    OFSTRUCT ofs = {};
    load.file = OpenFile(fileName, &ofs, OF_READ);
    if (load.file == HFILE_ERROR) {
        NamedWarning(IDS_FILE_NOT_FOUND, fileName);
        return FALSE;
    }
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    const bool read = ReadPaletteFile(load, fileName);
    if (read && ((load.wantPatterns && !load.patternsLoaded) || (load.wantPalette && !load.paletteLoaded)))
        NamedWarning(IDS_PALETTE_NOT_FOR_IMAGE, fileName);
    _lclose(load.file);
    SetCursor(previous);
    ShowLoadedColours();
    return read ? TRUE : FALSE;
}

BOOL SavePaletteFile(LPCSTR fileName)
{
    if (!fileName || !*fileName)
        return FALSE;
    VIRTRECALCDISKSPACE();
    if (!CheckFileForUse(fileName, TRUE, TRUE))
        return FALSE;
    char temporary[IMAGE_NAME_SIZE];
    if (!MakeTemporaryName(fileName, temporary, sizeof temporary)) {
        NamedWarning(IDS_CANNOT_CREATE, fileName);
        return FALSE;
    }
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
    bool ok = WritePaletteFile(fileName, temporary);
    if (ok)
        ok = ReplaceOriginal(fileName, temporary) != FALSE;
    SetCursor(previous);
    VIRTRECALCDISKSPACE();
    return ok ? TRUE : FALSE;
}
