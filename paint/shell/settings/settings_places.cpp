// The places of settings values that other parts of the program keep.
#include "settings_places.h"
#include "globals.h"
#include "imagestore.h"
#include "kernel_file.h"
#include "views.h"

#include <cctype>
#include <cstring>

namespace {

// Must equal the argument given for key 1170 in the Display table, since HelpOptionBit picks the
// bit by comparing with it.
const int kContextHelpCommand = 803;
const int kSolidColorsCommand = 307;

// Both are null until RegisterSettingsLoaders is called. Names read before that are still kept in
// the record, but nothing is loaded for them.
PaletteFileLoader PaletteLoader = nullptr;
FontFileAdder FontAdder = nullptr;

// The command is only queued, so the state it toggles does not change until the message is
// handled, after the setter has returned. Without a main window nothing is posted.
void PostCommand(int command)
{
    if (Startup.mainWindow)
        PostMessage(Startup.mainWindow, WM_COMMAND, (WPARAM)command, 0);
}

BOOL FileExists(LPCSTR name)
{
    OFSTRUCT of;
    // OF_EXIST opens the file and closes it again, so there is no handle to close here.
    return OpenFile(name, &of, OF_EXIST) != HFILE_ERROR;
}

// Copies a name that fits the field; FALSE, leaving the field, otherwise.
BOOL KeepName(char* field, LPCSTR name)
{
    const size_t length = std::strlen(name);
    // A name of SETTINGS_NAME_SIZE - 1 characters is the longest that fits, as the terminating
    // zero needs the last place.
    if (length >= SETTINGS_NAME_SIZE)
        return FALSE;
    std::memcpy(field, name, length + 1);
    return TRUE;
}

// Only the name is raised to upper case, so the extension must be given in capitals.
BOOL EndsWith(LPCSTR name, LPCSTR extension)
{
    const size_t length = std::strlen(name);
    const size_t extensionLength = std::strlen(extension);
    if (length < extensionLength)
        return FALSE;
    for (size_t i = 0; i < extensionLength; ++i) {
        if (std::toupper((unsigned char)name[length - extensionLength + i]) != extension[i])
            return FALSE;
    }
    return TRUE;
}

// Any command other than 803 selects the information-line bit.
WORD HelpOptionBit(int command)
{
    return command == kContextHelpCommand ? kContextHelp : kInfoLineHelp;
}

} // namespace

void RegisterSettingsLoaders(PaletteFileLoader palette, FontFileAdder font)
{
    PaletteLoader = palette;
    FontAdder = font;
}

// Layout keys go to the copy in the pass, not to ModeWordA, so reading them leaves the screen
// alone until SwapInFileLayout uses the result.
WORD& LayoutWord(SettingsPass& pass) { return pass.layout; }
WORD& ModeWordAOf(SettingsPass&) { return ModeWordA; }
WORD& ModeWordBOf(SettingsPass&) { return ModeWordB; }
WORD& TextStyleOf(SettingsPass& pass) { return pass.record->textStyle; }

// The comparison reduces the bit to 0 or 1, which SetHelpOption needs to compare it with a flag's
// value.
int GetHelpOption(SettingsPass&, int command)
{
    return (ModeWordA & HelpOptionBit(command)) != 0;
}

void SetHelpOption(SettingsPass& pass, int command, int on)
{
    // The command toggles, so posting it when the state already matches would turn the option the
    // wrong way.
    if (on != GetHelpOption(pass, command))
        PostCommand(command);
}

int GetZoomRate(SettingsPass&, int which)
{
    return which == ZOOM_IN_RATE ? ZoomInRate : ZoomOutRate;
}

// A rate inside the key's range can still be refused by IsZoomInRate or IsZoomOutRate; then both
// rates and the menu texts stay as they are.
void SetZoomRate(SettingsPass&, int which, int rate)
{
    if (which == ZOOM_IN_RATE && IsZoomInRate(rate))
        ZoomInRate = rate;
    else if (which == ZOOM_OUT_RATE && IsZoomOutRate(rate))
        ZoomOutRate = rate;
    else
        return;
    UpdateZoomMenuTexts(CurrentViewRecord());
}

