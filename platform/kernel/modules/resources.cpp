// The resource loader calls over the directories that compiled resource
// scripts leave in the modules.
#include "kernel_resource.h"

#include "handle_range.h"
#include "module_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A resource as FindResource hands it out: the module and the place of the
// entry in its directory, checked again at each use since the module may
// have been freed meanwhile.
struct FoundResource {
    // The module's own handle, never an alias, so that all instances of a program share one entry.
    HINSTANCE module;
    int index;
};

struct LoadedResource {
    HRSRC source;
    int loads;
    // A copy of the resource, so the memory LockResource gives out outlives the module.
    std::vector<BYTE> bytes;
};

struct ResourceTables {
    std::map<HRSRC, FoundResource> found;
    // The two ranges do not overlap, so a handle from FindResource is never also one from
    // LoadResource.
    HandleRange foundHandles{0x1000, 0x17FF, 0x1000};
    std::map<HGLOBAL, LoadedResource> loaded;
    HandleRange loadedHandles{0x1800, 0x1FFF, 0x1800};
};

ResourceTables& Tables()
{
    static ResourceTables* tables = new ResourceTables;
    return *tables;
}

// A resource name or type: a number (MAKEINTRESOURCE or "#123") or a name.
struct ResourceKey {
    // 0 means that the key is a name, which is why "#0" is refused in ReadKey.
    WORD id = 0;
    std::string name;
};

bool ReadKey(LPCSTR text, ResourceKey& key)
{
    if (!text)
        return false;
    // This has to come before any look at the characters: such a value is a number in the form of
    // a pointer and must not be read through.
    if (IS_INTRESOURCE(text)) {
        key.id = static_cast<WORD>(reinterpret_cast<uintptr_t>(text));
        return true;
    }
    if (text[0] == '#') {
        char* end = nullptr;
        unsigned long id = std::strtoul(text + 1, &end, 10);
        // "#123" gives 123. "#" has no digits, "#12x" has something after them, and "#70000" does
        // not fit in a WORD, so these fail.
        if (end == text + 1 || *end != '\0' || id == 0 || id > 0xFFFF)
            return false;
        key.id = static_cast<WORD>(id);
        return true;
    }
    key.name = UpperCaseName(text);
    return !key.name.empty();
}

bool Matches(const RESOURCEENTRY& entry, WORD type, const ResourceKey& name)
{
    if (entry.wType != type)
        return false;
    // A numeric key matches only entries without a name, and a name only entries that have one.
    // The name comparison is exact, with the key already in upper case.
    if (name.id != 0)
        return entry.wId == name.id && !entry.lpszName;
    return entry.lpszName && name.name == entry.lpszName;
}

// The index of the resource in the module's directory, or -1.
int FindEntry(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType)
{
    ResourceKey name, type;
    LoadedModule* module = FindModule(hInstance);
    // A type must come down to a number, either directly or as "#10"; a type given by name finds
    // nothing.
    if (!module || !module->resources || !ReadKey(lpszName, name) || !ReadKey(lpszType, type) || type.id == 0)
        return -1;
    const RESOURCEDIRECTORY& directory = *module->resources;
    for (int i = 0; i < directory.nEntries; ++i) {
        if (Matches(directory.lpEntries[i], type.id, name))
            return i;
    }
    return -1;
}

