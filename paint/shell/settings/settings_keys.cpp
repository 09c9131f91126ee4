// The five sections of the settings file and their keys, in writing order.
// Numbers are string ids of the string table: keys 1160-1227, names
// 1300-1331, sections 1150-1154.
#include "settings_keys.h"
#include "settings_places.h"
#include "globals.h"
#include "imagestore.h"

namespace {

// ---- Places ---------------------------------------------------------------

constexpr SettingPlace Field(int SettingsRecord::*field)
{
    // The nine values follow the member order of SettingPlace: kind, field, word, mask, argument,
    // get, set, getText, setText. The three helpers after this one do the same, so a member added
    // or moved there must be matched in all four.
    return {PLACE_FIELD, field, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// The word is reached through a function, not an address, because some words belong to the pass or
// its record and exist only while the settings are read or written. For a flag the mask is its
// bit; for a name it is the whole group, and StoreValue drops any part of a code that lies outside
// it.
constexpr SettingPlace Bits(WORD& (*word)(SettingsPass&), WORD mask)
{
    return {PLACE_BITS, nullptr, word, mask, 0, nullptr, nullptr, nullptr, nullptr};
}

// One pair of hooks can serve several keys, with the argument telling them apart, as GetZoomRate
// does with ZOOM_IN_RATE and ZOOM_OUT_RATE. Hooks that ignore the argument get the default 0.
constexpr SettingPlace Hook(int (*get)(SettingsPass&, int), void (*set)(SettingsPass&, int, int), int argument = 0)
{
    return {PLACE_HOOK, nullptr, nullptr, 0, argument, get, set, nullptr, nullptr};
}

// Here get and set stay null and only the text pair is filled, so a caller must choose by the
// place's kind before calling either pair.
constexpr SettingPlace Text(LPCSTR (*get)(SettingsPass&, int), void (*set)(SettingsPass&, int, LPCSTR),
                            int argument = 0)
{
    return {PLACE_TEXT, nullptr, nullptr, 0, argument, nullptr, nullptr, get, set};
}

// ---- Keys -----------------------------------------------------------------

constexpr SettingKey Flag(int id, SettingPlace place) { return {id, KIND_FLAG, 0, 1, nullptr, place}; }
// The limits are only recorded here. StoreValue does not check them, so a value has to be within
// range before it gets there.
constexpr SettingKey Int(int id, int minimum, int maximum, SettingPlace place)
{
    return {id, KIND_INT, minimum, maximum, nullptr, place};
}
// Limits are in thousandths, the same scale as the held value: 250 and 4000 stand for 0.25 and
// 4.0. That lets a real number live in an int field.
constexpr SettingKey Real(int id, int minimum, int maximum, SettingPlace place)
{
    return {id, KIND_REAL, minimum, maximum, nullptr, place};
}
// The key keeps a pointer to the list, so the list must live as long as the table; the lists below
// are at namespace scope for that reason.
constexpr SettingKey Name(int id, const NameList* names, SettingPlace place)
{
    return {id, KIND_NAME, 0, 0, names, place};
}
// Only a first letter is compared, so names in such a list must differ in their first letter to be
// told apart.
constexpr SettingKey Letter(int id, const NameList* names, SettingPlace place)
{
    return {id, KIND_LETTER, 0, 0, names, place};
}
constexpr SettingKey File(int id, SettingPlace place) { return {id, KIND_FILE, 0, 0, nullptr, place}; }

// ---- Names ------------------------------------------------------------------

template <size_t N>
constexpr NameList Names(const SettingName (&names)[N], int fallbackId)
{
    // The count is taken from the array's type, so an entry added to an array is counted without
    // further change.
    return {names, (int)N, fallbackId};
}

const SettingName kPatternNames[] = {
    {1326, HALFTONE_NONE},     {1327, HALFTONE_BAYER},    {1328, HALFTONE_DIFFUSED},
    {1329, HALFTONE_ENHANCED}, {1330, HALFTONE_FATTING},  {1331, HALFTONE_HEXBAYER},
};
// 1327 is the name of HALFTONE_BAYER, so a method code that matches none of the six entries is
// written under that name.
const NameList kPatterns = Names(kPatternNames, 1327);

const SettingName kColourModelNames[] = {{1300, COLOUR_MODEL_RGB}, {1301, COLOUR_MODEL_HLS}};
const NameList kColourModels = Names(kColourModelNames, 1300);

const SettingName kAspectTypeNames[] = {{1323, ASPECT_CUSTOM}, {1324, ASPECT_PRINTER}, {1325, ASPECT_SCREEN}};
// The fallback is the middle entry, ASPECT_PRINTER, not the first one.
const NameList kAspectTypes = Names(kAspectTypeNames, 1324);

const SettingName kGradientNames[] = {
    {1313, GRADIENT_HORIZONTAL}, {1314, GRADIENT_VERTICAL}, {1315, GRADIENT_RADIAL}};
const NameList kGradients = Names(kGradientNames, 1313);

const SettingName kUnitNames[] = {{1318, UNIT_INCHES}, {1319, UNIT_CENTIMETERS}, {1320, UNIT_POINTS},
                                  {1321, UNIT_PICAS},  {1322, UNIT_PIXELS}};
const NameList kUnits = Names(kUnitNames, 1322);

// String ids and codes are paired entry by entry, so their order is free: 1302, the lowest id,
// stands last and is also the fallback.
const SettingName kImageTypeNames[] = {
    {1303, FORMAT_TIFF_UNCOMPRESSED}, {1304, FORMAT_TIFF_COMPRESSED}, {1302, FORMAT_PCX}};
const NameList kImageTypes = Names(kImageTypeNames, 1302);

// The code 0 means that the bit under the key's mask is clear, so reading the name 1317 clears
// kBitmapFontFormat in ModeWordB.
const SettingName kFontFormatNames[] = {{1316, kBitmapFontFormat}, {1317, 0}};
const NameList kFontFormats = Names(kFontFormatNames, 1316);

// Outline and gradient exclude each other, as in the type-style dialog;
// both bits set are written as "Outline".
const SettingName kStyleNames[] = {{1305, 0}, {1306, TEXT_GRADIENT}, {1307, TEXT_OUTLINE}};
// With both bits set the code equals none of the three entries, so the fallback 1307 is what makes
// it come out as the outline name. Another fallback would change that case.
const NameList kStyles = Names(kStyleNames, 1307);

const SettingName kAlignmentNames[] = {
    {1309, 0}, {1310, TEXT_FLUSH_RIGHT}, {1311, TEXT_JUSTIFIED}, {1312, TEXT_CENTERED}};
const NameList kAlignments = Names(kAlignmentNames, 1309);

// ---- The halftone keys, shared by three sections -------------------------

constexpr SettingKey Pattern() { return Name(1220, &kPatterns, Hook(GetHalftoneField, SetHalftoneField, HALFTONE_FIELD_METHOD)); }
// The key does not say which record it sets. The hook indexes the record's halftone array with
// pass.halftone, which ReadSection takes from the section table, so one key definition serves
// Display, Tools and Print.
constexpr SettingKey Brightness()
{
    return Int(1221, 0, 255, Hook(GetHalftoneField, SetHalftoneField, HALFTONE_FIELD_BRIGHTNESS));
}
// The lower limit keeps out 0; the limits that depend on the device are left to
// SetScreenFrequency, which SetHalftoneField calls for this field.
constexpr SettingKey ScreenSize()
{
    return Int(1222, 1, 65535, Hook(GetHalftoneField, SetHalftoneField, HALFTONE_FIELD_FREQUENCY));
}
constexpr SettingKey ColourHalftone() { return Flag(1227, Hook(GetHalftoneField, SetHalftoneField, HALFTONE_FIELD_COLOUR)); }

// ---- Sections -------------------------------------------------------------

const SettingKey kDisplayKeys[] = {
    Flag(1160, Bits(LayoutWord, kLayoutCaptionBar)),
    Flag(1161, Bits(LayoutWord, kLayoutMenu)),
    Flag(1162, Bits(LayoutWord, kLayoutPalette)),
    Flag(1163, Bits(LayoutWord, kLayoutScrollBars)),
    Flag(1164, Bits(LayoutWord, kLayoutToolbox)),
    Flag(1170, Hook(GetHelpOption, SetHelpOption, 803)),
    Flag(1171, Hook(GetHelpOption, SetHelpOption, 804)),
    Int(1166, 2, 16, Hook(GetZoomRate, SetZoomRate, ZOOM_OUT_RATE)),
    Int(1167, 2, 8, Hook(GetZoomRate, SetZoomRate, ZOOM_IN_RATE)),
    Pattern(),
    Brightness(),
    ScreenSize(),
    ColourHalftone(),
};

// Keys 1186 and 1187 also appear in the Fonts table. They do not clash, because a key is looked up
// within its own section, and they have other places there: here 1187 is a bit of ModeWordA, in
// Fonts an int of the record.
const SettingKey kToolsKeys[] = {
    Int(1172, 1, 40, Field(&SettingsRecord::lineWidth)),
    Int(1180, 1, 7, Hook(GetBrushShape, SetBrushShape)),
    Name(1181, &kColourModels, Field(&SettingsRecord::colourModel)),
    Real(1182, 250, 4000, Field(&SettingsRecord::aspectRatio)),
    Real(1183, 250, 4000, Field(&SettingsRecord::customAspect)),
    Name(1184, &kAspectTypes, Field(&SettingsRecord::aspectType)),
    Flag(1185, Hook(GetSolidColors, SetSolidColors)),
    Letter(1186, &kGradients, Field(&SettingsRecord::gradientType)),
    Pattern(),
    Brightness(),
    ScreenSize(),
    ColourHalftone(),
    Flag(1187, Bits(ModeWordAOf, kGradientSolid)),
    Name(1173, &kUnits, Hook(GetCurrentUnit, SetCurrentUnit)),
};

const SettingKey kFilesKeys[] = {
    File(1190, Text(GetCutoutName, SetCutoutName)),
    File(1191, Text(GetPaletteName, SetPaletteName)),
    Name(1192, &kImageTypes, Hook(GetImageType, SetImageType)),
};

// The slots run from 3 down to 0, and reading follows the table, so fonts are handed to the font
// adder with slot 3 first and slot 0 last. Keys 1198 to 1204 all write the one textStyle word,
// each replacing only the bits under its own mask.
const SettingKey kFontsKeys[] = {
    File(1196, Text(GetFontName, SetFontName, 3)),
    File(1195, Text(GetFontName, SetFontName, 2)),
    File(1194, Text(GetFontName, SetFontName, 1)),
    File(1193, Text(GetFontName, SetFontName, 0)),
    Name(1197, &kFontFormats, Bits(ModeWordBOf, kBitmapFontFormat)),
    Name(1198, &kStyles, Bits(TextStyleOf, TEXT_STYLE_BITS)),
    Name(1199, &kAlignments, Bits(TextStyleOf, TEXT_ALIGNMENT_BITS)),
    Flag(1200, Bits(TextStyleOf, TEXT_BOLD)),
    Flag(1201, Bits(TextStyleOf, TEXT_ITALIC)),
    Flag(1203, Bits(TextStyleOf, TEXT_UNDERLINE)),
    Flag(1204, Bits(TextStyleOf, TEXT_TRANSPARENT)),
    Flag(1202, Bits(TextStyleOf, TEXT_SHADOW)),
    Letter(1186, &kGradients, Field(&SettingsRecord::textGradientType)),
    Flag(1187, Field(&SettingsRecord::textGradientSolid)),
    Int(1205, -500, 500, Field(&SettingsRecord::shadowX)),
    Int(1206, -500, 500, Field(&SettingsRecord::shadowY)),
    Flag(1207, Bits(TextStyleOf, TEXT_3DSHADOW)),
    Int(1208, 1, 4999, Field(&SettingsRecord::charSize)),
    Int(1209, -4999, 4999, Field(&SettingsRecord::intercharSpace)),
    Int(1210, -4999, 4999, Field(&SettingsRecord::interlineSpace)),
    Int(1211, -360, 360, Field(&SettingsRecord::italicSlant)),
    Int(1212, -360, 360, Field(&SettingsRecord::baseAngle)),
};

const SettingKey kPrintKeys[] = {
    Pattern(),
    Brightness(),
    ScreenSize(),
    ColourHalftone(),
    Int(1224, 3, 4, Field(&SettingsRecord::colourSepType)),
    Flag(1223, Field(&SettingsRecord::colourSeps)),
    Flag(1225, Field(&SettingsRecord::sepNames)),
    Flag(1226, Field(&SettingsRecord::regMarks)),
};

template <size_t N>
constexpr int Count(const SettingKey (&)[N])
{
    return (int)N;
}

} // namespace

// Display must stay at index 0 to agree with SECTION_DISPLAY. A section that contains halftone
// keys must name a record here: with -1, GetHalftoneField and SetHalftoneField would index in
// front of the halftone array.
const SettingsSectionTable SettingsSections[5] = {
    {1150, HALFTONE_SCREEN, kDisplayKeys, Count(kDisplayKeys)},
    {1151, HALFTONE_GRADIENT, kToolsKeys, Count(kToolsKeys)},
    {1152, -1, kFilesKeys, Count(kFilesKeys)},
    {1153, -1, kFontsKeys, Count(kFontsKeys)},
    {1154, HALFTONE_PRINTER, kPrintKeys, Count(kPrintKeys)},
};
