// The palette the display shows: reading it, programming it on the three
// PaletteMode paths (the Windows 2 library on the VGA DAC, the driver's
// colour-table escape, the Windows 3 library on the system palette), the
// fixed display palette, and the hand-over when the program is (de)activated.
#include <cstring>

#include "palette_internal.h"
#include "globals.h"
#include "vm_lock.h"

// Reads the palette of a display or other device and programs a new one, remembering the result in
// DisplayPalette.currentCopy. While that copy exists and its size fits, display reads are answered
// from it, so ProgramDisplayPalette drops it before asking the device. Palettes of another size
// are first worked into the one shown, then ProgramSameSize picks the library or the escape by
// paletteMode. ReadDisplayPalette hands its caller a palette of its own, to be freed with VmFree.
DisplayPaletteState DisplayPalette = {};

static const int kExtensionReadPalette = 1;
static const int kExtensionRealizePalette = 2;

namespace {

// A display context of the caller's, or one of the main window taken here
// and released again.
class DisplayContext {
public:
    explicit DisplayContext(HDC given) : dc_(given)
    {
        if (!dc_) {
            dc_ = GetDC(Startup.mainWindow);
            // Set only when GetDC succeeded, so the destructor never releases the caller's context
            // or a null one.
            taken_ = dc_ != 0;
        }
    }
    ~DisplayContext()
    {
        if (taken_)
            ReleaseDC(Startup.mainWindow, dc_);
    }
    // A copy would release the same context a second time.
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;
    HDC Get() const { return dc_; }
    bool Taken() const { return taken_; }

private:
    HDC dc_;
    bool taken_ = false;
};

bool SupportsEscape(HDC dc, int escape)
{
    const SHORT query = (SHORT)escape;
    return Escape(dc, QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr) > 0;
}

COLORREF ReadColourTable(HDC dc, int index)
{
    const WORD in = (WORD)index;
    COLORREF colour = 0;
    Escape(dc, GETCOLORTABLE, sizeof in, reinterpret_cast<LPCSTR>(&in), &colour);
    // Drops the top byte and leaves red, green and blue, the value ProgramThroughEscape compares
    // with a palette entry.
    return colour & 0x00FFFFFF;
}

void WriteColourTable(HDC dc, int index, COLORREF colour)
{
    // WORD index then DWORD colour, unpadded, as the escape's 16-bit layout has it.
    BYTE in[6];
    const WORD word = (WORD)index;
    std::memcpy(in, &word, 2);
    std::memcpy(in + 2, &colour, 4);
    Escape(dc, SETCOLORTABLE, sizeof in, reinterpret_cast<LPCSTR>(in), nullptr);
}

// Colours of a device of bits x planes; 0 above 8 bits, where the device
// has no palette (and 1 << bits would not fit the 16-bit counts).
int PaletteColours(DWORD colours)
{
    return colours > MAX_PALETTE_ENTRIES ? 0 : (int)colours;
}

HANDLE BlackAndWhite()
{
    HANDLE palette = NewPalette(2);
    SetPaletteEntry(palette, 0, RGB(0, 0, 0));
    SetPaletteEntry(palette, 1, RGB(255, 255, 255));
    return palette;
}

// Extension function 1: the system palette as the palette manager holds it.
HANDLE ReadThroughLibrary(HDC dc, int count)
{
    HANDLE palette = NewPalette(count);
    // The log palette made from the new palette serves as the buffer that the library fills; its
    // entries are then copied back into the palette.
    HGLOBAL logHandle = MakeLogPalette(palette);
    LOGPALETTE* logPalette = logHandle ? static_cast<LOGPALETTE*>(GlobalLock(logHandle)) : nullptr;
    bool read = false;
    if (logPalette && CallExtension(dc, kExtensionReadPalette, logHandle, logPalette) != 0) {
        const PALETTEENTRY* entries = logPalette->palPalEntry;
        for (int i = 0; i < count; i++)
            SetPaletteEntry(palette, i, RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
        read = true;
    }
    if (logPalette)
        GlobalUnlock(logHandle);
    if (logHandle)
        GlobalFree(logHandle);
    // A palette that was not filled is freed and 0 returned, which sends ReadPaletteOf on to the
    // escape.
    if (!read && palette) {
        VmFree(palette);
        palette = 0;
    }
    return palette;
}

HANDLE ReadThroughEscape(HDC dc, int count)
{
    if (!SupportsEscape(dc, GETCOLORTABLE))
        return 0;
    HANDLE palette = NewPalette(count);
    for (int i = 0; palette && i < count; i++)
        SetPaletteEntry(palette, i, ReadColourTable(dc, i));
    return palette;
}

// The eight colours of a device that tells nothing about its palette.
const COLORREF kEightColours[8] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                   RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

HANDLE GuessedPalette(int count)
{
    HANDLE palette = NewPalette(count);
    // Only a count of 8 gets the listed colours; for other counts the palette stays as NewPalette
    // made it.
    if (palette && count == 8) {
        for (int i = 0; i < 8; i++)
            SetPaletteEntry(palette, i, kEightColours[i]);
    }
    return palette;
}

HANDLE ReadPaletteOf(HDC dc, bool display, int count)
{
    if (count == 2)
        return BlackAndWhite();
    // The caller frees what it receives, so it gets a copy and never currentCopy itself.
    if (display && DisplayPalette.currentCopy && PaletteCount(DisplayPalette.currentCopy) == count)
        return CopyPalette(DisplayPalette.currentCopy);
    HANDLE palette = 0;
    // With the Windows 2 library bit set, the display skips this route, but other devices may
    // still use it.
    const bool viaLibrary = !display || !(DisplayPalette.paletteMode & PALETTEMODE_WIN2_LIBRARY);
    if (Startup.winMajor >= 3 && viaLibrary)
        palette = ReadThroughLibrary(dc, count);
    if (!palette)
        palette = ReadThroughEscape(dc, count);
    if (!palette)
        palette = GuessedPalette(count);
    return palette;
}

// Programs F through the extension library of the mode (function 2).
void ProgramThroughLibrary(HDC dc, HANDLE fixed)
{
    HGLOBAL logHandle = MakeLogPalette(fixed);
    LOGPALETTE* logPalette = logHandle ? static_cast<LOGPALETTE*>(GlobalLock(logHandle)) : nullptr;
    // The handle may exist although the lock failed, so it is freed separately. currentCopy then
    // stays as it was.
    if (!logPalette) {
        if (logHandle)
            GlobalFree(logHandle);
        return;
    }
    const bool win2 = DisplayPalette.paletteMode & PALETTEMODE_WIN2_LIBRARY;
    if (win2)
        CallExtensionWin2(dc, kExtensionRealizePalette, logHandle, logPalette);
    else
        CallExtension(dc, kExtensionRealizePalette, logHandle, logPalette);
    GlobalUnlock(logHandle);
    GlobalFree(logHandle);
    // On the Windows 2 path the palette sent is taken as the one shown; otherwise the display is
    // read back, since the palette manager may place entries elsewhere. That read reaches the
    // device only because currentCopy is 0 at this point.
    DisplayPalette.currentCopy = win2 ? CopyPalette(fixed) : ReadDisplayPalette(dc);
}

// Writes every entry that differs through SETCOLORTABLE.
void ProgramThroughEscape(HDC dc, HANDLE fixed, int count)
{
    if (!SupportsEscape(dc, SETCOLORTABLE))
        return;
    for (int i = 0; i < count; i++) {
        const COLORREF wanted = GetPaletteEntry(fixed, i);
        if (ReadColourTable(dc, i) != wanted)
            WriteColourTable(dc, i, wanted);
    }
    DisplayPalette.currentCopy = CopyPalette(fixed);
}

// Makes the display show a palette of the display's own size.
void ProgramSameSize(HDC dc, HANDLE palette, int count)
{
    // FixDisplayPalette overwrites entries, so the work is done on a copy and the caller's palette
    // keeps its colours.
    HANDLE fixed = CopyPalette(palette);
    if (!fixed)
        return;
    const WORD mode = DisplayPalette.paletteMode;
    // The saved palette is programmed without the fixed colours, so that deactivation gives the
    // display back what was found at start-up.
    if ((mode & (PALETTEMODE_COLORTABLE | PALETTEMODE_WIN2_LIBRARY)) && palette != DisplayPalette.savedPalette)
        FixDisplayPalette(fixed);
    // The library bits are tested first and win when the colour-table bit is set too. With no bit
    // set nothing is programmed.
    if (mode & (PALETTEMODE_WIN2_LIBRARY | PALETTEMODE_WIN3_LIBRARY))
        ProgramThroughLibrary(dc, fixed);
    else if (mode & PALETTEMODE_COLORTABLE)
        ProgramThroughEscape(dc, fixed, count);
    VmFree(fixed);
}

void SetGrey(PaletteBlock* block, int index, int level)
{
    StoreEntry(block, index, RGB(level, level, level));
}

}  // namespace

HANDLE ReadDisplayPalette(HDC dc)
{
    DisplayContext context(dc);
    if (!context.Get())
        return 0;
    bool display;
    DWORD colours;
    if (context.Taken()) {
        display = true;
        colours = Startup.displayCaps.colours;
    } else {
        // DT_RASDISPLAY is 1 and DT_RASPRINTER is 2, so the low bit tells a display from a raster
        // printer.
        display = GetDeviceCaps(dc, TECHNOLOGY) & 1;
        const int bits = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);
        // Four planes of 1 bit give 16 colours; above 8 bits the 0 makes the function return no
        // palette.
        colours = bits > 8 ? 0 : (DWORD)1 << bits;
    }
    const int count = PaletteColours(colours);
    if (count == 0)
        return 0;
    return ReadPaletteOf(context.Get(), display, count);
}

