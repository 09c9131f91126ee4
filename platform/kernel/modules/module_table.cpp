// The table of loaded modules: the program, the modules it links, and those
// loaded by LoadLibrary, each under a 16-bit handle.
#include "module_table.h"

#include "handle_range.h"
#include "module_search.h"

#include <dlfcn.h>
#include <link.h>

#include <cctype>
#include <map>
#include <vector>

namespace {

struct Table {
    std::map<HINSTANCE, LoadedModule> modules;
    std::map<HINSTANCE, HINSTANCE> aliases;  // alias -> module handle
    // Modules and aliases draw on this one range, and NewHandle checks both maps, so a number
    // never stands for a module and an alias at once.
    HandleRange handles{0x0100, 0x0FFF, 0x0100};  // module and instance handles
    HINSTANCE program = 0;
    // Lets DiscoverLinkedModules return early while the loader has added nothing.
    unsigned long long objectsSeen = 0;  // dl_iterate_phdr's count of additions
};

void EnterProgram(Table& table);

// Never destroyed: modules may be freed by other objects' destructors at exit.
Table& TheTable()
{
    static Table* table = nullptr;
    if (!table) {
        // The pointer is set before the table is filled because DiscoverLinkedModules, AddModule
        // and the LibMain calls they lead to come back through TheTable. They then get this table,
        // with the program already entered, instead of starting a second one.
        table = new Table;
        EnterProgram(*table);
        DiscoverLinkedModules(nullptr);
    }
    return *table;
}

HINSTANCE NewHandle(Table& table)
{
    return NextFreeHandle(table.handles, [&table](HANDLE handle) {
        return table.modules.count(handle) || table.aliases.count(handle);
    });
}

std::string BaseName(const std::string& path)
{
    size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WithoutExtension(const std::string& name)
{
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void EnterProgram(Table& table)
{
    LoadedModule program;
    program.path = ExecutablePath();
    program.dlHandle = dlopen(nullptr, RTLD_NOW);
    // The result is not tested: a program without a module definition is entered all the same,
    // under its file name. "/opt/app/Calc.exe" then becomes "CALC".
    ReadModuleSymbols(program.dlHandle, program);
    program.name = program.definition && program.definition->lpszModuleName
        ? UpperCaseName(program.definition->lpszModuleName)
        : UpperCaseName(WithoutExtension(BaseName(program.path)));
    program.usage = 1;
    program.permanent = true;
    program.handle = NewHandle(table);
    table.program = program.handle;
    table.modules[program.handle] = program;
}

// A symbol of the object behind `dlHandle` itself; dlsym alone would also
// find one of a library the object links.
void* OwnSymbol(void* dlHandle, const char* name)
{
    void* symbol = dlsym(dlHandle, name);
    if (!symbol)
        return nullptr;
    link_map* owner = nullptr;
    link_map* object = nullptr;
    Dl_info info;
    // dladdr1 gives the link map of the object that contains the symbol's address, dlinfo that of
    // the object behind the handle. Only when the two are the same does the object define the
    // symbol itself; otherwise a module's definition could be credited to a library that merely
    // links it.
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP))
        return nullptr;
    if (dlinfo(dlHandle, RTLD_DI_LINKMAP, &object) != 0)
        return nullptr;
    return owner == object ? symbol : nullptr;
}

int CollectObject(dl_phdr_info* info, size_t, void* data)
{
    auto* names = static_cast<std::vector<std::string>*>(data);
    // The main program is listed with an empty name. It is left out here because EnterProgram has
    // entered it already.
    if (info->dlpi_name && *info->dlpi_name)
        names->push_back(info->dlpi_name);
    return 0;
}

int ReadAdditions(dl_phdr_info* info, size_t, void* data)
{
    *static_cast<unsigned long long*>(data) = info->dlpi_adds;
    // A nonzero result stops the walk after the first object, which is enough because the count is
    // kept for the whole process.
    return 1;
}

// Takes over the caller's reference to `dlHandle`: it is closed when the object is no module or no
// handle is free, and otherwise kept in the table entry.
void EnterLinked(void* dlHandle, const std::string& path)
{
    LoadedModule module;
    if (!ReadModuleSymbols(dlHandle, module)) {
        dlclose(dlHandle);
        return;
    }
    module.path = path;
    module.dlHandle = dlHandle;  // held open so that the object stays loaded
    module.usage = 1;
    module.permanent = true;
    // The module is in the table before LibMain runs, so LibMain can look itself up by the handle
    // it receives. The pointer stays good if LibMain adds further modules, since map entries do
    // not move.
    LoadedModule* entered = AddModule(module);
    if (!entered) {
        dlclose(dlHandle);
        return;
    }
    // A linked module cannot refuse: the program is already running with it.
    if (module.definition->lpfnLibMain)
        module.definition->lpfnLibMain(entered->handle);
}

}  // namespace

