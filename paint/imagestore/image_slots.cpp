// The four image slots and their drawing buffers.
#include <cstdio>
#include <cstring>

#include "imagestore.h"
#include "globals.h"

// Holds the open images, with slot i tied to drawing buffer i and a non-zero pixels handle marking
// a slot as used. AllocateImage creates the band bitmap and fills the slot from the descriptor
// read back from it; FreeImage releases everything and clears pixels last, which makes the slot
// free again. The title and the undo state follow CurrentImage, whichever slot a call was given.
ImageSlot ImageSlots[MAX_IMAGE_SLOTS];
DrawingBuffer DrawingBuffers[MAX_IMAGE_SLOTS];
int CurrentImage = 0;
int DefaultImageXResolution = 300;
int DefaultImageYResolution = 300;

static const UINT kMenuUndo = 201;
static const UINT kMenuLocalUndo = 203;

static bool ValidSlot(int slot)
{
    return slot >= 0 && slot < MAX_IMAGE_SLOTS;
}

void InitImageSlots()
{
    // Only the records are reset and no handle is freed, so this belongs before the first image is
    // opened.
    for (int i = 0; i < MAX_IMAGE_SLOTS; i++) {
        ImageSlots[i] = ImageSlot{};
        ImageSlots[i].drawingBuffer = &DrawingBuffers[i];
        DrawingBuffers[i] = DrawingBuffer{};
    }
    CurrentImage = 0;
}

int FindFreeImageSlot()
{
    for (int i = 0; i < MAX_IMAGE_SLOTS; i++) {
        if (!ImageSlots[i].pixels)
            return i;
    }
    return -1;
}

void ShowImageTitle()
{
    if (!Startup.mainWindow)
        return;
    char format[64] = "";
    if (!LoadString(Startup.instance, IDS_TITLE_FORMAT, format, sizeof format))
        return;
    // Room for the longest format plus the longest name, 64 + 144 bytes; the loaded format has to
    // take exactly one string.
    char title[sizeof format + IMAGE_NAME_SIZE];
    std::snprintf(title, sizeof title, format, CurrentSlot().fileName);
    SetWindowText(Startup.mainWindow, title);
}

// 1 << (bits x planes) in 32 bits, saturated.
static DWORD ColourCount(int bitsPerPixel, int planes)
{
    const int bits = bitsPerPixel * planes;
    // 8 bits x 1 plane give 256. From 32 bits on the shift would be undefined, hence the fixed
    // maximum.
    return bits >= 32 ? 0xFFFFFFFFu : (DWORD)1 << bits;
}

static void InitialiseSlot(ImageSlot& slot, int index, const BandBitmap& d)
{
    // Leaves an empty name if the string cannot be loaded.
    slot.fileName[0] = 0;
    LoadString(Startup.instance, IDS_UNTITLED_PCX, slot.fileName, IMAGE_NAME_SIZE);
    slot.width = d.header.bmWidth;
    slot.height = d.header.bmHeight;
    slot.bitsPerPixel = d.header.bmBitsPixel;
    slot.planes = d.header.bmPlanes;
    slot.colours = ColourCount(slot.bitsPerPixel, slot.planes);
    slot.rowBytes = d.header.bmWidthBytes;
    // The old handle is overwritten, not freed, so the slot must have been released before.
    slot.palette = 0;
    slot.printTop = 0;
    slot.printLeft = 0;
    slot.printWidth = slot.width;
    slot.printHeight = slot.height;
    slot.copies = 1;
    slot.flags = IMAGE_PRINT_PROPORTIONAL | IMAGE_PRINT_PROOF | IMAGE_PRINTING;
    slot.xResolution = DefaultImageXResolution;
    slot.yResolution = DefaultImageYResolution;
    slot.drawingBuffer = &DrawingBuffers[index];
    DrawingBuffers[index] = DrawingBuffer{};
}

