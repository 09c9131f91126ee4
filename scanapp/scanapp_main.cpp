// QVSCAN, the scanning application: started by the paint program with
// "FILE /CCLASS /FTIFF 5.0 /MMESSAGE", it scans one page through SANE,
// writes it to FILE as TIFF and posts MESSAGE to the window of class CLASS
// (wParam 1 and lParam 1 when the file was written, 0 and 0 when not).
// The answer is posted before the window appears: the paint program looks
// for the window right after the start and takes messages again only once
// it has found it, so the answer is waiting for it by then.
#include "kernel_file.h"
#include "kernel_module.h"
#include "scan_request.h"
#include "scanned_page.h"
#include "windows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kClassName[] = "QvScanWindow";
const char kCaption[] = "QV Scan";
// WIN.INI [QVSCAN] "Device": the SANE device, empty for the first one;
// "Resolution": dots per inch, 0 for the device's own.
const char kSection[] = "QVSCAN";
const char kDeviceKey[] = "Device";
const char kResolutionKey[] = "Resolution";
const int kDefaultResolution = 100;
const UINT WM_SCANDONE = WM_USER + 1;
const char kTailVariable[] = "QV_DOS_COMMAND_TAIL";

ScanRequest Request;
HWND PaintWindow = 0;

bool ScanToFile(const ScanRequest& request)
{
    char device[128] = {};
    GetProfileString(kSection, kDeviceKey, "", device, sizeof device);
    const int resolution = (int)GetProfileInt(kSection, kResolutionKey, kDefaultResolution);
    std::string host;
    std::string error = "the file name " + request.fileName + " is refused";
    ScannedPage page;
    const bool ok = DosPathToHost(request.fileName.c_str(), host) && ScanPage(device, resolution, page, error) &&
                    WriteTiffPage(host, page, error);
    if (!ok)
        std::fprintf(stderr, "QVSCAN: %s\n", error.c_str());
    return ok;
}

void Answer(const ScanRequest& request, bool written)
{
    PaintWindow = FindWindow(request.windowClass.c_str(), nullptr);
    if (!PaintWindow)
        return;
    const UINT message = RegisterWindowMessage(request.messageName.c_str());
    PostMessage(PaintWindow, message, written ? 1 : 0, written ? 1 : 0);
}

LRESULT ScanWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SCANDONE:
        // Returns once the paint program takes messages again, that is after
        // it has found this window: the window must not vanish before that.
        if (PaintWindow)
            SendMessage(PaintWindow, WM_NULL, 0, 0);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int RunScanner(HINSTANCE instance)
{
    WNDCLASS windowClass = {};
    windowClass.lpfnWndProc = ScanWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClass(&windowClass))
        return 1;
    Answer(Request, ScanToFile(Request));
    HWND window = CreateWindow(kClassName, kCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 240, 120,
                               0, 0, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    PostMessage(window, WM_SCANDONE, 0, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

// The tail as DOS hands it over, else the arguments joined.
std::string CommandTail(int argc, char** argv)
{
    if (const char* tail = std::getenv(kTailVariable))
        return tail;
    std::string joined;
    for (int i = 1; i < argc; ++i)
        joined += (i > 1 ? " " : "") + std::string(argv[i]);
    return joined;
}

}  // namespace

// No screen of its own: the application runs on the platform's headless
// screen, so it starts the same from a windowed or a headless paint program.
int main(int argc, char** argv)
{
    if (!ParseScanRequest(CommandTail(argc, argv), Request)) {
        std::fprintf(stderr, "usage: QVSCAN FILE /CCLASS /FTIFF 5.0 /MMESSAGE\n");
        return 2;
    }
    unsetenv(kTailVariable);
    HINSTANCE instance = PlatformProgramInstance();
    PlatformRegisterInstance();
    return RunScanner(instance);
}
