// Calls into the display extension libraries: the library is loaded for the
// call and freed again, as the running Windows generation asks.
#include "extension_call.h"
#include "globals.h"

namespace {

const WORD kWindows2Flags = 0x0212;

LONG CallLibrary(LPCSTR library, WORD argument1, WORD function, WORD argument3, LPVOID argument4)
{
    HINSTANCE module = LoadLibrary(library);
    if (module < 32)
        return 0;
    FARPROC found = GetProcAddress(module, EXTENSION_ENTRY_NAME);
    EXTENSIONPROC entry = reinterpret_cast<EXTENSIONPROC>(reinterpret_cast<void (*)()>(found));
    LONG result = entry ? (LONG)entry(argument1, function, argument3, argument4) : 0;
    FreeLibrary(module);
    return result;
}

} // namespace

LONG CallExtension(WORD argument1, WORD function, WORD argument3, LPVOID argument4)
{
    if (Startup.winMajor <= 2) {
        if (function == EXT_WINDOWS_FLAGS)
            return kWindows2Flags;
        return CallLibrary("QV2.DLL", argument1, function, argument3, argument4);
    }
    return CallLibrary("QV3.DLL", argument1, function, argument3, argument4);
}

LONG CallExtensionWin2(WORD argument1, WORD function, WORD argument3, LPVOID argument4)
{
    return CallLibrary("QV2.DLL", argument1, function, argument3, argument4);
}
