// Logical palettes and the system palette of the display: realisation
// (foreground and background), the static colours, the hardware palette
// programmed through the display driver's SETPALETTE.
#include "dc_internal.h"

#include <algorithm>
#include <array>
#include <climits>

namespace gdi {

namespace {

constexpr int kStaticHalf = 10;  // static colours at each end of the system palette

// The one system palette shared by the DCs. Its size stays 0 until a display with a palette has
// been seen, so code that divides by the size or indexes from the end needs that first.
struct SystemPalette {
    std::array<PALETTEENTRY, 256> entries{};
    std::array<PALETTEENTRY, 256> previous{};  // before the last realisation (UpdateColors)
    std::array<bool, 256> used{};              // taken by a realised palette
    int size = 0;
    UINT use = SYSPAL_STATIC;
    bool loaded = false;
};

SystemPalette& System()
{
    static SystemPalette palette;
    return palette;
}

// With SYSPAL_STATIC and 256 entries, indexes 0-9 and 246-255 are static, leaving 236 to hand out.
// In the other mode just the first and last are kept, leaving 254.
bool IsStatic(const SystemPalette& sys, int index)
{
    int half = sys.use == SYSPAL_STATIC ? kStaticHalf : 1;
    return index < half || index >= sys.size - half;
}

// Reads the hardware palette (the driver's view is the truth: escapes may
// program it behind GDI's back); the static colours where it has none.
void LoadSystemPalette(SystemPalette& sys)
{
    std::shared_ptr<Device> display = DisplayDevice();
    if (!display || !display->hasPalette())
        return;
    sys.size = std::min<int>(display->info.dpPalColors, 256);
    // The default colours are laid down once. With 256 entries, defaults 0-9 go to 0-9 and
    // defaults 10-19 go to 246-255.
    if (!sys.loaded) {
        const PALETTEENTRY* defaults = DefaultPaletteEntries();
        for (int i = 0; i < kStaticHalf; ++i) {
            sys.entries[i] = defaults[i];
            sys.entries[sys.size - kStaticHalf + i] = defaults[kStaticHalf + i];
        }
        sys.loaded = true;
    }
    // Read on each load and after the defaults, so the driver's colours win. A driver without
    // GetPalette leaves GDI's own copy in force.
    if (display->entries.GetPalette)
        display->entries.GetPalette(0, sys.size, sys.entries.data());
}

// Use this rather than System() when the colours matter, as it refreshes them from the driver. Use
// System() for state the driver does not hold.
SystemPalette& LoadedSystem()
{
    SystemPalette& sys = System();
    LoadSystemPalette(sys);
    return sys;
}

// Squared distance in RGB space, enough for comparing. The largest value is 3 * 255 * 255 =
// 195075, which fits in a long.
long Distance(const PALETTEENTRY& e, COLORREF c)
{
    long dr = e.peRed - GetRValue(c), dg = e.peGreen - GetGValue(c), db = e.peBlue - GetBValue(c);
    return dr * dr + dg * dg + db * db;
}

// Nearest entry, the lowest index winning ties.
int Nearest(const PALETTEENTRY* entries, int count, COLORREF color)
{
    int best = 0;
    long bestDistance = LONG_MAX;
    for (int i = 0; i < count; ++i) {
        long d = Distance(entries[i], color);
        // The strict comparison keeps the earlier entry on a tie. An exact match ends the search,
        // since nothing can be closer.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

bool SameColor(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

COLORREF EntryRgb(const PALETTEENTRY& e)
{
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// A system index already showing the colour and free to share.
int ExactShared(const SystemPalette& sys, const PALETTEENTRY& e)
{
    for (int i = 0; i < sys.size; ++i)
        if ((IsStatic(sys, i) || sys.used[i]) && SameColor(sys.entries[i], e))
            return i;
    return -1;
}

// Returns the lowest slot that is neither static nor used, or -1 when the palette is full.
// Starting from the bottom makes the order of logical entries decide which ones get a slot.
int FreeSlot(const SystemPalette& sys)
{
    for (int i = 0; i < sys.size; ++i)
        if (!IsStatic(sys, i) && !sys.used[i])
            return i;
    return -1;
}

// The system index for one logical entry, taking a free slot when needed.
int MapEntry(SystemPalette& sys, const PALETTEENTRY& e)
{
    // An explicit entry holds a system index in its red and green bytes, low byte first. Red 4 and
    // green 1 give 260, which wraps to 4 in a palette of 256.
    if (e.peFlags & PC_EXPLICIT)
        return (e.peRed | (e.peGreen << 8)) % sys.size;
    // Entries marked reserved or no-collapse are not merged with an equal colour and ask for a
    // slot of their own.
    bool shareable = !(e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE));
    if (shareable) {
        int shared = ExactShared(sys, e);
        if (shared >= 0)
            return shared;
    }
    int slot = FreeSlot(sys);
    if (slot < 0)
        return Nearest(sys.entries.data(), sys.size, EntryRgb(e));
    sys.entries[slot] = {e.peRed, e.peGreen, e.peBlue, 0};
    sys.used[slot] = true;
    return slot;
}

// Sends the changed runs of the system palette to the hardware.
void ProgramHardware(const SystemPalette& sys, const std::array<PALETTEENTRY, 256>& before)
{
    std::shared_ptr<Device> display = DisplayDevice();
    if (!display || !display->entries.SetPalette)
        return;
    int i = 0;
    while (i < sys.size) {
        if (SameColor(sys.entries[i], before[i]) && sys.entries[i].peFlags == before[i].peFlags) {
            ++i;
            continue;
        }
        int start = i;
        while (i < sys.size && !(SameColor(sys.entries[i], before[i]) && sys.entries[i].peFlags == before[i].peFlags))
            ++i;
        display->entries.SetPalette(start, i - start, &sys.entries[start]);
    }
}

bool IsPaletteDevice(const DeviceContext& dc)
{
    return dc.device->hasPalette();
}

}  // namespace

// Returns 0 when no palette display has been loaded, so the result alone does not tell failure
// from index 0.
BYTE NearestSystemIndex(COLORREF color)
{
    SystemPalette& sys = LoadedSystem();
    if (sys.size == 0)
        return 0;
    return static_cast<BYTE>(Nearest(sys.entries.data(), sys.size, color));
}

// Turns an index of the DC's palette into a device index. A false result leaves *deviceIndex
// untouched, and DcLogicalColor then falls back to an RGB colour.
bool PaletteIndexToDevice(DeviceContext& dc, UINT index, BYTE* deviceIndex)
{
    PaletteObject* palette = LookupPalette(dc.s.palette);
    if (!palette || index >= palette->entries.size() || !IsPaletteDevice(dc))
        return false;
    SystemPalette& sys = LoadedSystem();
    // The mapping of the last realisation comes first. Without one, the stock palette is placed by
    // position: with 256 system entries, index 3 stays 3 and index 10 becomes 256 - 20 + 10 = 246.
    // Other palettes are matched by colour.
    if (index < palette->mapping.size()) {
        *deviceIndex = palette->mapping[index];
    } else if (palette->stock) {
        // The default palette is the static colours at both ends.
        *deviceIndex = static_cast<BYTE>(index < kStaticHalf ? index : sys.size - 2 * kStaticHalf + index);
    } else {
        *deviceIndex = static_cast<BYTE>(Nearest(sys.entries.data(), sys.size, EntryRgb(palette->entries[index])));
    }
    return true;
}

}  // namespace gdi

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* lpLogPalette)
{
    // An empty palette is refused, and ResizePalette refuses size 0 too. DcLogicalColor relies on
    // this when it falls back to entry 0.
    if (!lpLogPalette || lpLogPalette->palVersion != 0x300 || lpLogPalette->palNumEntries == 0)
        return 0;
    auto palette = std::make_unique<PaletteObject>();
    palette->entries.assign(lpLogPalette->palPalEntry, lpLogPalette->palPalEntry + lpLogPalette->palNumEntries);
    return AddObject(std::move(palette));
}

// The counterpart of SelectObject for palettes. It only records the choice and whether the palette
// is a background one; system colours change when RealizePalette is called.
HPALETTE SelectPalette(HDC hdc, HPALETTE hPalette, BOOL bForceBackground)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !LookupPalette(hPalette))
        return 0;
    HPALETTE old = dc->s.palette;
    // Retain before release: reselecting a palette that is current and marked for deletion would
    // otherwise drop its count to zero and free it.
    RetainObject(hPalette);
    dc->s.palette = hPalette;
    ReleaseObject(old);
    dc->paletteBackground = bForceBackground != FALSE;
    dc->invalidateRealised();
    return old;
}

