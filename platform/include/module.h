// What a module (a shared library the platform loads by file name) tells the
// platform about itself: the part of a module-definition file that the
// loader reads. Every module defines exactly one QvModuleDefinition.
#pragma once

#include "types.h"

struct MODULEEXPORT {
    const char* lpszName;  // exported name, matched without regard to case
    WORD wOrdinal;         // fixed ordinal; 0 for none
    FARPROC lpfn;
};

struct MODULEDEFINITION {
    const char* lpszModuleName;   // "VNXLIB", "QV3", "KAVEX801", ...
    const char* lpszDescription;  // the DESCRIPTION line of the module
    const MODULEEXPORT* lpExports;
    int nExports;
    // Called once when the module is first loaded; 0 refuses the load.
    int (*lpfnLibMain)(HINSTANCE hInstance);
};

#define QV_MODULE_DEFINITION_SYMBOL "QvModuleDefinition"

// Every module defines this symbol; protected visibility keeps each module's
// references on its own definition when several modules are loaded at once.
extern "C" __attribute__((visibility("protected"))) const MODULEDEFINITION QvModuleDefinition;

// Turns a function of any signature into an export table entry.
template <typename F>
inline FARPROC ExportProc(F* function)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}