std::string UpperCaseName(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ReadModuleSymbols(void* dlHandle, LoadedModule& module)
{
    if (!dlHandle)
        return false;
    module.definition =
        static_cast<const MODULEDEFINITION*>(OwnSymbol(dlHandle, QV_MODULE_DEFINITION_SYMBOL));
    module.resources =
        static_cast<const RESOURCEDIRECTORY*>(OwnSymbol(dlHandle, QV_RESOURCE_DIRECTORY_SYMBOL));
    // Without a name in the definition `module.name` is left alone, and AddModule later derives
    // one from the path.
    if (module.definition && module.definition->lpszModuleName)
        module.name = UpperCaseName(module.definition->lpszModuleName);
    return module.definition != nullptr;
}

void DiscoverLinkedModules(void* loading)
{
    Table& table = TheTable();
    unsigned long long additions = 0;
    dl_iterate_phdr(ReadAdditions, &additions);
    if (additions == table.objectsSeen)
        return;
    // Stored before any module is entered, so a call made from a LibMain below returns at once
    // unless more objects have been loaded by then.
    table.objectsSeen = additions;
    std::vector<std::string> names;
    // The names are collected first and the objects opened afterwards, because dlopen and LibMain
    // can change the loader's list while it is being walked.
    dl_iterate_phdr(CollectObject, &names);
    for (const std::string& name : names) {
        // RTLD_NOLOAD gives a handle only for an object already in the process, but it still adds
        // a reference. Each path below must therefore close the handle or hand it to EnterLinked.
        void* dlHandle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!dlHandle)
            continue;
        // dlopen returns the same handle for the same object, so comparing pointers is enough to
        // recognise the one being loaded and those already entered.
        if (dlHandle == loading || FindModuleByDlHandle(dlHandle)) {
            dlclose(dlHandle);
            continue;
        }
        EnterLinked(dlHandle, name);
    }
}

LoadedModule* FindModule(HINSTANCE handle)
{
    Table& table = TheTable();
    // Only one step is followed, so an alias has to map to a module's own handle and not to
    // another alias.
    auto alias = table.aliases.find(handle);
    if (alias != table.aliases.end())
        handle = alias->second;
    auto found = table.modules.find(handle);
    return found == table.modules.end() ? nullptr : &found->second;
}

LoadedModule* FindModuleByDlHandle(void* dlHandle)
{
    for (auto& [handle, module] : TheTable().modules) {
        if (module.dlHandle == dlHandle)
            return &module;
    }
    return nullptr;
}

LoadedModule* FindModuleByName(const char* name)
{
    // Both sides are cut to their base name and put in upper case. With a module at
    // "/lib/foo.dll", "C:\APPS\Foo.DLL" matches as "FOO.DLL" and "foo" matches without the
    // extension; folders are not compared. If several modules match, the one with the lowest
    // handle is returned.
    std::string wanted = UpperCaseName(BaseName(name));
    for (auto& [handle, module] : TheTable().modules) {
        std::string file = UpperCaseName(BaseName(module.path));
        if (wanted == module.name || wanted == file || wanted == WithoutExtension(file))
            return &module;
    }
    return nullptr;
}

LoadedModule* ProgramModule()
{
    return FindModule(TheTable().program);
}

LoadedModule* AddModule(const LoadedModule& module)
{
    Table& table = TheTable();
    HINSTANCE handle = NewHandle(table);
    // Tested before the map is indexed, since indexing with 0 would create an entry under the
    // handle that means failure.
    if (!handle)
        return nullptr;
    LoadedModule& entered = table.modules[handle];
    entered = module;
    // Set after the copy, which would otherwise bring in the handle field of the caller's module.
    entered.handle = handle;
    if (entered.name.empty())
        entered.name = UpperCaseName(WithoutExtension(BaseName(entered.path)));
    return &entered;
}

void RemoveModule(HINSTANCE handle)
{
    Table& table = TheTable();
    // Only the table entry goes: `dlHandle` is not closed here, and pointers to this LoadedModule
    // are invalid from now on. Aliases of the module are dropped too, so that none can stand for a
    // later module given the same number.
    table.modules.erase(handle);
    for (auto alias = table.aliases.begin(); alias != table.aliases.end();) {
        if (alias->second == handle)
            alias = table.aliases.erase(alias);
        else
            ++alias;
    }
}

HINSTANCE AddInstanceAlias(HINSTANCE target)
{
    Table& table = TheTable();
    HINSTANCE handle = NewHandle(table);
    if (handle)
        table.aliases[handle] = target;
    return handle;
}