// Gives each logical entry a system index, stores the result in the palette and programs the
// hardware. Returns how many entries got a different index from last time. The stock palette is
// not realised and gives 0.
UINT RealizePalette(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    PaletteObject* palette = dc ? LookupPalette(dc->s.palette) : nullptr;
    if (!palette || !IsPaletteDevice(*dc) || palette->stock)
        return 0;
    SystemPalette& sys = LoadedSystem();
    // This snapshot serves twice: ProgramHardware sends the differences from it, and UpdateColors
    // later uses it to learn what the pixels used to show.
    std::array<PALETTEENTRY, 256> before = sys.entries;
    if (!dc->paletteBackground)
        sys.used.fill(false);  // the foreground palette may take every free slot
    std::vector<BYTE> mapping(palette->entries.size());
    UINT changed = 0;
    for (size_t i = 0; i < palette->entries.size(); ++i) {
        mapping[i] = static_cast<BYTE>(MapEntry(sys, palette->entries[i]));
        // An entry beyond the old mapping counts as changed. A first realisation of 16 entries
        // returns 16; a repeat that yields the same indexes returns 0. The old mapping must
        // therefore stay in place until the loop ends.
        if (i >= palette->mapping.size() || palette->mapping[i] != mapping[i])
            ++changed;
    }
    palette->mapping = std::move(mapping);
    sys.previous = before;
    ProgramHardware(sys, before);
    // Realised pens and brushes may contain device indexes from the old mapping.
    dc->invalidateRealised();
    return changed;
}

