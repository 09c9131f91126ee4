// A module linked directly: QVLINKED by the loader test program, as the
// paint program links its virtual-memory library, and QVDEP by the module
// QVUSER.
#include "windows.h"

namespace {

// Any function as an export; through void(*)() so that no warning is due.
template <typename F>
FARPROC Export(F* function)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

int g_libMainCalls = 0;

int LibMain(HINSTANCE)
{
    ++g_libMainCalls;
    return 1;
}

LONG LibMainCalls()
{
    return g_libMainCalls;
}

const MODULEEXPORT kExports[] = {
    {"LibMainCalls", 3, Export(LibMainCalls)},
};

}  // namespace

// Called by the test program through the link, not through the loader.
extern "C" int QvLinkedPing()
{
    return 7;
}

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    MODULE_NAME, "Directly linked test module", kExports, 1, LibMain,
};
