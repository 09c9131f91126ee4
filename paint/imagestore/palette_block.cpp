// Palette objects: one virtual-memory block each, holding the kind, the
// entry count and the entries with their hue, lightness and saturation.
#include <cstring>

#include "palette_internal.h"
#include "vm_lock.h"

// Palettes are reached by handle and stay locked only while a call reads or writes them; calls
// that write mark the lock changed before it ends. Single entries are stored through StoreEntry,
// which keeps hue, lightness and saturation in step with the colour and resets the cached kind
// when the new entry may have altered it. PaletteKind then works the kind out again at the next
// query and stores it. The brush and LOGPALETTE functions build GDI data from the stored colours
// and leave the block as it was.
int DetermineKind(const PaletteBlock* block)
{
    // The count alone decides here: two entries of whatever colours, such as red and blue, give
    // PALETTE_BLACKWHITE.
    if (block->count == 2)
        return PALETTE_BLACKWHITE;
    for (int i = 0; i < block->count; i++) {
        if (!IsGreyColour(EntryColour(block->entries[i])))
            return PALETTE_COLOUR;
    }
    // An empty block also ends here, so it counts as grey.
    return PALETTE_GREY;
}

static bool EntryBreaksKind(int kind, bool grey)
{
    // A grey stored into a colour palette casts doubt on the kind, since it may have replaced the
    // last coloured entry. A black-and-white kind is dropped at each store and settled again from
    // the count.
    switch (kind) {
    case PALETTE_GREY:
        return !grey;
    case PALETTE_COLOUR:
        return grey;
    case PALETTE_BLACKWHITE:
        return true;
    default:
        return false;
    }
}

// The index is not checked here; callers must keep it from 0 to block->count - 1.
void StoreEntry(PaletteBlock* block, int index, COLORREF colour)
{
    PaletteEntryHls& entry = block->entries[index];
    entry.red = GetRValue(colour);
    entry.green = GetGValue(colour);
    entry.blue = GetBValue(colour);
    entry.zero = 0;
    const Hls hls = RgbToHls(entry.red, entry.green, entry.blue);
    entry.hue = (SHORT)hls.hue;
    entry.lightness = (WORD)hls.lightness;
    entry.saturation = (WORD)hls.saturation;
    if (EntryBreaksKind(block->kind, IsGreyColour(colour)))
        block->kind = PALETTE_UNDETERMINED;
}

HANDLE NewPalette(int count)
{
    if (count < 0 || count > MAX_PALETTE_ENTRIES)
        return 0;
    const DWORD bytes = PaletteBlockBytes(count);
    HANDLE palette = VmAlloc(0, bytes);
    if (!palette)
        return 0;
    VmLockGuard lock(palette);
    if (!lock) {
        VmFree(palette);
        return 0;
    }
    std::memset(lock.As<BYTE>(), 0, bytes);
    lock.As<PaletteBlock>()->kind = PALETTE_UNDETERMINED;
    lock.As<PaletteBlock>()->count = (WORD)count;
    lock.MarkChanged();
    return palette;
}

int PaletteCount(HANDLE palette)
{
    VmLockGuard lock(palette);
    return lock ? lock.As<PaletteBlock>()->count : 0;
}

int PaletteKind(HANDLE palette)
{
    VmLockGuard lock(palette);
    if (!lock)
        return PALETTE_UNDETERMINED;
    PaletteBlock* block = lock.As<PaletteBlock>();
    if (block->kind == PALETTE_UNDETERMINED) {
        block->kind = (WORD)DetermineKind(block);
        lock.MarkChanged();
    }
    return block->kind;
}

BOOL SetPaletteEntry(HANDLE palette, int index, COLORREF colour)
{
    VmLockGuard lock(palette);
    if (!lock || index < 0 || index >= lock.As<PaletteBlock>()->count)
        return FALSE;
    StoreEntry(lock.As<PaletteBlock>(), index, colour);
    lock.MarkChanged();
    return TRUE;
}

COLORREF GetPaletteEntry(HANDLE palette, int index)
{
    VmLockGuard lock(palette);
    // The 0 returned on failure is also the value of black, so the result alone does not tell the
    // two apart.
    if (!lock || index < 0 || index >= lock.As<PaletteBlock>()->count)
        return 0;
    return EntryColour(lock.As<PaletteBlock>()->entries[index]);
}

