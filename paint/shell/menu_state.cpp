// Which menu items are enabled, greyed and checked, by the images that
// exist and the settings.
#include "globals.h"
#include "imagestore.h"
#include "printer_name.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "views.h"

#include <strings.h>

namespace {

// Brings the menu bar into line with the current image and the mode words. RefreshMenus picks one
// of two routes by whether the current slot has pixels: without an image the image commands,
// popups and colour items are greyed; with one the image commands and popups are enabled wholesale
// and later steps take back what does not fit. The steps with an image therefore depend on their
// order. The menu itself holds the result, and FallBackToStandard reads the grey state back from
// it.
const int kImageCommands[] = {CMD_CLOSE,    CMD_SAVE,    CMD_SAVEAS, CMD_PRINT,        CMD_PASTEFROM,
                              CMD_ZOOMIN,   CMD_ZOOMOUT, CMD_SETZOOM, CMD_CHANGEENTIRE};
const int kImagePopupFirst = 1;  // Edit ... Window by position
const int kImagePopupLast = 6;
const int kColourCommands[] = {CMD_BRIGHTNESS,   CMD_BLEND,         CMD_CONTRAST, CMD_TINT,
                               CMD_COLORPATTERN, CMD_ENTIREPALETTE, CMD_SETPALETTE};

// The effects that need colours; when their item is disabled the Standard
// effect takes over.
const struct {
    int id;
    WORD bit;
} kColourEffects[] = {
    {CMD_BLEND, kEffectBlend}, {CMD_BRIGHTNESS, kEffectBrightness}, {CMD_CONTRAST, kEffectContrast},
    {CMD_TINT, kEffectTint}};

HMENU Menu() { return Startup.menu; }

void EnableItems(const int* ids, int count, BOOL enable)
{
    for (int i = 0; i < count; ++i)
        EnableMenuItem(Menu(), (UINT)ids[i], MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void EnableImagePopups(BOOL enable)
{
    for (int position = kImagePopupFirst; position <= kImagePopupLast; ++position)
        EnableMenuItem(Menu(), (UINT)position, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

// Bits and planes are multiplied: 1 x 1 is black and white, while 1 bit on 4 planes gives 4 and
// counts as more than that.
BOOL ImageIsBlackAndWhite(const ImageSlot& slot) { return slot.bitsPerPixel * slot.planes <= 1; }

BOOL ItemDisabled(int id)
{
    UINT state = GetMenuState(Menu(), (UINT)id, MF_BYCOMMAND);
    // An item not in the menu gives -1, which has all bits set and would otherwise pass for
    // disabled.
    return state != (UINT)-1 && (state & (MF_GRAYED | MF_DISABLED));
}

void UpdateZoomChecks()
{
    const ViewRecord& view = CurrentViewRecord();
    BOOL zoomedIn = view.zoomIn > 1;
    BOOL zoomedOut = view.zoomOut > 1;
    CheckMenuItem(Menu(), CMD_ZOOMIN, MF_BYCOMMAND | (zoomedIn ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(Menu(), CMD_ZOOMOUT, MF_BYCOMMAND | (zoomedOut ? MF_CHECKED : MF_UNCHECKED));
    // Only greys and does not enable, so the items must have been enabled before, as
    // MenuStateWithImage does. At a zoom-in of 4 the item is both checked and grey.
    if (zoomedIn)
        EnableMenuItem(Menu(), CMD_ZOOMIN, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    if (zoomedOut)
        EnableMenuItem(Menu(), CMD_ZOOMOUT, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
}

void FallBackToStandard()
{
    for (const auto& effect : kColourEffects) {
        if ((ModeWordA & effect.bit) && ItemDisabled(effect.id)) {
            // Posted, so the command runs after the menus are finished; one post is enough,
            // whichever effect was lost.
            PostMessage(Startup.mainWindow, WM_COMMAND, CMD_STANDARD, 0);
            return;
        }
    }
}

void UpdatePrintItem()
{
    char name[160];
    CopyPrinterName(name, sizeof name);
    BOOL none = strncasecmp(name, LoadText(IDS_NONE), 4) == 0;
    EnableMenuItem(Menu(), CMD_PRINT, MF_BYCOMMAND | (none ? MF_GRAYED | MF_DISABLED : MF_ENABLED));
}

} // namespace

void UpdateColourCommands()
{
    const ImageSlot& slot = CurrentSlot();
    BOOL enable = slot.pixels && Startup.displayCaps.colours > 2 && !ImageIsBlackAndWhite(slot);
    EnableItems(kColourCommands, sizeof kColourCommands / sizeof kColourCommands[0], enable);
}

void UpdateColorPatternItem()
{
    const ImageSlot& slot = CurrentSlot();
    BOOL enable = !(ModeWordB & kSolidColorsOnly) && slot.pixels && slot.palette &&
                  PaletteKind(slot.palette) == PALETTE_COLOUR &&
                  (ModeWordA & (kEffectStandard | kEffectGradient | kEffectTint));
    EnableMenuItem(Menu(), CMD_COLORPATTERN, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void UpdateSolidColorsItem(HMENU menu)
{
    const ImageSlot& slot = CurrentSlot();
    BOOL grey = slot.pixels && !ImageIsBlackAndWhite(slot) && slot.palette &&
                PaletteKind(slot.palette) == PALETTE_GREY;
    BOOL blackAndWhite = slot.pixels && ImageIsBlackAndWhite(slot);
    // A grey palette shows the item checked, black and white shows it unchecked. ModeWordB stays
    // untouched, so the user's own choice shows again with the next colour image.
    if (grey || blackAndWhite) {
        EnableMenuItem(menu, CMD_SOLIDCOLORS, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        CheckMenuItem(menu, CMD_SOLIDCOLORS, MF_BYCOMMAND | (grey ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    EnableMenuItem(menu, CMD_SOLIDCOLORS, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(menu, CMD_SOLIDCOLORS,
                  MF_BYCOMMAND | ((ModeWordB & kSolidColorsOnly) ? MF_CHECKED : MF_UNCHECKED));
}

void MenuStateNoImage()
{
    if (Startup.paintArea)
        ShowWindow(Startup.paintArea, SW_HIDE);
    EnableItems(kImageCommands, sizeof kImageCommands / sizeof kImageCommands[0], FALSE);
    EnableImagePopups(FALSE);
    EnableItems(kColourCommands, sizeof kColourCommands / sizeof kColourCommands[0], FALSE);
    DrawMenuBar(Startup.mainWindow);
    // ModeWordA starts without an effect bit, so as long as nothing has set one, a refresh with no
    // image also selects Standard this way.
    if (!(ModeWordA & kEffectStandard))
        PostMessage(Startup.mainWindow, WM_COMMAND, CMD_STANDARD, 0);
}

void MenuStateWithImage()
{
    if (Startup.paintArea && !IsWindowVisible(Startup.paintArea))
        ShowWindow(Startup.paintArea, SW_SHOW);
    EnableItems(kImageCommands, sizeof kImageCommands / sizeof kImageCommands[0], TRUE);
    EnableImagePopups(TRUE);
    UpdateColourCommands();
    // Has to follow UpdateColourCommands, whose list also contains the colour pattern item and
    // would overwrite the finer test.
    UpdateColorPatternItem();
    UpdateZoomChecks();
    // Relies on the grey state that UpdateColourCommands has just set.
    FallBackToStandard();
    // Print was enabled with the image commands above, so the printer test has to come after them.
    UpdatePrintItem();
    DrawMenuBar(Startup.mainWindow);
}

void RefreshMenus()
{
    if (!Startup.mainWindow || !Menu())
        return;
    if (CurrentSlot().pixels)
        MenuStateWithImage();
    else
        MenuStateNoImage();
}