BOOL DisplayIndexTable(HDC dc, HANDLE palette, BYTE* table)
{
    HANDLE shown = ReadDisplayPalette(dc);
    if (!shown)
        return FALSE;
    // Without a palette the count is 0 and the table becomes the identity. It must have room for
    // 256 bytes in either case.
    const int count = palette ? PaletteCount(palette) : 0;
    for (int i = 0; i < 256; ++i)
        table[i] = (BYTE)(i < count ? NearestPaletteIndex(shown, GetPaletteEntry(palette, i)) : i);
    VmFree(shown);
    return TRUE;
}

int ProgramDisplayPalette(HDC dc, HANDLE palette)
{
    if (!palette)
        return 0;
    DisplayContext context(dc);
    if (!context.Get())
        return 0;
    // The palette passed in must not be currentCopy, which is freed here before the palette is
    // used.
    if (DisplayPalette.currentCopy)
        VmFree(DisplayPalette.currentCopy);
    DisplayPalette.currentCopy = 0;
    HANDLE shown = ReadDisplayPalette(context.Get());
    const int displayCount = PaletteCount(shown);
    const int paletteCount = PaletteCount(palette);
    if (!shown || displayCount == 0) {
        if (shown)
            VmFree(shown);
        return 0;
    }
    if (displayCount == paletteCount) {
        ProgramSameSize(context.Get(), palette, displayCount);
    } else {
        // A smaller palette is merged into the display's, and a larger grey one is spread over it.
        // A larger colour palette changes nothing, so the display's own colours are programmed
        // again.
        const bool grey = PaletteKind(palette) == PALETTE_GREY;
        {
            // The inner scope releases both locks before ProgramSameSize copies the changed block.
            VmLockGuard to(shown);
            VmLockGuard from(palette);
            if (to && from) {
                if (paletteCount < displayCount)
                    MergeColours(to.As<PaletteBlock>(), from.As<PaletteBlock>());
                else if (grey)
                    SpreadGreys(to.As<PaletteBlock>(), from.As<PaletteBlock>());
                to.MarkChanged();
            }
        }
        ProgramSameSize(context.Get(), shown, displayCount);
    }
    VmFree(shown);
    return displayCount;
}