UINT GetPaletteEntries(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, PALETTEENTRY* lpPaletteEntries)
{
    PaletteObject* palette = LookupPalette(hPalette);
    if (!palette)
        return 0;
    // A null buffer asks for the entry count, whatever the start index and number are.
    if (!lpPaletteEntries)
        return static_cast<UINT>(palette->entries.size());
    if (wStartIndex >= palette->entries.size())
        return 0;
    // Clamped to what is left after the start: for 16 entries, start 10 and a request for 20, n is
    // 6. The start test above keeps the subtraction from wrapping.
    UINT n = std::min<UINT>(wNumEntries, static_cast<UINT>(palette->entries.size()) - wStartIndex);
    std::copy_n(palette->entries.begin() + wStartIndex, n, lpPaletteEntries);
    return n;
}

// Changes the logical colours alone. The mapping and the system palette stay as they are until the
// palette is realised again.
UINT SetPaletteEntries(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, const PALETTEENTRY* lpPaletteEntries)
{
    PaletteObject* palette = LookupPalette(hPalette);
    if (!palette || !lpPaletteEntries || palette->stock || wStartIndex >= palette->entries.size())
        return 0;
    UINT n = std::min<UINT>(wNumEntries, static_cast<UINT>(palette->entries.size()) - wStartIndex);
    std::copy_n(lpPaletteEntries, n, palette->entries.begin() + wStartIndex);
    return n;
}

// Changes system colours in place without remapping, so pixels already drawn with those indexes
// change colour with no redraw.
void AnimatePalette(HPALETTE hPalette, UINT wStartIndex, UINT wNumEntries, const PALETTEENTRY* lpPaletteColors)
{
    PaletteObject* palette = LookupPalette(hPalette);
    if (!palette || !lpPaletteColors || palette->stock)
        return;
    SystemPalette& sys = LoadedSystem();
    std::array<PALETTEENTRY, 256> before = sys.entries;
    for (UINT k = 0; k < wNumEntries && wStartIndex + k < palette->entries.size(); ++k) {
        PALETTEENTRY& entry = palette->entries[wStartIndex + k];
        // Only entries realised as reserved own their slot and may change it.
        if (!(entry.peFlags & PC_RESERVED))
            continue;
        // The entry keeps its own flags and not those passed in, so it stays reserved for the next
        // animation step.
        entry = {lpPaletteColors[k].peRed, lpPaletteColors[k].peGreen, lpPaletteColors[k].peBlue, entry.peFlags};
        // An entry that has no mapping yet changes in the logical palette only.
        if (wStartIndex + k < palette->mapping.size())
            sys.entries[palette->mapping[wStartIndex + k]] = {entry.peRed, entry.peGreen, entry.peBlue, 0};
    }
    ProgramHardware(sys, before);
}

