// The settings of QVWAND: the settings-file engine (QVWAND.INI and saved
// workspaces share one text format), every section and key, the units of
// measure with the fixed-point number form, and the Set Units dialog.
//
// Who owns what:
// - Values that already have an owner are read and written where they live:
//   the layout and help bits, gradient solid (ModeWordA), Solid Colors Only
//   and the bitmap-font bit (ModeWordB), the zoom rates (views.h) and the
//   current image slot's format code (imagestore.h).
// - Everything else the settings file holds lives in the settings record
//   `Settings` below. Its fields ARE the program's values, not copies: the
//   width box, the brush and aspect dialogs, the gradient, colour, halftone,
//   print and type dialogs read and change these fields directly, so that
//   Save Workspace writes what the user set.
// - The current unit is `CurrentUnit`, owned here.
#pragma once

#include "windows.h"

// ---------------------------------------------------------------------------
// Units and fixed-point measures
// ---------------------------------------------------------------------------

enum {
    UNIT_INCHES = 100,
    UNIT_CENTIMETERS = 101,
    UNIT_POINTS = 102,
    UNIT_PICAS = 103,
    UNIT_PIXELS = 104
};

// The current unit of every dialog that takes sizes; UNIT_PIXELS at start.
extern int CurrentUnit;

// A fixed-point measure: 32 bits, the whole part in the high 16 bits, the
// thousandths 0-999 in the low 16 bits; a negative value has both parts
// negative. The unsigned form (0 ... 65535.999) keeps the whole part as an
// unsigned word.
LONG MakeFixed(int whole, int thousandths);
// The value of the signed form as a real.
double FixedToReal(LONG fixed);
// A real to fixed point: clamped to -32766 ... 32766 (signedRange) or
// 0 ... 65535, the fraction cut (not rounded) to thousandths.
LONG ToFixed(double value, BOOL signedRange = TRUE);
// The signed form rounded to a whole number: one more when the thousandths
// are 500 or more.
int RoundFixed(LONG fixed);

// The string id of a unit's name ("Inches" ... "Pixels"), "Unknown" for
// any other code.
int UnitNameId(int unit);
// Converts a fixed-point value between units, through pixels; resolution
// is in whole dots per inch. signedRange chooses the signed or unsigned form
// for the value and the result. 0 with *ok FALSE for a unit outside the
// table or a resolution below 1.
LONG ConvertUnits(LONG value, int fromUnit, int toUnit, LONG resolution, BOOL signedRange, BOOL* ok = nullptr);

// Reads a number of at most 40 characters from a dialog field into fixed
// point. "." alone reads as 0; a negative number is refused unless
// allowSigned; anything unreadable is refused. TRUE with *value on success.
BOOL ReadUnitField(HWND dialog, int control, BOOL allowSigned, LONG* value);
// Writes a fixed-point value as "%u.%03u" (signedRange: the magnitudes,
// with a leading "-" for a negative value).
void WriteUnitField(HWND dialog, int control, LONG value, BOOL signedRange);
// The text WriteUnitField writes; size is the destination's size.
void FormatUnitValue(LPSTR out, int size, LONG value, BOOL signedRange);
// Shows the current unit's name in control 161 of the dialog.
void ShowUnitName(HWND dialog);
// The Set Units dialog (template 26): radio buttons 100-104; OK makes the
// chosen unit current and ends with 1, Cancel ends with 0.
BOOL UNITDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Halftone settings records
// ---------------------------------------------------------------------------

// One halftone settings record, six 16-bit fields in this order.
struct HalftoneSettings {
    WORD method;      // 110 None ... 115 HexBayer
    WORD cellSize;    // device pixels, 2-16
    WORD frequency;   // screen lines per inch
    WORD brightness;  // 1-255, 128 neutral (the settings file accepts 0)
    WORD colour;      // 1 colour/grey halftone, 0 black and white
    WORD reserved;
};

enum {
    HALFTONE_GRADIENT = 0,
    HALFTONE_PRINTER = 1,
    HALFTONE_SCREEN = 2,
    HALFTONE_RECORDS = 3
};

enum {
    HALFTONE_NONE = 110,
    HALFTONE_BAYER = 111,
    HALFTONE_DIFFUSED = 112,
    HALFTONE_ENHANCED = 113,
    HALFTONE_FATTING = 114,
    HALFTONE_HEXBAYER = 115
};

// The dots per inch a record's screen is computed for: the printer's (the
// default image resolution) for the Printer record, the display's for the
// others; 300 when nothing is known.
int HalftoneDeviceResolution(int record);
// The frequencies a device of this resolution allows: from r x 200 / 2256
// (cell 16) to r x 200 / 282 (cell 2), never below 1.
int LowestScreenFrequency(int resolution);
int HighestScreenFrequency(int resolution);
// Sets the screen frequency and the cell size tied to it, cell = r x 200 /
// (frequency x 141); FALSE, changing nothing, for a frequency the device
// does not allow.
BOOL SetScreenFrequency(HalftoneSettings* record, int linesPerInch, int resolution);

// ---------------------------------------------------------------------------
// The settings record
// ---------------------------------------------------------------------------

enum { SETTINGS_NAME_SIZE = 144, FONT_SLOTS = 4 };

enum {
    COLOUR_MODEL_RGB = 100,
    COLOUR_MODEL_HLS = 101,
    ASPECT_CUSTOM = 101,
    ASPECT_SCREEN = 102,
    ASPECT_PRINTER = 103,
    GRADIENT_HORIZONTAL = 100,
    GRADIENT_VERTICAL = 101,
    GRADIENT_RADIAL = 102,
    FONT_KIND_OUTLINE = 116,
    FONT_KIND_BITMAP = 117
};

