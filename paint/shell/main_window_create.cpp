// The window classes of the shell and the main window with its five
// children.
#include "fonts.h"
#include "globals.h"
#include "imagestore.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "views.h"

#include <cstring>

namespace {

// Builds the program's windows from two tables, one of window classes and one of children.
// CreateMainWindow programs the display colours, registers the classes, loads the menu, creates
// the main window and then the children in table order; a failure at any of these except the
// colours returns 0. The main window's handle has to be in Startup before the first child is made,
// because CreateChild takes its parent from there, and each child's handle goes into the Startup
// field its table entry points to.
const UINT kChildClassStyle = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC;
const int kPaintAreaExtraBytes = 2;

struct ClassEntry {
    const char* name;
    WNDPROC procedure;
    UINT style;
    BOOL arrowCursor;
    int background;  // a COLOR_ index + 1, or -1 for the white stock brush
    int extraBytes;
};

const ClassEntry kShellClasses[] = {
    {"KXArtMainWindow", DWANDMAINWPROC, kChildClassStyle | CS_DBLCLKS, TRUE, COLOR_APPWORKSPACE + 1, 0},
    {"KXArtToolbox", TOOLBOXWPROC, kChildClassStyle | CS_DBLCLKS, TRUE, -1, 0},
    {"KXArtPaint", PAINTAREAWPROC, kChildClassStyle | CS_DBLCLKS, FALSE, -1, kPaintAreaExtraBytes},
    {"KXArtPatternbox", PATTERNBOXWPROC, kChildClassStyle | CS_DBLCLKS, TRUE, -1, 0},
    {"KXArtWidthIcon", WIDTHICONWPROC, kChildClassStyle, TRUE, -1, 0},
    {"KXArtInfoLine", INFOLINEWPROC, kChildClassStyle, TRUE, COLOR_WINDOW + 1, 0},
};

struct ChildEntry {
    int kind;
    const char* className;
    DWORD style;
    HWND StartupState::*window;
};

const ChildEntry kChildren[] = {
    {kChildToolbox, "KXArtToolbox", WS_CHILD | WS_BORDER, &StartupState::toolbox},
    {kChildPaintArea, "KXArtPaint", WS_CHILD | WS_BORDER, &StartupState::paintArea},
    {kChildWidthBox, "KXArtWidthIcon", WS_CHILD | WS_BORDER, &StartupState::widthBox},
    {kChildPalette, "KXArtPatternbox", WS_CHILD | WS_BORDER, &StartupState::paletteWindow},
    {kChildInfoLine, "KXArtInfoLine", WS_CHILD, &StartupState::infoLine},
};

// The display's colour table gets the default colours, so that 8-bit
// pictures show right before any palette is programmed.
void ProgramDefaultColourTable()
{
    if (Startup.displayCaps.colours != 256)
        return;
    HDC dc = GetDC(0);
    if (!dc)
        return;
#pragma pack(push, 1)
    // Packed to 6 bytes, with the colour at offset 2; ordinary alignment would put two padding
    // bytes after the index and the driver would read the colour from the wrong place.
    struct {
        WORD index;
        DWORD colour;
    } entry;
#pragma pack(pop)
    for (int i = 0; i < 256; ++i) {
        entry.index = (WORD)i;
        entry.colour = DefaultColour(i);
        Escape(dc, SETCOLORTABLE, sizeof entry, reinterpret_cast<LPCSTR>(&entry), nullptr);
    }
    entry.index = 0xFFFF;
    entry.colour = 0;
    Escape(dc, SETCOLORTABLE, sizeof entry, reinterpret_cast<LPCSTR>(&entry), nullptr);
    ReleaseDC(0, dc);
}

BOOL SmallDisplay()
{
    int vertical = Startup.displayCaps.vertRes;
    return vertical >= 300 && vertical <= 350;
}

BOOL CreateChild(const ChildEntry& entry)
{
    ChildPlacement place = ChildPlace(entry.kind);
    HWND child = CreateWindow(entry.className, "", entry.style, place.x, place.y, place.width, place.height,
                              Startup.mainWindow, 0, Startup.instance, nullptr);
    if (!child)
        return FALSE;
    // Stored before the window is shown: UpdateWindow paints at once, and the information line
    // paints nothing while its handle in Startup is 0.
    Startup.*entry.window = child;
    if (entry.kind == kChildPaintArea)
        InitViews(child);
    BOOL shown = entry.kind != kChildInfoLine || (ModeWordB & kInfoLineShown);
    ShowWindow(child, shown ? SW_SHOW : SW_HIDE);
    UpdateWindow(child);
    return TRUE;
}

} // namespace

BOOL RegisterShellClasses()
{
    HICON icon = LoadIcon(Startup.instance, "dwand");
    for (const ClassEntry& entry : kShellClasses) {
        WNDCLASS wc = {};
        wc.style = entry.style;
        wc.lpfnWndProc = entry.procedure;
        wc.cbWndExtra = entry.extraBytes;
        wc.hInstance = Startup.instance;
        wc.hIcon = std::strcmp(entry.name, "KXArtMainWindow") == 0 ? icon : 0;
        // Without a class cursor Windows leaves the pointer's shape alone, so the paint area can
        // set its own.
        wc.hCursor = entry.arrowCursor ? LoadCursor(0, IDC_ARROW) : 0;
        // System colour indexes plus 1 start at 1, so a negative value is free to mean the stock
        // brush.
        wc.hbrBackground = entry.background < 0 ? (HBRUSH)GetStockObject(WHITE_BRUSH) : (HBRUSH)entry.background;
        wc.lpszClassName = entry.name;
        if (!RegisterClass(&wc))
            return FALSE;
    }
    return TRUE;
}

HWND CreateMainWindow(int showState)
{
    ProgramDefaultColourTable();
    if (!RegisterShellClasses())
        return 0;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    if (SmallDisplay()) {
        // At 640 x 350 this gives 624 x 318; placed at 16, 16 the window reaches the right edge
        // exactly and stops 16 lines above the bottom.
        width = Startup.displayCaps.horzRes - 16;
        height = Startup.displayCaps.vertRes - 32;
    }
    HMENU menu = LoadMenu(Startup.instance, MAKEINTRESOURCE(IDM_MAINMENU));
    if (!menu)
        return 0;
    // A minimized start is asked for through the style, since the final SW_SHOW keeps the window's
    // current state.
    DWORD style = WS_OVERLAPPEDWINDOW | (showState == SW_SHOWMINNOACTIVE ? WS_MINIMIZE : 0);
    HWND main = CreateWindow("KXArtMainWindow", LoadText(IDS_PROGRAM_NAME), style, 16, 16, width, height, 0, menu,
                             Startup.instance, nullptr);
    if (!main) {
        // No window owns the menu yet, so nothing else would free it.
        DestroyMenu(menu);
        return 0;
    }
    Startup.mainWindow = main;
    Startup.menu = menu;
    FontMenuInit(menu);
    CurrentView = 0;
    CurrentImage = 0;
    for (const ChildEntry& entry : kChildren) {
        if (!CreateChild(entry)) {
            DestroyWindow(main);
            Startup.mainWindow = 0;
            return 0;
        }
    }
    ShowWindow(main, SW_SHOW);
    return main;
}
