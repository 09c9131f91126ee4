// The GDI object table (16-bit handles) and the calls common to every kind
// of object: GetStockObject, SelectObject, DeleteObject, GetObject,
// UnrealizeObject.
#include "../gdi_internal.h"
#include "dc_internal.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

// Handle values are table indexes; 0 is never a handle.
constexpr size_t kTableSize = 65536;

// The table is sized once to 65536 slots and is not resized, so a 16-bit handle indexes it without
// a range check. Objects are held by pointer, so a pointer from a lookup stays good while others
// come and go.
struct ObjectTable {
    std::vector<std::unique_ptr<GdiObject>> slots = std::vector<std::unique_ptr<GdiObject>>(kTableSize);
    // New handles go round the table so that a freed handle is not at once
    // given to the next object.
    size_t next = 1;
};

// Built on the first call, so code that runs early can already add objects.
ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

// Checks the object's kind before the static_cast. A handle of another kind, a free slot and 0
// give null alike, so callers need just one test.
template <typename T>
T* LookupKind(HANDLE h, ObjKind kind)
{
    GdiObject* object = LookupObject(h);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

}  // namespace

// Takes ownership and returns the new handle. If the table is full the result is 0 and the object
// is destroyed with the parameter.
HANDLE AddObject(std::unique_ptr<GdiObject> object)
{
    ObjectTable& table = Table();
    // Starting at 1 gives 65535 tries, one for each usable slot, so a full table ends the search.
    for (size_t tried = 1; tried < kTableSize; ++tried) {
        size_t index = table.next;
        // Wraps from 65535 to 1, stepping over slot 0. The step comes before the slot test, so the
        // next search starts past this slot whether or not it was free.
        table.next = table.next + 1 < kTableSize ? table.next + 1 : 1;
        if (!table.slots[index]) {
            table.slots[index] = std::move(object);
            return static_cast<HANDLE>(index);
        }
    }
    return 0;
}

GdiObject* LookupObject(HANDLE h)
{
    return h ? Table().slots[h].get() : nullptr;
}

PenObject* LookupPen(HANDLE h) { return LookupKind<PenObject>(h, ObjKind::Pen); }
BrushObject* LookupBrush(HANDLE h) { return LookupKind<BrushObject>(h, ObjKind::Brush); }
FontObject* LookupFont(HANDLE h) { return LookupKind<FontObject>(h, ObjKind::Font); }
BitmapObject* LookupBitmap(HANDLE h) { return LookupKind<BitmapObject>(h, ObjKind::Bitmap); }
PaletteObject* LookupPalette(HANDLE h) { return LookupKind<PaletteObject>(h, ObjKind::Palette); }
RegionObject* LookupRegion(HANDLE h) { return LookupKind<RegionObject>(h, ObjKind::Region); }
DeviceContext* LookupDC(HDC h) { return LookupKind<DeviceContext>(h, ObjKind::DC); }

// Destroys the object at once, whatever its selection count. DeleteObject and ReleaseObject test
// the count before they call this.
void RemoveObject(HANDLE h)
{
    if (h)
        Table().slots[h].reset();
}

HFONT AddFontObject(const LOGFONT& logFont)
{
    auto font = std::make_unique<FontObject>();
    font->logFont = logFont;
    return AddObject(std::move(font));
}

// Counts one more use of the object by a DC. It must be paired with ReleaseObject, or DeleteObject
// will leave the object pending.
void RetainObject(HANDLE h)
{
    if (GdiObject* object = LookupObject(h))
        ++object->selections;
}

// Drops one use and carries out a deletion that DeleteObject put off. With one selection and
// deletePending set, the count goes from 1 to 0 and the object is freed here, so the caller must
// not use its pointer afterwards.
void ReleaseObject(HANDLE h)
{
    GdiObject* object = LookupObject(h);
    // Stops the count from going below zero when the object was not retained.
    if (!object || object->selections == 0)
        return;
    --object->selections;
    if (object->selections == 0 && object->deletePending)
        RemoveObject(h);
}

// ---------------------------------------------------------------------------
// Stock objects

