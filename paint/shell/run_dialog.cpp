// Every modal dialog of the program runs through RunDialog.
#include "globals.h"

int RunDialog(int templateId, HWND owner, DLGPROC procedure, LPCSTR module)
{
    FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(procedure), Startup.instance);
    int result = DialogBox(Startup.instance, MAKEINTRESOURCE(templateId), owner,
                           reinterpret_cast<DLGPROC>(instance));
    FreeProcInstance(instance);
    if (result == -1) {
        MemoryErrorBox();
        return 0;
    }
    if (module) {
        HMODULE group = GetModuleHandle(module);
        if (group)
            GlobalLRUOldest(group);
    }
    return result;
}