BOOL ResizePalette(HPALETTE hPalette, UINT nNumEntries)
{
    PaletteObject* palette = LookupPalette(hPalette);
    if (!palette || palette->stock || nNumEntries == 0 || nNumEntries > 0xFFFF)
        return FALSE;
    // Added entries are black with no flags; shrinking drops entries from the end. The mapping is
    // cleared because it no longer matches the entry count.
    palette->entries.resize(nNumEntries, PALETTEENTRY{0, 0, 0, 0});
    palette->mapping.clear();
    return TRUE;
}

// Returns an index into the logical palette, not a system index. The mask removes the tag byte, so
// a PALETTERGB colour is matched by its RGB part.
UINT GetNearestPaletteIndex(HPALETTE hPalette, COLORREF crColor)
{
    PaletteObject* palette = LookupPalette(hPalette);
    if (!palette || palette->entries.empty())
        return 0;
    return static_cast<UINT>(Nearest(palette->entries.data(), static_cast<int>(palette->entries.size()),
                                     crColor & 0x00FFFFFFUL));
}

UINT GetSystemPaletteEntries(HDC hdc, UINT wStartIndex, UINT wNumEntries, PALETTEENTRY* lpPaletteEntries)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !IsPaletteDevice(*dc))
        return 0;
    SystemPalette& sys = LoadedSystem();
    if (!lpPaletteEntries)
        return static_cast<UINT>(sys.size);
    if (wStartIndex >= static_cast<UINT>(sys.size))
        return 0;
    UINT n = std::min<UINT>(wNumEntries, static_cast<UINT>(sys.size) - wStartIndex);
    std::copy_n(sys.entries.begin() + wStartIndex, n, lpPaletteEntries);
    return n;
}

UINT GetSystemPaletteUse(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    // Reads the mode without loading the hardware colours, as the driver has no part in it. A
    // result of 0 means the DC has no palette.
    return dc && IsPaletteDevice(*dc) ? System().use : 0;
}

UINT SetSystemPaletteUse(HDC hdc, UINT wUsage)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !IsPaletteDevice(*dc) || (wUsage != SYSPAL_STATIC && wUsage != SYSPAL_NOSTATIC))
        return 0;
    SystemPalette& sys = LoadedSystem();
    UINT old = sys.use;
    // Switching to SYSPAL_NOSTATIC sends nothing to the hardware. It just lets the next
    // realisation hand out the former static slots, all but the first and last.
    sys.use = wUsage;
    if (wUsage == SYSPAL_STATIC) {
        // The static colours come back at both ends.
        std::array<PALETTEENTRY, 256> before = sys.entries;
        const PALETTEENTRY* defaults = DefaultPaletteEntries();
        for (int i = 0; i < kStaticHalf; ++i) {
            sys.entries[i] = defaults[i];
            sys.entries[sys.size - kStaticHalf + i] = defaults[kStaticHalf + i];
        }
        ProgramHardware(sys, before);
    }
    return old;
}

// Adapts pixels already on the screen to the last realisation instead of having them redrawn.
// Needs a device DC whose driver has UpdateColors.
int UpdateColors(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !IsPaletteDevice(*dc) || dc->type != DcType::Device || !dc->device->entries.UpdateColors)
        return 0;
    SystemPalette& sys = LoadedSystem();
    // Each pixel moves to the index now showing the colour it showed before.
    std::array<WORD, 256> translate{};
    for (int i = 0; i < 256; ++i) {
        COLORREF shown = EntryRgb(sys.previous[i]);
        // If index 20 showed a red that now sits at 30, translate[20] becomes 30. Indexes past the
        // palette size map to themselves.
        translate[i] = static_cast<WORD>(i < sys.size ? Nearest(sys.entries.data(), sys.size, shown) : i);
    }
    // The driver takes position and size, so the clip rectangles are converted from edges. Pixels
    // outside the clip are left alone.
    for (const RECT& r : DcClipRects(*dc))
        dc->device->entries.UpdateColors(r.left, r.top, r.right - r.left, r.bottom - r.top, translate.data());
    return 1;
}
