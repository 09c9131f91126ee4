// The colour-matching rule of the program and the fitting of one palette's
// colours into another of a different size.
#include <cstdlib>
#include <cstring>

#include "palette_internal.h"
#include "vm_lock.h"

// Grey matching: the colour's luminance against the grey entries' level.
static int NearestGreyIn(const PaletteBlock* block, COLORREF colour)
{
    const int target = GreyLevel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < block->count; i++) {
        const PaletteEntryHls& e = block->entries[i];
        if (!IsGreyColour(EntryColour(e)))
            continue;
        const int distance = std::abs(target - e.red);
        // A target of 100 against grey entries 0, 128 and 255 gives distances 100, 28 and 155, so
        // the entry at 128 wins. On a tie the lower index stays, because only a smaller distance
        // replaces the best.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

static int HueDistance(const Hls& colour, const PaletteEntryHls& e)
{
    // An entry without saturation has no meaningful hue, so a coloured input is charged a flat 200
    // instead of an angle.
    if (e.saturation == 0)
        return colour.saturation == 0 ? 0 : 200;
    int distance = std::abs(colour.hue - e.hue);
    // Hue runs round a circle of 3600 steps and the shorter way counts: 3500 against 100 differs
    // by 3400, which becomes 200.
    if (distance > 1800)
        distance = 3600 - distance;
    return distance;
}

static int NearestColourIn(const PaletteBlock* block, COLORREF colour)
{
    const COLORREF rgb = colour & 0x00FFFFFF;
    const Hls hls = RgbToHls(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < block->count; i++) {
        const PaletteEntryHls& e = block->entries[i];
        if (EntryColour(e) == rgb)
            return i;
        const int distance = HueDistance(hls, e) + std::abs(hls.lightness - e.lightness) +
                             std::abs(hls.saturation - e.saturation);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int NearestIndexIn(const PaletteBlock* block, COLORREF colour)
{
    int kind = block->kind;
    // The block is const, so the kind is worked out for this call and not stored.
    if (kind == PALETTE_UNDETERMINED)
        kind = DetermineKind(block);
    // A grey input is matched against grey entries only, even in a colour palette.
    if (IsGreyColour(colour) || kind == PALETTE_GREY)
        return NearestGreyIn(block, colour);
    return NearestColourIn(block, colour);
}

int NearestPaletteIndex(HANDLE palette, COLORREF colour)
{
    // Settles the stored kind first, as every kind query does.
    if (PaletteKind(palette) == PALETTE_UNDETERMINED)
        return 0;
    VmLockGuard lock(palette);
    if (!lock)
        return 0;
    return NearestIndexIn(lock.As<PaletteBlock>(), colour);
}

COLORREF NearestPaletteColour(HANDLE palette, COLORREF colour)
{
    return GetPaletteEntry(palette, NearestPaletteIndex(palette, colour));
}

// True when the colour is exactly one of the block's colours (its nearest
// entry is that colour).
static bool IsOneOf(const PaletteBlock* block, COLORREF colour)
{
    if (block->count == 0)
        return false;
    return EntryColour(block->entries[NearestIndexIn(block, colour)]) == colour;
}

void MergeColours(PaletteBlock* dest, const PaletteBlock* source)
{
    if (dest->count == 0)
        return;
    // The fallback scan leaves out entry 0, though that entry can still be replaced as a nearest
    // match.
    int searchStart = 1;
    for (int i = 0; i < source->count; i++) {
        const COLORREF wanted = EntryColour(source->entries[i]);
        const int nearest = NearestIndexIn(dest, wanted);
        const COLORREF present = EntryColour(dest->entries[nearest]);
        if (present == wanted)
            continue;
        if (!IsOneOf(source, present)) {
            StoreEntry(dest, nearest, wanted);
            continue;
        }
        // The nearest entry already carries a source colour: take the first
        // free entry from the search start, up to the last entry.
        for (int j = searchStart; j < dest->count; j++) {
            if (!IsOneOf(source, EntryColour(dest->entries[j]))) {
                StoreEntry(dest, j, wanted);
                // Entries the scan has passed hold source colours, and no later store overwrites
                // one of those, so the next scan can start here. When a scan finds no free entry,
                // the wanted colour is left out.
                searchStart = j;
                break;
            }
        }
    }
}

void SpreadGreys(PaletteBlock* dest, const PaletteBlock* source)
{
    const int destCount = dest->count;
    if (destCount == 0)
        return;
    int levels[256] = {};
    int whites = 0;
    for (int i = 0; i < source->count; i++) {
        const int level = source->entries[i].red;
        if (level == 255)
            whites++;
        levels[level]++;
    }
    int sourceCount = source->count;
    if (whites > 1) {
        levels[255] = 1;
        sourceCount -= whites - 1;
    }
    // Afterwards levels[v] is the number of source entries at level v or darker.
    for (int v = 1; v < 256; v++)
        levels[v] += levels[v - 1];
    int g = 1;
    for (int v = 1; v <= 254; v++) {
        if (levels[v] == levels[v - 1])
            continue;
        // Entry g takes the first level whose running count reaches its threshold. With greys 0,
        // 36, 73, 109, 146, 182, 219, 255 and four entries, threshold 4 picks 109, 6 picks 182 and
        // 8 is not reached; the ends then make it 0, 109, 182, 255. The index g stays inside dest
        // only because the source has more entries.
        if (levels[v] >= (g + 1) * sourceCount / destCount) {
            StoreEntry(dest, g, RGB(v, v, v));
            g++;
        }
    }
    StoreEntry(dest, 0, RGB(0, 0, 0));
    StoreEntry(dest, destCount - 1, RGB(255, 255, 255));
}

// The caller owns the returned handle, which is a new palette or 0. Equal counts give the source's
// colours; a smaller source is merged into a copy of the target, a larger grey one is spread over
// that copy, and a larger one of another kind leaves the copy as the target was.
HANDLE FitPalette(HANDLE target, HANDLE source)
{
    if (!target || !source)
        return CopyPalette(target ? target : source);
    const int targetCount = PaletteCount(target);
    const int sourceCount = PaletteCount(source);
    if (targetCount == sourceCount)
        return CopyPalette(source);
    const bool sourceGrey = PaletteKind(source) == PALETTE_GREY;
    HANDLE copy = CopyPalette(target);
    if (!copy)
        return 0;
    VmLockGuard to(copy);
    VmLockGuard from(source);
    if (!to || !from)
        return copy;
    if (sourceCount < targetCount) {
        MergeColours(to.As<PaletteBlock>(), from.As<PaletteBlock>());
        to.MarkChanged();
    } else if (sourceGrey) {
        SpreadGreys(to.As<PaletteBlock>(), from.As<PaletteBlock>());
        to.MarkChanged();
    }
    return copy;
}
