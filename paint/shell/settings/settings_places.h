// Where the values of the settings keys live outside the plain fields of
// the settings record: the words their bits are in and the hooks that read
// and set values kept by other parts of the program.
#pragma once

#include "settings_keys.h"

WORD& LayoutWord(SettingsPass& pass);
WORD& ModeWordAOf(SettingsPass& pass);
WORD& ModeWordBOf(SettingsPass& pass);
WORD& TextStyleOf(SettingsPass& pass);

// argument: the command that toggles the option (803 context help, 804
// information-line help); setting a different state posts it.
int GetHelpOption(SettingsPass& pass, int command);
void SetHelpOption(SettingsPass& pass, int command, int on);

// argument: ZOOM_IN_RATE or ZOOM_OUT_RATE.
enum { ZOOM_IN_RATE, ZOOM_OUT_RATE };
int GetZoomRate(SettingsPass& pass, int which);
void SetZoomRate(SettingsPass& pass, int which, int rate);

// argument: which field of the section's halftone record.
enum { HALFTONE_FIELD_METHOD, HALFTONE_FIELD_BRIGHTNESS, HALFTONE_FIELD_COLOUR, HALFTONE_FIELD_FREQUENCY };
int GetHalftoneField(SettingsPass& pass, int field);
void SetHalftoneField(SettingsPass& pass, int field, int value);

// The file holds the brush shape plus one.
int GetBrushShape(SettingsPass& pass, int unused);
void SetBrushShape(SettingsPass& pass, int unused, int value);

int GetSolidColors(SettingsPass& pass, int unused);
void SetSolidColors(SettingsPass& pass, int unused, int on);

int GetCurrentUnit(SettingsPass& pass, int unused);
void SetCurrentUnit(SettingsPass& pass, int unused, int unit);

int GetImageType(SettingsPass& pass, int unused);
void SetImageType(SettingsPass& pass, int unused, int formatCode);

LPCSTR GetCutoutName(SettingsPass& pass, int unused);
void SetCutoutName(SettingsPass& pass, int unused, LPCSTR name);
LPCSTR GetPaletteName(SettingsPass& pass, int unused);
void SetPaletteName(SettingsPass& pass, int unused, LPCSTR name);
// argument: the font slot, 0 for "Font1".
LPCSTR GetFontName(SettingsPass& pass, int slot);
void SetFontName(SettingsPass& pass, int slot, LPCSTR name);