const RESOURCEENTRY* EntryOf(HRSRC hResInfo)
{
    auto found = Tables().found.find(hResInfo);
    if (found == Tables().found.end())
        return nullptr;
    LoadedModule* module = FindModule(found->second.module);
    // The index is compared with the directory's present size, as the handle may now belong to a
    // module with fewer entries.
    if (!module || !module->resources || found->second.index >= module->resources->nEntries)
        return nullptr;
    return &module->resources->lpEntries[found->second.index];
}

}  // namespace

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType)
{
    int index = FindEntry(hInstance, lpszName, lpszType);
    if (index < 0)
        return 0;
    // FindEntry has succeeded, so the module exists. Taking its own handle turns an alias into the
    // module it stands for.
    HINSTANCE module = FindModule(hInstance)->handle;
    ResourceTables& tables = Tables();
    // Finding the same resource again returns its earlier handle. LoadResource depends on this, as
    // it recognises a loaded resource by its HRSRC.
    for (const auto& [handle, found] : tables.found) {
        if (found.module == module && found.index == index)
            return handle;
    }
    HRSRC handle = NextFreeHandle(tables.foundHandles, [&tables](HANDLE h) { return tables.found.count(h) > 0; });
    if (handle)
        tables.found[handle] = FoundResource{module, index};
    return handle;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC hResInfo)
{
    const RESOURCEENTRY* entry = EntryOf(hResInfo);
    if (!entry)
        return 0;
    ResourceTables& tables = Tables();
    for (auto& [handle, loaded] : tables.loaded) {
        // A repeated load shares the copy and only raises the count, so each LoadResource needs
        // its own FreeResource.
        if (loaded.source == hResInfo) {
            ++loaded.loads;
            return handle;
        }
    }
    HGLOBAL handle = NextFreeHandle(tables.loadedHandles, [&tables](HANDLE h) { return tables.loaded.count(h) > 0; });
    if (handle)
        tables.loaded[handle] = LoadedResource{hResInfo, 1, std::vector<BYTE>(entry->lpData, entry->lpData + entry->cbData)};
    return handle;
}

void* LockResource(HGLOBAL hResData)
{
    auto loaded = Tables().loaded.find(hResData);
    if (loaded == Tables().loaded.end())
        return nullptr;
    // The pointer stays good until the last FreeResource erases the entry; there is no lock count.
    return loaded->second.bytes.data();
}

BOOL FreeResource(HGLOBAL hResData)
{
    auto loaded = Tables().loaded.find(hResData);
    // The result is reversed from the usual sense: TRUE for a handle that is not loaded, FALSE
    // when a load was given back.
    if (loaded == Tables().loaded.end())
        return TRUE;
    // After two loads the first call brings the count from 2 to 1 and keeps the bytes; the second
    // reaches 0 and releases them.
    if (--loaded->second.loads == 0)
        Tables().loaded.erase(loaded);
    return FALSE;
}

DWORD SizeofResource(HINSTANCE, HRSRC hResInfo)
{
    const RESOURCEENTRY* entry = EntryOf(hResInfo);
    return entry ? entry->cbData : 0;
}

bool FindResourceBytes(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType, ResourceBytes& bytes)
{
    int index = FindEntry(hInstance, lpszName, lpszType);
    if (index < 0)
        return false;
    const RESOURCEENTRY& entry = FindModule(hInstance)->resources->lpEntries[index];
    // Points straight into the module's own data, without a copy, so the result must not be used
    // after the module is unloaded.
    bytes.data = entry.lpData;
    bytes.size = entry.cbData;
    return true;
}

// Strings live in bundles of 16: bundle (id / 16) + 1 holds, for each of
// its ids in turn, a length byte and that many characters.
int LoadString(HINSTANCE hInstance, UINT idString, LPSTR lpszBuffer, int cchBuffer)
{
    if (!lpszBuffer || cchBuffer <= 0)
        return 0;
    // Set before the lookups, so every later return of 0 leaves an empty string in the buffer.
    lpszBuffer[0] = '\0';
    ResourceBytes bundle;
    // For id 37, 37 >> 4 is 2, so the bundle is number 3, and 37 & 15 leaves 5 strings to skip.
    if (idString > 0xFFFF || !FindResourceBytes(hInstance, MAKEINTRESOURCE((idString >> 4) + 1), RT_STRING, bundle))
        return 0;
    DWORD at = 0;
    for (UINT skip = idString & 15; skip > 0; --skip) {
        if (at >= bundle.size)
            return 0;
        // A damaged length byte can carry `at` beyond the bundle; the test at the top of the loop
        // or the one after it catches that before the next byte is read.
        at += 1 + bundle.data[at];
    }
    if (at >= bundle.size)
        return 0;
    DWORD length = bundle.data[at];
    // `at` is below the size here, so the subtraction cannot wrap.
    if (length > bundle.size - at - 1)
        return 0;
    // One place is kept for the terminator: 8 characters into a buffer of 5 copies 4 and returns
    // 4.
    DWORD count = std::min<DWORD>(length, static_cast<DWORD>(cchBuffer - 1));
    std::memcpy(lpszBuffer, bundle.data + at + 1, count);
    lpszBuffer[count] = '\0';
    return static_cast<int>(count);
}