HANDLE CopyPalette(HANDLE palette)
{
    VmLockGuard source(palette);
    if (!source)
        return 0;
    const DWORD bytes = PaletteBlockBytes(source.As<PaletteBlock>()->count);
    HANDLE copy = VmAlloc(0, bytes);
    if (!copy)
        return 0;
    VmLockGuard dest(copy);
    if (!dest) {
        VmFree(copy);
        return 0;
    }
    std::memcpy(dest.As<BYTE>(), source.As<BYTE>(), bytes);
    dest.MarkChanged();
    return copy;
}

BOOL CopyPaletteInto(HANDLE destination, HANDLE source)
{
    VmLockGuard from(source);
    VmLockGuard to(destination);
    if (!from || !to)
        return FALSE;
    // The destination's block was sized for its own count.
    const int count = from.As<PaletteBlock>()->count;
    if (count > to.As<PaletteBlock>()->count)
        return FALSE;
    // The header is copied too, so the destination takes over the source's count: a 16-entry
    // palette given 4 entries then has 4, and a later 16-entry copy into it is refused.
    std::memcpy(to.As<BYTE>(), from.As<BYTE>(), PaletteBlockBytes(count));
    to.MarkChanged();
    return TRUE;
}

BOOL PalettesEqual(HANDLE a, HANDLE b)
{
    VmLockGuard first(a);
    VmLockGuard second(b);
    if (!first || !second)
        return FALSE;
    const PaletteBlock* pa = first.As<PaletteBlock>();
    const PaletteBlock* pb = second.As<PaletteBlock>();
    if (pa->count != pb->count)
        return FALSE;
    // An entry is 10 bytes, four for the colour and three 16-bit words. The cached kind stays out
    // of the comparison, so a palette not yet queried can equal one whose kind is settled.
    return std::memcmp(pa->entries, pb->entries, 10 * (size_t)pa->count) == 0;
}

BOOL HasMiddleGreys(HANDLE palette)
{
    VmLockGuard lock(palette);
    if (!lock)
        return FALSE;
    const PaletteBlock* block = lock.As<PaletteBlock>();
    if (block->count == 2)
        return FALSE;
    for (int i = 0; i < block->count; i++) {
        const PaletteEntryHls& e = block->entries[i];
        if (IsGreyColour(EntryColour(e)) && e.red != 0 && e.red != 255)
            return TRUE;
    }
    return FALSE;
}

HBRUSH PaletteBrush(HANDLE palette, int index)
{
    // A bad index yields colour 0 and so a black brush. The caller must delete the brush.
    return CreateSolidBrush(GetPaletteEntry(palette, index));
}

HBRUSH PaletteBrushIndirect(HANDLE palette, const LOGBRUSH* brush)
{
    if (!brush)
        return 0;
    if (brush->lbStyle == BS_INDEXED)
        return PaletteBrush(palette, LOWORD(brush->lbColor));
    return CreateBrushIndirect(brush);
}

HGLOBAL MakeLogPalette(HANDLE palette)
{
    const DWORD logPaletteBytes = 8 + 4 * MAX_PALETTE_ENTRIES;  // 1032, the LOGPALETTE of 256 entries
    VmLockGuard source(palette);
    if (!source)
        return 0;
    const PaletteBlock* block = source.As<PaletteBlock>();
    // The buffer below has a fixed size, so a larger count has to stop before the loop.
    if (block->count > MAX_PALETTE_ENTRIES)
        return 0;
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, logPaletteBytes);
    if (!handle)
        return 0;
    LOGPALETTE* logPalette = static_cast<LOGPALETTE*>(GlobalLock(handle));
    if (!logPalette) {
        GlobalFree(handle);
        return 0;
    }
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = block->count;
    for (int i = 0; i < block->count; i++) {
        PALETTEENTRY& entry = logPalette->palPalEntry[i];
        entry.peRed = block->entries[i].red;
        entry.peGreen = block->entries[i].green;
        entry.peBlue = block->entries[i].blue;
        entry.peFlags = 0;
    }
    GlobalUnlock(handle);
    return handle;
}