void FixDisplayPalette(HANDLE palette)
{
    const HANDLE saved = DisplayPalette.savedPalette;
    if (!saved || !palette)
        return;
    // Kind and count are taken before CopyPaletteInto overwrites the palette with the saved one.
    const bool grey = PaletteKind(palette) == PALETTE_GREY;
    const int count = PaletteCount(palette);
    // Below 256 entries there is no room for the fixed ranges: a colour palette takes the saved
    // colours, a grey one stays untouched.
    if (count != MAX_PALETTE_ENTRIES) {
        if (!grey)
            CopyPaletteInto(palette, saved);
        return;
    }
    if (!CopyPaletteInto(palette, saved))
        return;
    VmLockGuard lock(palette);
    if (!lock)
        return;
    PaletteBlock* block = lock.As<PaletteBlock>();
    // Checked again because the copy may have brought the saved palette's count with it, and the
    // loops below write up to index 246.
    if (block->count != MAX_PALETTE_ENTRIES)
        return;
    if (grey) {
        // Fills indexes 52 to 113 with greys from 7 to 251 in steps of 4; the rest keep the saved
        // colours.
        for (int i = 1; i <= 62; i++)
            SetGrey(block, 51 + i, 4 * i + 3);
    } else {
        // A 6 x 6 x 6 cube with red running fastest, at indexes 11 to 226. For i = 100 the steps
        // are 4, 4 and 2, so index 111 becomes (204, 204, 102).
        for (int i = 0; i < 216; i++)
            StoreEntry(block, 11 + i, RGB((i % 6) * 255 / 5, (i / 6 % 6) * 255 / 5, (i / 36 % 6) * 255 / 5));
        // Twenty greys from 12 to 242 follow at indexes 227 to 246, leaving 0-10 and 247-255 with
        // the saved colours.
        for (int j = 0; j < 20; j++)
            SetGrey(block, 227 + j, 255 * (j + 1) / 21);
    }
    lock.MarkChanged();
}

