// A tiny module for the loader tests, built as QVTEST.DLL and, refusing
// its load, as QVREFUSE.DLL.
#include "windows.h"

namespace {

// Any function as an export; through void(*)() so that no warning is due.
template <typename F>
FARPROC Export(F* function)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

HINSTANCE g_libMainHandle = 0;
int g_libMainCalls = 0;
void (*g_wepHook)(int) = nullptr;

int LibMain(HINSTANCE hInstance)
{
    g_libMainHandle = hInstance;
    ++g_libMainCalls;
    return MODULE_ACCEPTS_LOAD;
}

LONG Answer()
{
    return 42;
}

LONG LibMainHandle()
{
    return g_libMainHandle;
}

LONG LibMainCalls()
{
    return g_libMainCalls;
}

void SetWepHook(void (*hook)(int))
{
    g_wepHook = hook;
}

int WEP(int nParameter)
{
    if (g_wepHook)
        g_wepHook(nParameter);
    return 1;
}

const MODULEEXPORT kExports[] = {
    {"WEP", 1, Export(WEP)},
    {"Answer", 5, Export(Answer)},
    {"LibMainHandle", 6, Export(LibMainHandle)},
    {"LibMainCalls", 0, Export(LibMainCalls)},
    {"SetWepHook", 7, Export(SetWepHook)},
};

}  // namespace

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    MODULE_NAME, "Loader test module", kExports, sizeof kExports / sizeof kExports[0], LibMain,
};