namespace {

// The 20 colours of the default palette (the static colours of the system
// palette: the first ten at indexes 0-9, the last ten at 246-255).
const PALETTEENTRY kDefaultPalette[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Handles indexed by the stock object numbers. A number that is given no object keeps 0, which
// GetStockObject passes on as failure.
struct StockObjects {
    HGDIOBJ byIndex[SYSTEM_FIXED_FONT + 1] = {};
    HBITMAP defaultBitmap = 0;
};

// The stock flag must be set before the move, since the pointer is given up there. The flag makes
// DeleteObject report success without freeing the object.
HGDIOBJ AddStock(std::unique_ptr<GdiObject> object)
{
    object->stock = true;
    return AddObject(std::move(object));
}

HGDIOBJ StockBrush(UINT style, COLORREF color)
{
    auto brush = std::make_unique<BrushObject>();
    brush->logBrush = {style, color, 0};
    return AddStock(std::move(brush));
}

HGDIOBJ StockPen(UINT style, COLORREF color)
{
    auto pen = std::make_unique<PenObject>();
    pen->logPen = {style, {1, 0}, color};
    return AddStock(std::move(pen));
}

// Keeps the stock number in the font beside the LOGFONT that StockFontLogFont fills in for it.
HGDIOBJ StockFont(int index)
{
    auto font = std::make_unique<FontObject>();
    font->stockIndex = index;
    StockFontLogFont(index, &font->logFont);
    return AddStock(std::move(font));
}

HGDIOBJ StockPalette()
{
    auto palette = std::make_unique<PaletteObject>();
    palette->entries.assign(std::begin(kDefaultPalette), std::end(kDefaultPalette));
    return AddStock(std::move(palette));
}

// Runs once, from Stock(), and fills the table of shared handles. The objects go through AddObject
// like others, so they take ordinary handle values.
StockObjects MakeStockObjects()
{
    StockObjects stock;
    stock.byIndex[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
    stock.byIndex[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
    stock.byIndex[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
    stock.byIndex[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
    stock.byIndex[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
    stock.byIndex[NULL_BRUSH] = StockBrush(BS_NULL, 0);
    stock.byIndex[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
    stock.byIndex[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
    stock.byIndex[NULL_PEN] = StockPen(PS_NULL, 0);
    for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                      SYSTEM_FIXED_FONT})
        stock.byIndex[index] = StockFont(index);
    stock.byIndex[DEFAULT_PALETTE] = StockPalette();
    // The default bitmap is 1 by 1 pixel with one plane and one bit per pixel. It has no stock
    // number, so it is reached through DefaultBitmap and not GetStockObject.
    auto bitmap = MakeBitmap(1, 1, 1, 1);
    bitmap->stock = true;
    stock.defaultBitmap = AddObject(std::move(bitmap));
    return stock;
}

// Creates the whole set on the first request for a stock object or the default bitmap. Later calls
// return the same handles.
const StockObjects& Stock()
{
    static const StockObjects stock = MakeStockObjects();
    return stock;
}

}  // namespace

const PALETTEENTRY* DefaultPaletteEntries()
{
    return kDefaultPalette;
}

HBITMAP DefaultBitmap()
{
    return Stock().defaultBitmap;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int nIndex)
{
    // SYSTEM_FIXED_FONT is the last index of the array, so this range test also guards the array
    // access.
    if (nIndex < 0 || nIndex > SYSTEM_FIXED_FONT)
        return 0;
    return Stock().byIndex[nIndex];
}

namespace {

// Puts `h` in place of the DC's `slot` object and returns the old one.
HGDIOBJ SwapSelection(DeviceContext& dc, HANDLE& slot, HANDLE h)
{
    HANDLE old = slot;
    // The new object is retained before the old one is released. When both are the same handle the
    // count goes 1, 2, 1 and does not touch zero, where a pending deletion would free it.
    RetainObject(h);
    slot = h;
    ReleaseObject(old);
    // Physical pens, brushes and the draw mode were built from the former selection and have to be
    // made again on next use.
    dc.invalidateRealised();
    return old;
}

// Selects a bitmap into a memory DC. Other DC types get 0, as does a bitmap that another DC
// already holds; the stock bitmap is exempt and may be in several DCs at once.
HGDIOBJ SelectBitmap(HDC hdc, DeviceContext& dc, HBITMAP h, BitmapObject& bitmap)
{
    if (dc.type != DcType::Memory)
        return 0;
    if (bitmap.selectedInto && bitmap.selectedInto != hdc && !bitmap.stock)
        return 0;
    // The old bitmap is freed for other DCs unless DcStateHolds says this DC still holds it.
    BitmapObject* old = LookupBitmap(dc.s.bitmap);
    if (old && old->selectedInto == hdc && !DcStateHolds(dc, dc.s.bitmap))
        old->selectedInto = 0;
    // Marked after the old bitmap is cleared. If the same bitmap is selected again, the clearing
    // above hits it too, and this line restores its owner.
    if (!bitmap.stock)
        bitmap.selectedInto = hdc;
    bitmap.header.bmlpPDevice = dc.device->pdev();
    HGDIOBJ previous = SwapSelection(dc, dc.s.bitmap, h);
    // The clip depends on the surface drawn to, and that has just changed.
    DcInvalidateClip(dc);
    return previous;
}

}  // namespace

// Selects by the kind of the object and returns the handle it replaces. Regions differ: they go to
// SelectClipRgn and its result is returned. Palettes fall to the default case and give 0, because
// they are selected with SelectPalette.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject)
{
    DeviceContext* dc = LookupDC(hdc);
    GdiObject* object = LookupObject(hObject);
    // An object waiting for deletion cannot be selected anew, so its count can fall to zero and
    // free it.
    if (!dc || !object || object->deletePending)
        return 0;
    switch (object->kind) {
    case ObjKind::Pen:
        return SwapSelection(*dc, dc->s.pen, hObject);
    case ObjKind::Brush:
        return SwapSelection(*dc, dc->s.brush, hObject);
    case ObjKind::Font:
        return SwapSelection(*dc, dc->s.font, hObject);
    case ObjKind::Bitmap:
        return SelectBitmap(hdc, *dc, hObject, *static_cast<BitmapObject*>(object));
    case ObjKind::Region:
        return static_cast<HGDIOBJ>(SelectClipRgn(hdc, hObject));
    default:
        return 0;
    }
}

// DCs are refused here. For a stock object the call succeeds and does nothing, so callers may
// delete whatever handle they hold.
BOOL DeleteObject(HGDIOBJ hObject)
{
    GdiObject* object = LookupObject(hObject);
    if (!object || object->kind == ObjKind::DC)
        return FALSE;
    if (object->stock)
        return TRUE;
    if (object->selections > 0) {
        // Still selected: freed when the last DC lets it go, so that no DC
        // is left pointing at freed memory.
        object->deletePending = true;
        return TRUE;
    }
    RemoveObject(hObject);
    return TRUE;
}

namespace {

// Copies at most the caller's buffer size and returns the bytes written. With a 4-byte buffer and
// a longer record, the first 4 bytes are copied and 4 is returned.
int CopyOut(const void* record, int size, int cbBuffer, void* lpObject)
{
    int n = std::min(size, cbBuffer);
    std::memcpy(lpObject, record, static_cast<size_t>(n));
    return n;
}

}  // namespace

int GetObject(HGDIOBJ hObject, int cbBuffer, void* lpObject)
{
    GdiObject* object = LookupObject(hObject);
    if (!object || !lpObject || cbBuffer <= 0)
        return 0;
    switch (object->kind) {
    case ObjKind::Pen:
        return CopyOut(&static_cast<PenObject*>(object)->logPen, sizeof(LOGPEN), cbBuffer, lpObject);
    case ObjKind::Brush:
        return CopyOut(&static_cast<BrushObject*>(object)->logBrush, sizeof(LOGBRUSH), cbBuffer, lpObject);
    case ObjKind::Font:
        return CopyOut(&static_cast<FontObject*>(object)->logFont, sizeof(LOGFONT), cbBuffer, lpObject);
    case ObjKind::Bitmap: {
        const PBITMAP& h = static_cast<BitmapObject*>(object)->header;
        // The caller gets a BITMAP built from the internal header, with a null bits pointer so
        // that the pixel storage is not exposed.
        BITMAP bm{0, h.bmWidth, h.bmHeight, h.bmWidthBytes, h.bmPlanes, h.bmBitsPixel, nullptr};
        return CopyOut(&bm, sizeof(BITMAP), cbBuffer, lpObject);
    }
    case ObjKind::Palette: {
        // For a palette the record is just its entry count as a WORD. ResizePalette keeps the
        // count within 0xFFFF, so the cast loses nothing.
        WORD count = static_cast<WORD>(static_cast<PaletteObject*>(object)->entries.size());
        return CopyOut(&count, sizeof(WORD), cbBuffer, lpObject);
    }
    default:
        return 0;
    }
}

BOOL UnrealizeObject(HGDIOBJ hObject)
{
    GdiObject* object = LookupObject(hObject);
    if (!object)
        return FALSE;
    if (object->kind == ObjKind::Palette) {
        // With no mapping, the next RealizePalette counts each entry as changed. Until then
        // PaletteIndexToDevice matches the entries by nearest colour.
        static_cast<PaletteObject*>(object)->mapping.clear();
        return TRUE;
    }
    // Brushes are realised for the brush origin in force at each drawing
    // call, so there is nothing to forget.
    return object->kind == ObjKind::Brush ? TRUE : FALSE;
}
