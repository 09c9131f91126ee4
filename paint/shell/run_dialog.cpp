// Every modal dialog of the program runs through RunDialog.
#include "globals.h"
#include "module.h"

// Runs the dialog through a procedure instance that is freed once DialogBox returns. A failed
// start, -1, becomes an error box and 0, so callers see it as a dialog that was not confirmed.
int RunDialog(int templateId, HWND owner, DLGPROC procedure, LPCSTR module)
{
    FARPROC instance = MakeProcInstance(ExportProc(procedure), Startup.instance);
    DLGPROC thunk = reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(instance));
    int result = DialogBox(Startup.instance, MAKEINTRESOURCE(templateId), owner, thunk);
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
