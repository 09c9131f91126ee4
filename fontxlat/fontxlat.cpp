// FONTXLAT start-up: the window class, the main window, the message loop,
// the main window's procedure and the command table.
#include "fontxlat.h"
#include "fontxlat_ids.h"
#include "module.h"

#include <cstring>

// Starts the program and routes its commands. WinMain fills this shared state before it creates
// the window, since the dialogs and commands take the instance and owner window from it. The
// message loop offers messages to the accelerator table first; the resulting WM_COMMAND reaches
// XFERWP, which passes it to RunCommand directly or through RunAccelerator.
XlatState Xlat;

namespace {

const int kWindowX = 10;
const int kWindowY = 10;
const int kWindowWidth = 350;
const int kWindowHeight = 50;
// An accelerator's id is its menu command's id plus 1000, which lets XFERWP tell the two apart by
// wParam alone.
const int kAcceleratorBase = 1000;

void AboutCommand()
{
    DialogBox(Xlat.instance, MAKEINTRESOURCE(DLG_ABOUT), Xlat.mainWindow, ABOUTDLG);
}

void ExitCommand()
{
    PostQuitMessage(0);
}

struct Command {
    int id;
    void (*run)();
};

const Command kCommands[] = {
    {CMD_TO_FNT, TranslateToFnt},   {CMD_FROM_FNT, TranslateFromFnt}, {CMD_TO_FON, TranslateToFon},
    {CMD_FROM_FON, TranslateFromFon}, {CMD_EXIT, ExitCommand},         {CMD_ABOUT, AboutCommand},
};

// An id that is not in the table does nothing.
void RunCommand(int id)
{
    for (const Command& c : kCommands)
        if (c.id == id) {
            c.run();
            return;
        }
}

// An accelerator runs its menu command only while the menu holds it enabled.
void RunAccelerator(int id)
{
    const int command = id - kAcceleratorBase;
    // An id without a menu item gives -1 and runs nothing.
    UINT state = GetMenuState(GetMenu(Xlat.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED)))
        RunCommand(command);
}

const MODULEEXPORT kExports[] = {
    {"XFERWP", 0, ExportProc(XFERWP)},
    {"FILEDLG", 0, ExportProc(FILEDLG)},
    {"ANAMEDLG", 0, ExportProc(ANAMEDLG)},
    {"ABOUTDLG", 0, ExportProc(ABOUTDLG)},
};

bool RegisterXlatClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = XFERWP;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "FONTXLAT");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A class background may be a system colour index plus one, so that index 0 is not taken for a
    // null brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszMenuName = "FONTXLAT2";
    wc.lpszClassName = Xlat.className;
    return RegisterClass(&wc) != 0;
}

}  // namespace

extern "C" const MODULEDEFINITION QvModuleDefinition = {
    "FONTXLAT", "Windows Font Translator for VNX System", kExports,
    static_cast<int>(sizeof kExports / sizeof kExports[0]), nullptr};

LRESULT XFERWP(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Closing destroys the window, and its WM_DESTROY then posts the quit message that ends the
    // loop in WinMain.
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        if (wParam > kAcceleratorBase)
            RunAccelerator(wParam);
        else
            RunCommand(wParam);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

BOOL ABOUTDLG(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND) {
        EndDialog(dialog, TRUE);
        return TRUE;
    }
    return FALSE;
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show)
{
    Xlat.instance = instance;
    if (previous) {
        // A further copy takes the class name, caption and accelerators of
        // the first.
        GetInstanceData(previous, reinterpret_cast<BYTE*>(&Xlat.className), sizeof Xlat.className);
        GetInstanceData(previous, reinterpret_cast<BYTE*>(&Xlat.caption), sizeof Xlat.caption);
        GetInstanceData(previous, reinterpret_cast<BYTE*>(&Xlat.accelerators), sizeof Xlat.accelerators);
    } else {
        LoadString(instance, STR_CLASS, Xlat.className, sizeof Xlat.className);
        LoadString(instance, STR_CAPTION, Xlat.caption, sizeof Xlat.caption);
        // Registration reads Xlat.className, so the strings have to be loaded first.
        if (!RegisterXlatClass(instance))
            return 0;
        Xlat.accelerators = LoadAccelerators(instance, "FONTXLAT");
        PublishInstanceData(&Xlat.className, sizeof Xlat.className);
        PublishInstanceData(&Xlat.caption, sizeof Xlat.caption);
        PublishInstanceData(&Xlat.accelerators, sizeof Xlat.accelerators);
    }
    Xlat.mainWindow = CreateWindow(Xlat.className, Xlat.caption, WS_OVERLAPPEDWINDOW, kWindowX, kWindowY,
                                   kWindowWidth, kWindowHeight, 0, 0, instance, nullptr);
    if (!Xlat.mainWindow)
        return 0;
    ShowWindow(Xlat.mainWindow, show);
    UpdateWindow(Xlat.mainWindow);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // A translated key has already been sent to the window as a command, so it must not be
        // dispatched as a key too.
        if (!TranslateAccelerator(Xlat.mainWindow, Xlat.accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // GetMessage has returned 0 for WM_QUIT, whose wParam carries the exit code given to
    // PostQuitMessage.
    return static_cast<int>(msg.wParam);
}