int AllocateImage(int slot, int width, int height, int bitsPerPixel, int planes)
{
    if (!ValidSlot(slot))
        return IDS_NO_MEMORY_FOR_IMAGE;
    // Both bits and planes must be 1 or match the display; a 24-bit image on an 8-bit display
    // therefore gets a single column of bands.
    const bool displayBits = bitsPerPixel == 1 || bitsPerPixel == Startup.displayCaps.bitsPixel;
    const bool displayPlanes = planes == 1 || planes == Startup.displayCaps.planes;
    const HANDLE pixels = displayBits && displayPlanes
                              ? CreateBandBitmap(width, height, planes, bitsPerPixel)
                              : CreateSingleColumnBandBitmap(width, height, planes, bitsPerPixel);
    BandBitmap d;
    // The slot is written only after this check, so a failure leaves it as it was.
    if (!pixels || !ReadBandBitmapHeader(pixels, BAND_DESCRIPTOR_BYTES, &d)) {
        FreeBandBitmapIfAny(pixels);
        return IDS_NO_MEMORY_FOR_IMAGE;
    }
    ImageSlots[slot].pixels = pixels;
    InitialiseSlot(ImageSlots[slot], slot, d);
    ShowImageTitle();
    return 0;
}

BOOL FreeImage(int slot)
{
    if (!ValidSlot(slot))
        return FALSE;
    ShowImageTitle();
    ImageSlot& image = ImageSlots[slot];
    DrawingBuffer& buffer = DrawingBuffers[slot];
    FreeBandBitmapIfAny(buffer.bandBitmap);
    buffer.bandBitmap = 0;
    if (image.palette)
        VmFree(image.palette);
    image.palette = 0;
    // If this fails, pixels stays set and the slot counts as used, though its buffer and palette
    // are already gone.
    if (!FreeBandBitmap(image.pixels))
        return FALSE;
    image.pixels = 0;
    image.flags &= ~IMAGE_MODIFIED;
    return TRUE;
}

void SetUndoAvailable(BOOL on)
{
    ImageSlot& image = CurrentSlot();
    // The pending-text flag is cleared whether undo is switched on or off, and even when there is
    // no menu to update.
    image.flags = (BYTE)((on ? image.flags | IMAGE_UNDO_AVAILABLE : image.flags & ~IMAGE_UNDO_AVAILABLE) &
                         ~IMAGE_TEXT_PENDING);
    const HMENU menu = Startup.mainWindow ? GetMenu(Startup.mainWindow) : 0;
    if (!menu)
        return;
    const UINT disabled = MF_BYCOMMAND | MF_GRAYED | MF_DISABLED;
    const UINT enabled = MF_BYCOMMAND | MF_ENABLED;
    const UINT localState = GetMenuState(menu, kMenuLocalUndo, MF_BYCOMMAND);
    // GetMenuState returns -1 for a missing item; with all bits set, that would otherwise look
    // checked.
    const bool localChecked = localState != (UINT)-1 && (localState & MF_CHECKED);
    // Undo is offered only while Local Undo is unchecked.
    EnableMenuItem(menu, kMenuUndo, on && !localChecked ? enabled : disabled);
    EnableMenuItem(menu, kMenuLocalUndo, on ? enabled : disabled);
}

void MakeScratchSlot(ImageSlot* slot, HANDLE bandBitmap)
{
    if (!slot)
        return;
    *slot = ImageSlot{};
    slot->pixels = bandBitmap;
    BITMAP header;
    // If the header cannot be read, the sizes and the colour count stay 0.
    if (ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header)) {
        slot->width = header.bmWidth;
        slot->height = header.bmHeight;
        slot->bitsPerPixel = header.bmBitsPixel;
        slot->planes = header.bmPlanes;
        slot->rowBytes = header.bmWidthBytes;
        slot->colours = ColourCount(slot->bitsPerPixel, slot->planes);
    }
    // The palette is shared with the current slot, so it must not be freed through the scratch
    // record.
    slot->palette = CurrentSlot().palette;
    slot->drawingBuffer = nullptr;
    slot->xResolution = DefaultImageXResolution;
    slot->yResolution = DefaultImageYResolution;
}
