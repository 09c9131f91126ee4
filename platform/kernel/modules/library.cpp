// LoadLibrary, FreeLibrary, GetProcAddress and the module queries.
#include "kernel_module.h"

#include "kernel_file.h"
#include "kernel_resource.h"
#include "module_search.h"
#include "module_table.h"
#include "platform.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// The classic LoadLibrary error numbers this loader gives.
constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kOutOfMemory = 8;
constexpr HINSTANCE kInvalidModule = 11;
constexpr HINSTANCE kInitFailed = 20;

// WEP's argument when a library is freed (rather than at system exit).
constexpr int kWepFreeDll = 0;

const MODULEEXPORT* FindExport(const MODULEDEFINITION* definition, LPCSTR name)
{
    if (!definition || !definition->lpExports || !name)
        return nullptr;
    bool byOrdinal = IS_INTRESOURCE(name);
    WORD ordinal = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    for (int i = 0; i < definition->nExports; ++i) {
        const MODULEEXPORT& entry = definition->lpExports[i];
        if (byOrdinal ? (entry.wOrdinal != 0 && entry.wOrdinal == ordinal)
                      : (entry.lpszName && strcasecmp(entry.lpszName, name) == 0))
            return &entry;
    }
    return nullptr;
}

HINSTANCE Unload(void* dlHandle, HINSTANCE error)
{
    dlclose(dlHandle);
    return error;
}

HINSTANCE EnterLoaded(void* dlHandle, const std::string& path)
{
    LoadedModule module;
    if (!ReadModuleSymbols(dlHandle, module))
        return Unload(dlHandle, kInvalidModule);
    // Modules this one links are entered, and initialised, before it.
    DiscoverLinkedModules(dlHandle);
    module.path = path;
    module.dlHandle = dlHandle;
    module.usage = 1;
    LoadedModule* entered = AddModule(module);
    if (!entered)
        return Unload(dlHandle, kOutOfMemory);
    HINSTANCE handle = entered->handle;
    // In the table already, so that LibMain may use its own handle.
    if (module.definition->lpfnLibMain && !module.definition->lpfnLibMain(handle)) {
        RemoveModule(handle);
        return Unload(dlHandle, kInitFailed);
    }
    return handle;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR lpszLibFileName)
{
    if (PlatformFaultHit(FAULT_LOADLIBRARY))
        return kOutOfMemory;
    std::string path = SearchModuleFile(lpszLibFileName);
    if (path.empty())
        return kFileNotFound;
    // Whatever the process linked before this call is entered first, so
    // that the object opened here is never taken for one of those.
    DiscoverLinkedModules(nullptr);
    void* dlHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dlHandle)
        return kInvalidModule;
    if (LoadedModule* known = FindModuleByDlHandle(dlHandle)) {
        dlclose(dlHandle);  // the table holds the object open already
        ++known->usage;
        return known->handle;
    }
    return EnterLoaded(dlHandle, path);
}

void FreeLibrary(HINSTANCE hLibModule)
{
    LoadedModule* module = FindModule(hLibModule);
    if (!module || module->handle != hLibModule)
        return;
    if (module->permanent) {
        if (module->usage > 1)
            --module->usage;
        return;
    }
    if (--module->usage > 0)
        return;
    if (const MODULEEXPORT* wep = FindExport(module->definition, "WEP"))
        // Through void(*)(): the one cast between function types that is
        // meant to carry any signature.
        reinterpret_cast<int (*)(int)>(reinterpret_cast<void (*)()>(wep->lpfn))(kWepFreeDll);
    void* dlHandle = module->dlHandle;
    RemoveModule(hLibModule);
    dlclose(dlHandle);
}

FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpszProcName)
{
    if (PlatformFaultHit(FAULT_GETPROCADDRESS))
        return nullptr;
    LoadedModule* module = FindModule(hModule);
    if (!module)
        return nullptr;
    const MODULEEXPORT* entry = FindExport(module->definition, lpszProcName);
    return entry ? entry->lpfn : nullptr;
}

HMODULE GetModuleHandle(LPCSTR lpszModuleName)
{
    if (!lpszModuleName)
        return 0;
    // The classic call also takes an instance handle in the low word.
    LoadedModule* module = IS_INTRESOURCE(lpszModuleName)
        ? FindModule(static_cast<HINSTANCE>(reinterpret_cast<uintptr_t>(lpszModuleName)))
        : FindModuleByName(lpszModuleName);
    return module ? module->handle : 0;
}

int GetModuleFileName(HINSTANCE hModule, LPSTR lpszFileName, int cbFileName)
{
    LoadedModule* module = FindModule(hModule);
    if (!module || !lpszFileName || cbFileName <= 0)
        return 0;
    // The programs think in DOS paths; a file outside every drive keeps
    // its host name.
    std::string name;
    if (!HostPathToDos(module->path.c_str(), name))
        name = module->path;
    size_t count = std::min(name.size(), static_cast<size_t>(cbFileName - 1));
    std::memcpy(lpszFileName, name.data(), count);
    lpszFileName[count] = '\0';
    return static_cast<int>(count);
}

int GetModuleUsage(HINSTANCE hModule)
{
    LoadedModule* module = FindModule(hModule);
    return module ? module->usage : 0;
}

HINSTANCE PlatformProgramInstance()
{
    LoadedModule* program = ProgramModule();
    return program ? program->handle : 0;
}
