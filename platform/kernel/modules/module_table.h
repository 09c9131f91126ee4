// The table of loaded modules behind the KERNEL module calls.
#pragma once

#include "kernel_resource.h"
#include "module.h"

#include <string>

struct LoadedModule {
    HINSTANCE handle = 0;
    std::string name;  // upper-case module name
    std::string path;  // host file name
    void* dlHandle = nullptr;
    const MODULEDEFINITION* definition = nullptr;
    const RESOURCEDIRECTORY* resources = nullptr;
    int usage = 0;
    // The program and the modules it links directly are never unloaded.
    bool permanent = false;
};

// Module and resource names compare in upper case.
std::string UpperCaseName(std::string text);

// The module of a handle; an instance alias gives the module it stands for.
LoadedModule* FindModule(HINSTANCE handle);
LoadedModule* FindModuleByDlHandle(void* dlHandle);
// By module name, or by file name with or without a directory and extension.
LoadedModule* FindModuleByName(const char* name);
LoadedModule* ProgramModule();

// Enters a module (without calling LibMain) and gives it a handle; nullptr
// when no handle is free.
LoadedModule* AddModule(const LoadedModule& module);
void RemoveModule(HINSTANCE handle);
// A further handle that stands for the module of `target`, as the handle of
// another instance of the same program; 0 when no handle is free.
HINSTANCE AddInstanceAlias(HINSTANCE target);

// Reads the definition and resources of a dlopen'ed object into `module`;
// false when the object defines no module. Only symbols defined by the
// object itself count, never those of the libraries it links.
bool ReadModuleSymbols(void* dlHandle, LoadedModule& module);
// Enters every module the process has linked since the last call, calling
// their LibMain; `loading` (the object LoadLibrary is opening) is skipped.
void DiscoverLinkedModules(void* loading);