HANDLE CreateDefaultMonoPalette()
{
    DisplayPalette.defaultMono = BlackAndWhite();
    // The handle still belongs to DisplayPalette and is freed by FreeDisplayPalettes, not by the
    // caller.
    return DisplayPalette.defaultMono;
}

void HandOverDisplayPalette(BOOL active)
{
    if (!DisplayPalette.savedPalette)
        return;
    if (active) {
        ProgramDisplayPalette(0, CurrentSlot().palette);
        return;
    }
    // The copy of the image's palette stays the one in force while inactive.
    const HANDLE kept = DisplayPalette.currentCopy;
    // Cleared so that ProgramDisplayPalette does not free the kept copy. The copy it makes of the
    // saved palette is freed afterwards and the kept one put back.
    DisplayPalette.currentCopy = 0;
    ProgramDisplayPalette(0, DisplayPalette.savedPalette);
    if (DisplayPalette.currentCopy)
        VmFree(DisplayPalette.currentCopy);
    DisplayPalette.currentCopy = kept;
}

void FreeDisplayPalettes()
{
    // Addresses of the handles are listed so that the loop can zero the state itself, which makes
    // a second call harmless.
    HANDLE* palettes[] = {&DisplayPalette.savedPalette, &DisplayPalette.currentCopy, &DisplayPalette.defaultMono};
    for (HANDLE* palette : palettes) {
        if (*palette)
            VmFree(*palette);
        *palette = 0;
    }
}
