// The module description and the export table of the driver: every entry
// point by name and by its ordinal of the display-driver interface.
#include "kavex801.h"
#include "module.h"

namespace kavex {

namespace {

// Ties the driver's entry points to the names and ordinals under which they are exported. The
// table is private to this unit and is reached from outside through QvModuleDefinition, which
// carries its address and its length. A function missing from the table is therefore not offered
// by that definition, even if it is implemented and declared. Most ordinals are named constants,
// while USERREPAINTDISABLE states its number directly; a name and its ordinal must stay on the
// same row as the function they stand for.
const MODULEEXPORT kExports[] = {
    {"BITBLT", ORD_BITBLT, ExportProc(BITBLT)},
    {"COLORINFO", ORD_COLORINFO, ExportProc(COLORINFO)},
    {"CONTROL", ORD_CONTROL, ExportProc(CONTROL)},
    {"DISABLE", ORD_DISABLE, ExportProc(DISABLE)},
    {"ENABLE", ORD_ENABLE, ExportProc(ENABLE)},
    {"ENUMDFONTS", ORD_ENUMDFONTS, ExportProc(ENUMDFONTS)},
    {"ENUMOBJ", ORD_ENUMOBJ, ExportProc(ENUMOBJ)},
    {"OUTPUT", ORD_OUTPUT, ExportProc(OUTPUT)},
    {"PIXEL", ORD_PIXEL, ExportProc(PIXEL)},
    {"REALIZEOBJECT", ORD_REALIZEOBJECT, ExportProc(REALIZEOBJECT)},
    {"STRBLT", ORD_STRBLT, ExportProc(STRBLT)},
    {"SCANLR", ORD_SCANLR, ExportProc(SCANLR)},
    {"DEVICEMODE", ORD_DEVICEMODE, ExportProc(DEVICEMODE)},
    {"EXTTEXTOUT", ORD_EXTTEXTOUT, ExportProc(EXTTEXTOUT)},
    {"GETCHARWIDTH", ORD_GETCHARWIDTH, ExportProc(GETCHARWIDTH)},
    {"DEVICEBITMAP", ORD_DEVICEBITMAP, ExportProc(DEVICEBITMAP)},
    {"FASTBORDER", ORD_FASTBORDER, ExportProc(FASTBORDER)},
    {"SETATTRIBUTE", ORD_SETATTRIBUTE, ExportProc(SETATTRIBUTE)},
    {"DEVICEBITMAPBITS", ORD_DEVICEBITMAPBITS, ExportProc(DEVICEBITMAPBITS)},
    {"CREATEBITMAP", ORD_CREATEBITMAP, ExportProc(CREATEBITMAP)},
    {"DIBSCREENBLT", ORD_DIBSCREENBLT, ExportProc(DIBSCREENBLT)},
    {"SETPALETTE", ORD_SETPALETTE, ExportProc(SETPALETTE)},
    {"GETPALETTE", ORD_GETPALETTE, ExportProc(GETPALETTE)},
    {"SETPALETTETRANSLATE", ORD_SETPALETTETRANSLATE, ExportProc(SETPALETTETRANSLATE)},
    {"GETPALETTETRANSLATE", ORD_GETPALETTETRANSLATE, ExportProc(GETPALETTETRANSLATE)},
    {"UPDATECOLORS", ORD_UPDATECOLORS, ExportProc(UPDATECOLORS)},
    {"STRETCHBLT", ORD_STRETCHBLT, ExportProc(STRETCHBLT)},
    {"WEP", ORD_WEP, ExportProc(WEP)},
    {"END_SCANLINE", OS_ENDNSCAN, ExportProc(END_SCANLINE)},
    {"INQUIRE", ORD_INQUIRE, ExportProc(INQUIRE)},
    {"SETCURSOR", ORD_SETCURSOR, ExportProc(SETCURSOR)},
    {"MOVECURSOR", ORD_MOVECURSOR, ExportProc(MOVECURSOR)},
    {"CHECKCURSOR", ORD_CHECKCURSOR, ExportProc(CHECKCURSOR)},
    {"USERREPAINTDISABLE", 500, ExportProc(USERREPAINTDISABLE)},
};

}  // namespace

}  // namespace kavex

// The extern "C" keeps the symbol's name unmangled and also gives this const object external
// linkage, which a const at namespace scope would otherwise lack. The entry count is computed from
// the array, so adding or removing a row needs no change here.
extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "KAVEX801",
    "Kavex Display : 100, 96, 96 : Video Seven VRAM VGA 640x480x256 colors driver.",
    kavex::kExports,
    sizeof kavex::kExports / sizeof kavex::kExports[0],
    nullptr,
};
