// The sections and keys of the settings file as tables: each key with its
// value form, its range or names, and the place its value lives.
#pragma once

#include "settings.h"

enum SettingKind {
    KIND_FLAG,    // "1" on, "0" off
    KIND_INT,     // decimal within minimum ... maximum
    KIND_REAL,    // "%f" within minimum ... maximum thousandths; held x 1000
    KIND_NAME,    // one of the names, cut at the first blank
    KIND_LETTER,  // the first letter of one of the names
    KIND_FILE     // a file name, cut at the first blank or tab
};

struct SettingName {
    int stringId;
    int code;
};

struct NameList {
    const SettingName* names;
    int count;
    int fallbackId;  // the name written for a code none of the names has
};

// One reading or writing of the settings.
struct SettingsPass {
    SettingsRecord* record;
    int halftone;   // the HALFTONE_* record the section's halftone keys set
    WORD layout;    // the screen layout the Display keys read into or write
};

enum PlaceKind {
    PLACE_FIELD,  // an int of the settings record
    PLACE_BITS,   // a flag: one bit; a name: its code within a group of bits
    PLACE_HOOK,   // kept elsewhere, through get and set
    PLACE_TEXT    // a name kept elsewhere, through getText and setText
};

struct SettingPlace {
    PlaceKind kind;
    int SettingsRecord::*field;
    WORD& (*word)(SettingsPass& pass);
    WORD mask;
    int argument;  // handed to the hooks
    int (*get)(SettingsPass& pass, int argument);
    void (*set)(SettingsPass& pass, int argument, int value);
    LPCSTR (*getText)(SettingsPass& pass, int argument);
    void (*setText)(SettingsPass& pass, int argument, LPCSTR value);
};

struct SettingKey {
    int keyId;  // the key's string id
    SettingKind kind;
    int minimum, maximum;
    const NameList* names;
    SettingPlace place;
};

struct SettingsSectionTable {
    int nameId;    // the section's string id
    int halftone;  // the halftone record of its halftone keys, -1 for none
    const SettingKey* keys;
    int count;
};

// Display, Tools, Files, Fonts, Print: the order of reading and writing;
// each section's keys in the order they are written.
extern const SettingsSectionTable SettingsSections[5];
enum { SECTION_DISPLAY = 0 };
