#include "scanner_link.h"

#include "dos.h"
#include "globals.h"
#include "imagestore.h"
#include "module.h"
#include "picture_commands.h"
#include "qvwand_ids.h"
#include "scan_names.h"
#include "views.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <strings.h>
#include <thread>

namespace {

const char kSection[] = "Scanner";
const char kKey[] = "QV Scanner";
const char kMainClass[] = "KXArtMainWindow";
const int kEntrySize = 101;
const int kClassSize = 41;
const int kNameBlockSize = 144;
// The scanning application is another process: its window appears some
// time after the start (ours shows it once the page is scanned), so the
// search is repeated for a while.
const int kFindAttempts = 1500;
const int kScannerUnavailableText = 1139;
const int kScannerOpenText = 1140;
const std::chrono::milliseconds kFindPause(20);

HWND ScannerWindow = 0;
HGLOBAL NameBlock = 0;

ScannerEntry ReadScannerEntry()
{
    char entry[kEntrySize] = {};
    GetProfileString(kSection, kKey, "", entry, sizeof entry);
    return SplitScannerEntry(entry);
}

bool FileExists(const std::string& name)
{
    OFSTRUCT ofs;
    return OpenFile(name.c_str(), &ofs, OF_EXIST) != HFILE_ERROR;
}

// Empty when the directory cannot be read (never the drive's root instead).
std::string CurrentDirectory()
{
    char folder[kNameBlockSize] = {};
    if (DosGetCurrentDir(0, folder, sizeof folder) != 0)
        return "";
    return std::string(1, (char)('A' + DosGetDrive())) + ":\\" + folder;
}

// Writes a scan name that does not exist yet into the name block, made when
// there is none. Without a block the name stays unset.
void PrepareNameBlock()
{
    if (!NameBlock)
        NameBlock = GlobalAlloc(GMEM_MOVEABLE, kNameBlockSize);
    if (!NameBlock)
        return;
    const std::string folder = CurrentDirectory();
    const std::string name = folder.empty() ? "" : ScanFileName(folder, LoadText(IDS_UNTITLED), FileExists);
    if (LPSTR text = (LPSTR)GlobalLock(NameBlock)) {
        std::snprintf(text, kNameBlockSize, "%s", name.size() < (size_t)kNameBlockSize ? name.c_str() : "");
        GlobalUnlock(NameBlock);
    }
}

void FreeNameBlock()
{
    if (NameBlock)
        GlobalFree(NameBlock);
    NameBlock = 0;
}

// Starts the program of the entry; FALSE when nothing was started (no
// memory, a tail DOS cannot take, a program that does not start).
BOOL StartScannerProgram(const std::string& program)
{
    LPSTR name = NameBlock ? (LPSTR)GlobalLock(NameBlock) : nullptr;
    if (!name) {
        MemoryErrorBox();
        return FALSE;
    }
    std::string tail;
    const bool fits = name[0] && ScanCommandTail(name, kMainClass, kKey, tail);
    GlobalUnlock(NameBlock);
    return fits && StartProgram(program.c_str(), tail.c_str(), SW_SHOWNORMAL);
}

HWND WaitForScannerWindow()
{
    for (int attempt = 0; attempt < kFindAttempts; ++attempt) {
        if (FindScannerWindow())
            return ScannerWindow;
        std::this_thread::sleep_for(kFindPause);
    }
    return 0;
}

// Without the scan's own name nothing is opened: a fallback name would
// open, and then delete, a user's file.
void OpenScannedPicture()
{
    LPSTR text = NameBlock ? (LPSTR)GlobalLock(NameBlock) : nullptr;
    if (!text)
        return;
    char name[kNameBlockSize];
    std::snprintf(name, sizeof name, "%s", text);
    GlobalUnlock(NameBlock);
    if (!name[0])
        return;
    if (OpenPictureFile(name, FORMAT_TIFF_UNCOMPRESSED)) {
        ImageSlot& image = CurrentSlot();
        image.flags |= IMAGE_MODIFIED;
        // The file is a hand-over only: the picture is new and has no name.
        std::snprintf(image.fileName, sizeof image.fileName, "%s", LoadText(IDS_UNTITLED_FILE));
        image.formatCode = FORMAT_PCX;
        SwitchView(CMD_VIEW1 + CurrentView);
    }
    OFSTRUCT ofs;
    OpenFile(name, &ofs, OF_DELETE);
}

}  // namespace

BOOL SCANENUMWINCALLBACK(HWND window, LPARAM)
{
    char className[kClassSize] = {};
    if (!GetClassName(window, className, sizeof className))
        return TRUE;
    const ScannerEntry entry = ReadScannerEntry();
    if (entry.windowClass.empty() || strcasecmp(entry.windowClass.c_str(), className) != 0)
        return TRUE;
    ScannerWindow = window;
    return FALSE;
}

HWND FindScannerWindow()
{
    ScannerWindow = 0;
    FARPROC instance = MakeProcInstance(ExportProc(SCANENUMWINCALLBACK), Startup.instance);
    if (!instance) {
        MemoryErrorBox();
        return 0;
    }
    WNDENUMPROC thunk = reinterpret_cast<WNDENUMPROC>(reinterpret_cast<void (*)()>(instance));
    EnumWindows(thunk, 0);
    FreeProcInstance(instance);
    return ScannerWindow;
}

void StartScan(HWND)
{
    if (!AnyViewFree(TRUE))
        return;
    if (ScannerWindow) {
        BringWindowToTop(ScannerWindow);
        return;
    }
    if (FindScannerWindow()) {
        ErrorBox(LoadText(kScannerOpenText));
        ScannerWindow = 0;
        return;
    }
    PrepareNameBlock();
    const ScannerEntry entry = ReadScannerEntry();
    // Without a start there is nothing to wait for.
    const bool started = !entry.program.empty() && StartScannerProgram(entry.program);
    if (started ? WaitForScannerWindow() : FindScannerWindow()) {
        DropDriverDC();
        ShowWindow(Startup.mainWindow, SW_SHOWMINNOACTIVE);
        return;
    }
    ErrorBox(LoadText(kScannerUnavailableText));
}

LRESULT ScannerReturnMessage(HWND window, WPARAM wParam, LPARAM lParam)
{
    // A message that answers no scan of ours opens nothing.
    if (!ScannerWindow)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    if (wParam == 1 && lParam != 0)
        OpenScannedPicture();
    CloseScannerLink();
    return 1;
}

void CloseScannerLink()
{
    ScannerWindow = 0;
    FreeNameBlock();
}