// Style bits of the type settings.
enum {
    TEXT_3DSHADOW = 0x0001,
    TEXT_BOLD = 0x0002,
    TEXT_ITALIC = 0x0004,
    TEXT_UNDERLINE = 0x0008,
    TEXT_OUTLINE = 0x0010,
    TEXT_SHADOW = 0x0020,
    TEXT_GRADIENT = 0x0040,
    TEXT_TRANSPARENT = 0x0100,
    TEXT_FLUSH_RIGHT = 0x0400,
    TEXT_JUSTIFIED = 0x0800,
    TEXT_CENTERED = 0x1000,
    TEXT_STYLE_BITS = TEXT_OUTLINE | TEXT_GRADIENT,
    TEXT_ALIGNMENT_BITS = TEXT_FLUSH_RIGHT | TEXT_JUSTIFIED | TEXT_CENTERED
};

struct SettingsRecord {
    HalftoneSettings halftone[HALFTONE_RECORDS];  // Gradient, Printer, Screen
    // Tools.
    int lineWidth;      // 1-40
    int brushShape;     // 0 circle ... 6 falling diagonal
    int colourModel;    // COLOUR_MODEL_*
    int aspectRatio;    // horizontal per vertical pixel x 1000, 250-4000
    int customAspect;   // likewise
    int aspectType;     // ASPECT_*
    int gradientType;   // GRADIENT_*
    // Files.
    char cutoutFileName[SETTINGS_NAME_SIZE];
    char paletteFileName[SETTINGS_NAME_SIZE];
    // Fonts: the four remembered font files (slot 0 is "Font1"), empty when
    // none, and the type settings.
    char fontFiles[FONT_SLOTS][SETTINGS_NAME_SIZE];
    int charSize;        // 1-4999 pixels
    int intercharSpace;  // -4999-4999
    int interlineSpace;  // -4999-4999
    int italicSlant;     // degrees, -360-360
    int baseAngle;       // degrees, -360-360
    int shadowX, shadowY;  // -500-500
    int textGradientType;  // GRADIENT_*
    int textGradientSolid; // 0 or 1
    WORD textStyle;        // TEXT_* bits
    // Print.
    int colourSeps;     // 0 or 1
    int colourSepType;  // 3 (CMY) or 4 (CMYK)
    int sepNames;       // 0 or 1
    int regMarks;       // 0 or 1
    // The current workspace name ("Untitled.INI" until one is saved or opened).
    char workspaceName[SETTINGS_NAME_SIZE];
};

extern SettingsRecord Settings;

// The values before any settings file is read.
SettingsRecord DefaultSettings();

// Where the parts still to come take over what the settings file names:
// the palette-file reader (its answer is not needed here) and the Font
// menu (kind FONT_KIND_*). Until they register, the names are only kept.
typedef BOOL (*PaletteFileLoader)(LPCSTR fileName);
typedef void (*FontFileAdder)(LPCSTR fileName, int kind);
void RegisterSettingsLoaders(PaletteFileLoader palette, FontFileAdder font);

// ---------------------------------------------------------------------------
// The settings-file engine: one text held in one virtual-memory block
// ---------------------------------------------------------------------------

// The longest line read; the rest of a longer line is skipped.
enum { SETTINGS_LINE_LIMIT = 180 };

// Answers of GetSettingFlag.
enum { SETTING_ABSENT = 0, SETTING_ON = 1, SETTING_OFF = 2 };

// Frees any held text and reads the whole file; 1, or 0 when the file
// cannot be opened or read, is too large for one block, or memory is short.
BOOL LoadSettingsText(LPCSTR fileName);
// Copies the value of the key (or the default, or "" without default) into
// destination (size bytes, always terminated); → its length.
int GetSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR destination, int size);
// The value as a whole decimal number; the default when absent, not a
// number or beyond int.
int GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue);
// SETTING_ON for a value beginning with "1", SETTING_OFF for "0",
// SETTING_ABSENT otherwise (absent or neither).
int GetSettingFlag(LPCSTR section, LPCSTR key);
// Replaces the key's line, or adds it at the end of its section, or adds
// the section (upper-cased) at the end of the text. An empty value changes
// nothing. 1, or 0 when memory is short or the text would pass one block.
BOOL PutSetting(LPCSTR section, LPCSTR key, LPCSTR value);
// Writes the held text to a temporary file beside fileName and puts it in
// the old file's place only when every byte was written; the old file stays
// as it was on any failure. 1 on success.
BOOL SaveSettingsText(LPCSTR fileName);
void FreeSettingsText();

// ---------------------------------------------------------------------------
// Reading and writing all settings
// ---------------------------------------------------------------------------

// Loads the file and reads the sections Display, Tools, Files, Fonts and
// Print into the record and the program's state; with apply the layout
// keys take effect (Open Workspace). What is missing, unreadable or out of
// range leaves its setting unchanged. 1 when the file was loaded and every
// section was found.
BOOL ReadSettings(SettingsRecord* record, LPCSTR fileName, BOOL apply);
// Asks before replacing an existing file, puts every key into the held
// text and saves it; "Out of disk space for %s." when the save fails.
// 1 on success.
BOOL WriteSettings(SettingsRecord* record, LPCSTR fileName);

// Start-up: the workspace name becomes the default ("Untitled.INI") and
// "QVWAND.INI" is read without applying the layout; nothing is shown.
void ReadStartupSettings();
// Save Workspace and Open Workspace once a name is chosen: on success the
// name becomes the current workspace name; a file that cannot be read shows
// "%s is not a valid workspace file.". 1 on success.
BOOL SaveWorkspaceAs(LPCSTR fileName);
BOOL OpenWorkspaceFrom(LPCSTR fileName);
