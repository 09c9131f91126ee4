// The module's description and its exports with their fixed ordinals.
#include "vnxlib.h"

namespace {

// Lists the functions that programs can reach by name or by ordinal, and hands them to the
// platform in the module definition. Programs may be bound to the numbers, so an ordinal must stay
// with its function.
const MODULEEXPORT kExports[] = {
    {"VNXVIRTUALNOTIFY", 1, ExportProc(&VNXVIRTUALNOTIFY)},
    {"VNXVIRTUALINIT", 2, ExportProc(&VNXVIRTUALINIT)},
    {"VNXVIRTUALEXIT", 3, ExportProc(&VNXVIRTUALEXIT)},
    {"VNXVIRTUALALLOC", 4, ExportProc(&VNXVIRTUALALLOC)},
    {"VNXVIRTUALFREE", 5, ExportProc(&VNXVIRTUALFREE)},
    {"VNXVIRTUALLOCK", 6, ExportProc(&VNXVIRTUALLOCK)},
    {"VNXVIRTUALUNLOCK", 7, ExportProc(&VNXVIRTUALUNLOCK)},
    {"VNXVIRTUALDIRTY", 8, ExportProc(&VNXVIRTUALDIRTY)},
    {"VNXVIRTUALCOMPACT", 9, ExportProc(&VNXVIRTUALCOMPACT)},
    {"VNXVIRTUALDISCARD", 10, ExportProc(&VNXVIRTUALDISCARD)},
    {"VNXVIRTUALINITSUB", 11, ExportProc(&VNXVIRTUALINITSUB)},
    {"VIRTRECALCDISKSPACE", 12, ExportProc(&VIRTRECALCDISKSPACE)},
    {"VIRTTOTALSIZE", 13, ExportProc(&VIRTTOTALSIZE)},
    {"VNXVIRTUALSIZE", 14, ExportProc(&VNXVIRTUALSIZE)},
    {"VNXVIRTUALREALLOC", 15, ExportProc(&VNXVIRTUALREALLOC)},
    {"VIRTUALDUMP", 16, ExportProc(&VIRTUALDUMP)},
};

}  // namespace

// The count follows the array, so a new row needs no edit here. The extern gives the const
// external linkage, which a plain const would lack.
extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "VNXLIB", "VNX Function Library", kExports, int(sizeof kExports / sizeof kExports[0]), nullptr};