// pass.halftone must be a valid index, which holds while a section with halftone keys is
// processed.
int GetHalftoneField(SettingsPass& pass, int field)
{
    const HalftoneSettings& record = pass.record->halftone[pass.halftone];
    switch (field) {
    case HALFTONE_FIELD_METHOD:
        return record.method;
    case HALFTONE_FIELD_BRIGHTNESS:
        return record.brightness;
    case HALFTONE_FIELD_COLOUR:
        return record.colour;
    default:
        return record.frequency;
    }
}

void SetHalftoneField(SettingsPass& pass, int field, int value)
{
    HalftoneSettings& record = pass.record->halftone[pass.halftone];
    switch (field) {
    case HALFTONE_FIELD_METHOD:
        record.method = (WORD)value;
        break;
    case HALFTONE_FIELD_BRIGHTNESS:
        record.brightness = (WORD)value;
        break;
    case HALFTONE_FIELD_COLOUR:
        record.colour = (WORD)value;
        break;
    default:
        // A frequency the device does not allow would give a cell of no
        // size; such a value is ignored like any other out of range.
        SetScreenFrequency(&record, value, HalftoneDeviceResolution(pass.halftone));
        break;
    }
}

// Held shapes 0 to 6 are 1 to 7 in the file: a 7 read is held as 6 and written as 7 again.
int GetBrushShape(SettingsPass& pass, int) { return pass.record->brushShape + 1; }
void SetBrushShape(SettingsPass& pass, int, int value) { pass.record->brushShape = value - 1; }

int GetSolidColors(SettingsPass&, int) { return (ModeWordB & kSolidColorsOnly) != 0; }

void SetSolidColors(SettingsPass& pass, int, int on)
{
    const ImageSlot& image = CurrentSlot();
    // Both tests are needed: an image with one bit per pixel but four planes is not monochrome.
    const BOOL monochromeImage = image.bitsPerPixel == 1 && image.planes == 1;
    // On a two-colour display, or with a monochrome image, the file's value is ignored. Otherwise
    // the command toggles, so it is posted only for a different state.
    if (Startup.displayCaps.colours > 2 && !monochromeImage && on != GetSolidColors(pass, 0))
        PostCommand(kSolidColorsCommand);
}

int GetCurrentUnit(SettingsPass&, int) { return CurrentUnit; }
void SetCurrentUnit(SettingsPass&, int, int unit) { CurrentUnit = unit; }

int GetImageType(SettingsPass&, int) { return CurrentSlot().formatCode; }
// The type is kept in the current image slot, not in the record, so reading it affects whichever
// slot is current at that moment.
void SetImageType(SettingsPass&, int, int formatCode) { CurrentSlot().formatCode = (WORD)formatCode; }

LPCSTR GetCutoutName(SettingsPass& pass, int) { return pass.record->cutoutFileName; }
void SetCutoutName(SettingsPass& pass, int, LPCSTR name) { KeepName(pass.record->cutoutFileName, name); }

LPCSTR GetPaletteName(SettingsPass& pass, int) { return pass.record->paletteFileName; }

void SetPaletteName(SettingsPass& pass, int, LPCSTR name)
{
    // The order matters: a missing file or a name that is too long leaves the earlier name, while
    // a good name is kept even when no loader is registered.
    if (!FileExists(name) || !KeepName(pass.record->paletteFileName, name) || !PaletteLoader)
        return;
    // Both load bits are on only during the loader's call. Afterwards just these two return to
    // their former state, so other changes the loader makes to ModeWordB survive.
    const WORD kept = ModeWordB;
    ModeWordB |= kPaletteFileLoadA | kPaletteFileLoadB;
    PaletteLoader(name);
    ModeWordB = (WORD)((ModeWordB & ~(kPaletteFileLoadA | kPaletteFileLoadB)) |
                       (kept & (kPaletteFileLoadA | kPaletteFileLoadB)));
}

LPCSTR GetFontName(SettingsPass& pass, int slot) { return pass.record->fontFiles[slot]; }

void SetFontName(SettingsPass& pass, int slot, LPCSTR name)
{
    // The extension alone decides the kind, in any letter case. Any other extension gives 0, and
    // the slot keeps its earlier name.
    const int kind = EndsWith(name, ".OTL") ? FONT_KIND_OUTLINE : EndsWith(name, ".XFR") ? FONT_KIND_BITMAP : 0;
    if (!kind || !FileExists(name) || !KeepName(pass.record->fontFiles[slot], name))
        return;
    if (FontAdder)
        FontAdder(name, kind);
}
