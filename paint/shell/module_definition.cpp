// QVWAND as a module: its name and the procedures it exports by name.
#include "globals.h"
#include "module.h"
#include "shell_procs.h"
#include "brush_tool.h"
#include "freehand.h"
#include "tools.h"
#include "views.h"

namespace {

// Pairs the name of each exported window procedure, dialog procedure and tool function with its
// address, and hands the table over in one module definition. The definition points at the table
// instead of copying it, so the table has to stay at file scope and live as long as the program.
const MODULEEXPORT kExports[] = {
    {"DWANDMAINWPROC", 0, ExportProc(DWANDMAINWPROC)},
    {"TOOLBOXWPROC", 0, ExportProc(TOOLBOXWPROC)},
    {"PAINTAREAWPROC", 0, ExportProc(PAINTAREAWPROC)},
    {"PATTERNBOXWPROC", 0, ExportProc(PATTERNBOXWPROC)},
    {"WIDTHICONWPROC", 0, ExportProc(WIDTHICONWPROC)},
    {"WIDTHBOXWPROC", 0, ExportProc(WIDTHBOXWPROC)},
    {"INFOLINEWPROC", 0, ExportProc(INFOLINEWPROC)},
    {"SHOWSCREENWPROC", 0, ExportProc(SHOWSCREENWPROC)},
    {"ABORTDLG", 0, ExportProc(ABORTDLG)},
    {"NEWDLG", 0, ExportProc(NEWDLG)},
    {"STATUSDLG", 0, ExportProc(STATUSDLG)},
    {"FILESTATUSDLG", 0, ExportProc(FILESTATUSDLG)},
    {"ABOUTDLG", 0, ExportProc(ABOUTDLG)},
    {"ZOOMDLG", 0, ExportProc(ZOOMDLG)},
    {"SETLAYOUTDLG", 0, ExportProc(SETLAYOUTDLG)},
    {"WIDTHDLG", 0, ExportProc(WIDTHDLG)},
    {"BRUSHSHAPESDLG", 0, ExportProc(BRUSHSHAPESDLG)},
    {"ASPECTDLG", 0, ExportProc(ASPECTDLG)},
    {"DAUBWANDFUNCTION", 0, ExportProc(DAUBWANDFUNCTION)},
    {"ERASERFUNCTION", 0, ExportProc(ERASERFUNCTION)},
    {"SPRAYFUNCTION", 0, ExportProc(SPRAYFUNCTION)},
};

} // namespace

// The count comes from the table's size, so a new row needs no change here. The linkage
// specification also gives this const object external linkage, which a const at this level would
// otherwise lack.
extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "QVWAND", "QV Daubwand paint program", kExports, (int)(sizeof kExports / sizeof kExports[0]), nullptr};
