// Start-up of QVWAND, in its order: the facts about Windows and the display,
// the second-copy refusal, the virtual-memory client, the proof that 8-bit
// pictures can be drawn, the image slots, the main window and its children,
// the display-palette path, the first image and the settings file.
#include "display_caps.h"
#include "dos.h"
#include "extension_call.h"
#include "fonts.h"
#include "globals.h"
#include "imagestore.h"
#include "palette_file.h"
#include "qvwand_ids.h"
#include "settings.h"
#include "shell_procs.h"
#include "tools.h"
#include "start_file_name.h"
#include "views.h"

#include <cstdio>
#include <cstring>

void ReadDisplayCaps();

namespace {

const int kToolInstanceAbortDialog = 15;

// Copies text into a field of size bytes; FALSE (field emptied) when it
// would not fit.
BOOL CopyBounded(LPSTR field, int size, LPCSTR text)
{
    size_t length = std::strlen(text);
    if (length >= (size_t)size) {
        field[0] = 0;
        return FALSE;
    }
    std::memcpy(field, text, length + 1);
    return TRUE;
}

void ReadVersion()
{
    DWORD version = GetVersion();
    Startup.winMajor = LOBYTE(LOWORD(version));
    Startup.winMinor = HIBYTE(LOWORD(version));
}

BOOL ProveDriverContext()
{
    HDC dc = FormatMemoryDC(8, 1);
    if (!dc)
        return FALSE;
    DeleteDC(dc);
    DropDriverDC();
    return TRUE;
}

void LoadMemoryErrorTexts()
{
    LoadString(Startup.instance, IDS_NO_MEMORY, Startup.memoryErrorTexts[kMemoryTextOperation], kMemoryTextSize);
    LoadString(Startup.instance, IDS_RESIZE_MEMORY, Startup.memoryErrorTexts[kMemoryTextResize], kMemoryTextSize);
    LoadString(Startup.instance, IDS_ERROR_CAPTION, Startup.memoryErrorTexts[kMemoryTextCaption], kMemoryTextSize);
}

// "C:\DIR\" with the backslash at the end; the root when it cannot be read
// or would not fit.
void ReadCurrentDirectory()
{
    char directory[kPathSize];
    char drive = (char)('A' + DosGetDrive());
    char path[kPathSize + 4];
    if (DosGetCurrentDir(0, directory, sizeof directory) != 0)
        directory[0] = 0;
    snprintf(path, sizeof path, "%c:\\%s", drive, directory);
    if (!CopyBounded(Startup.currentDirectory, kPathSize, path) ||
        !AppendBackslash(Startup.currentDirectory, kPathSize))
        snprintf(Startup.currentDirectory, kPathSize, "%c:\\", drive);
}

// The start file name: the command line completed to a full path, or
// "Untitled.pcx". A name that does not fit is refused as no name.
void ChooseStartFileName(LPCSTR commandLine)
{
    int formatCode = CurrentSlot().formatCode ? CurrentSlot().formatCode : FORMAT_PCX;
    if (!CompleteStartFileName(commandLine, Startup.currentDirectory, &formatCode, Startup.startFileName,
                               kPathSize))
        LoadString(Startup.instance, IDS_UNTITLED_FILE, Startup.startFileName, kPathSize);
    CurrentSlot().formatCode = (WORD)formatCode;
    for (ImageSlot& slot : ImageSlots)
        CopyBounded(slot.fileName, IMAGE_NAME_SIZE, Startup.startFileName);
}

void ChooseDefaultNames()
{
    LoadString(Startup.instance, IDS_UNTITLED, Startup.untitledName, kPathSize);
    snprintf(Startup.defaultPaletteFile, kPathSize, "%.*s.PAL", kPathSize - 5, Startup.untitledName);
    snprintf(Startup.defaultSettingsFile, kPathSize, "%.*s.INI", kPathSize - 5, Startup.untitledName);
}

void StartFirstImage(BOOL haveCommandLine, int showState)
{
    HWND main = Startup.mainWindow;
    if (!main)
        return;
    if (haveCommandLine) {
        if (showState == SW_SHOWMINNOACTIVE)
            PostMessage(main, WM_COMMAND, CMD_OPEN, 2);
        else
            SendMessage(main, WM_COMMAND, CMD_OPEN, 2);
    } else if (showState != SW_SHOWMINNOACTIVE) {
        PostMessage(main, WM_COMMAND, CMD_OPEN, 1);
    }
}

BOOL RegisterShowScreenClass()
{
    WNDCLASS wc = {};
    wc.style = CS_CLASSDC;
    wc.lpfnWndProc = SHOWSCREENWPROC;
    wc.hInstance = Startup.instance;
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "KXArtShow";
    return RegisterClass(&wc) != 0;
}

BOOL HasCommandLine(LPCSTR commandLine)
{
    if (!commandLine)
        return FALSE;
    for (const char* c = commandLine; *c; ++c) {
        if (*c != ' ' && *c != '\t')
            return TRUE;
    }
    return FALSE;
}

} // namespace

int InitProgram(LPCSTR commandLine, int showState)
{
    ReadVersion();
    Startup.platformFlags = (DWORD)CallExtension(0, EXT_WINDOWS_FLAGS, 0, nullptr);
    ReadDisplayCaps();
    if (Startup.previousInstance) {
        ErrorBox(LoadText(IDS_SECOND_COPY));
        return 0;
    }
    if (!VmInit(Startup.instance)) {
        ErrorBox(LoadText(IDS_NO_VIRTUAL_MEMORY));
        return 0;
    }
    if (!ProveDriverContext()) {
        ErrorBox(LoadText(IDS_NO_DRIVER));
        VmExit();
        return 0;
    }
    SetCursor(LoadCursor(0, IDC_WAIT));
    InitImageSlots();
    Startup.toolInstances[kToolInstanceAbortDialog] = ExportProc(ABORTDLG);
    LoadMemoryErrorTexts();
    DisplayPalette.defaultMono = CreateDefaultMonoPalette();
    ReadCurrentDirectory();
    BOOL haveCommandLine = HasCommandLine(commandLine);
    ChooseStartFileName(haveCommandLine ? commandLine : nullptr);
    ChooseDefaultNames();
    Startup.mainWindow = CreateMainWindow(showState);
    if (!Startup.mainWindow) {
        // Running on without a main window would leave nothing to end the
        // loop: stop here in order.
        MemoryErrorBox();
        VmExit();
        return 0;
    }
    Startup.scannerMessage = RegisterWindowMessage("QV Scanner");
    DecidePaletteMode();
    SetWindowText(Startup.mainWindow, LoadText(IDS_PROGRAM_NAME));
    StartFirstImage(haveCommandLine, showState);
    if (!RegisterShowScreenClass())
        MemoryErrorBox();
    ReleaseCapture();
    RegisterSettingsLoaders(LoadPaletteFile, FontSlotFromSettings);
    ReadStartupSettings();
    ApplyToolSettings();
    RefreshMenus();
    ShowHelpChecks();
    CheckMenuItem(GetMenu(Startup.mainWindow), CMD_SOLIDCOLORS, MF_BYCOMMAND | MF_UNCHECKED);
    SetCursor(LoadCursor(0, IDC_ARROW));
    return 1;
}
