// Program-wide state of QVWAND and the shell routines every part calls.
//
// The start-up facts, the two mode words, the current tool, the current
// image slot and view, the child windows, and the declarations of the message
// boxes, progress, information line, field validation and dialog helpers.
#pragma once

#include "windows.h"

// The image slots (ImageSlots, CurrentImage, CurrentSlot()), the display
// palette state (DisplayPalette: PaletteMode, saved display palette, default
// black-and-white palette) and the default image resolution live in
// paint/imagestore/imagestore.h; the view records in paint/shell/views/.

// ---------------------------------------------------------------------------
// Sizes and limits
// ---------------------------------------------------------------------------

enum {
    kPathSize = 144,          // a DOS path with its terminator fits here
    kTextBufferSize = 148,    // the shared LoadText buffer
    kMemoryTextSize = 40,     // each of the MemoryErrorTexts
    kImageSlotCount = 4,
    kViewCount = 8,
    kToolInstanceCount = 16
};

// ---------------------------------------------------------------------------
// Start-up facts
// ---------------------------------------------------------------------------

struct DisplayCapsRecord {
    WORD bitsPixel;
    WORD planes;
    // 1 << (bits per pixel x planes), held in 32 bits and saturated so that
    // a display of more than 16 bits per pixel does not read as 0 colours.
    DWORD colours;
    WORD horzRes;
    WORD vertRes;
};

enum { kMemoryTextOperation = 0, kMemoryTextResize = 1, kMemoryTextCaption = 2 };

struct StartupState {
    HINSTANCE instance;
    HINSTANCE previousInstance;
    WORD winMajor;
    WORD winMinor;
    DWORD platformFlags;
    DisplayCapsRecord displayCaps;
    UINT scannerMessage;           // RegisterWindowMessage("QV Scanner")
    char memoryErrorTexts[3][kMemoryTextSize];
    FARPROC toolInstances[kToolInstanceCount];
    HACCEL accelerators;
    HWND modelessDialog;           // the one modeless dialog, 0 when none
    char startFileName[kPathSize];
    char untitledName[kPathSize];
    char defaultPaletteFile[kPathSize];
    char defaultSettingsFile[kPathSize];
    char currentDirectory[kPathSize];  // ends in a backslash
    BOOL shutDown;
    // Windows made at start-up.
    HWND mainWindow;
    HMENU menu;                    // menu 55, also while the layout hides it
    HWND toolbox;
    HWND paintArea;                // the one paint-area window of all views
    HWND widthBox;
    HWND paletteWindow;
    HWND infoLine;
};

extern StartupState Startup;

// ---------------------------------------------------------------------------
// Mode words
// ---------------------------------------------------------------------------

extern WORD ModeWordA;
extern WORD ModeWordB;

// ModeWordA, low byte: screen layout and help options.
enum {
    kLayoutScrollBars = 0x0001,
    kLayoutToolbox = 0x0002,
    kLayoutPalette = 0x0004,
    kLayoutMenu = 0x0008,
    kLayoutWidthBox = 0x0010,
    kLayoutCaptionBar = 0x0020,
    kContextHelp = 0x0040,
    kInfoLineHelp = 0x0080
};

// ModeWordA, high byte: the painting effect (one bit) and gradient solid.
enum {
    kEffectGradient = 0x0200,
    kGradientSolid = 0x0400,
    kEffectStandard = 0x0800,
    kEffectContrast = 0x1000,
    kEffectTint = 0x2000,
    kEffectBrightness = 0x4000,
    kEffectBlend = 0x8000,
    kEffectBitsA = kEffectGradient | kEffectStandard | kEffectContrast | kEffectTint |
                   kEffectBrightness | kEffectBlend
};

// ModeWordB.
enum {
    kEffectSmudge = 0x0001,
    kEffectTilePattern = 0x0002,
    kEffectBitsB = kEffectSmudge | kEffectTilePattern,
    kSolidColorsOnly = 0x0004,
    kPaletteFileLoadA = 0x0008,
    kPaletteFileLoadB = 0x0010,
    kBitmapFontFormat = 0x0040,
    kZoomGrid = 0x0400,
    kLocalUndoMode = 0x0800,
    kCancelRequested = 0x2000,
    kInfoLineShown = 0x4000
};

// ---------------------------------------------------------------------------
// Tools and the current view
// ---------------------------------------------------------------------------

typedef LRESULT (*ToolFunction)(HWND, UINT, WPARAM, LPARAM);

enum { kToolNone = 0, kToolLocalUndo = 18 };

extern int CurrentTool;                    // tool id 1-22, 0 for none
extern int PreviousTool;
extern ToolFunction CurrentToolFunction;   // 0 while no tool is current
extern int CurrentView;                    // index 0-7 of the current view

// Private messages of the tool protocol and the pattern box.
enum {
    WM_TOOLSELECT = 1126,
    WM_TOOLDEACTIVATE = 1127,
    WM_TOOLACTIVATE = 1128,
    WM_TOOLPAINT = 1228,
    PATBOX_HILITE = 1025,
    PATBOX_FREEBRUSHES = 1132,
    PATBOX_PALETTECHANGED = 1133,
    PATBOX_SETCELL = 1224,
    PATBOX_REBUILD = 1227
};

// ---------------------------------------------------------------------------
// Start-up, dialogs, extension libraries, other programs
// ---------------------------------------------------------------------------

// Runs a modal dialog from template id; "Not Enough Memory for Operation"
// and 0 when it cannot be created. module names the code group (may be 0).
int RunDialog(int templateId, HWND owner, DLGPROC procedure, LPCSTR module);

// The four-argument extension call: by Windows version (QV3 on Windows 3,
// QV2 on Windows 2; function 3 on Windows 2 answers 0x0212), and always
// through the Windows 2 library. 0 when the library or entry is missing.
LONG CallExtension(WORD argument1, WORD function, WORD argument3, LPVOID argument4);
LONG CallExtensionWin2(WORD argument1, WORD function, WORD argument3, LPVOID argument4);

// Starts another program with a command tail; 1 when started.
int StartProgram(LPCSTR program, LPCSTR commandTail, int showCommand);

// Non-zero when the program may end, 0 when the user cancelled.
BOOL ShutDown(HWND mainWindow, BOOL destroy);

// GetDeviceCaps of the display, from the cached facts where there are some.
int DisplayCapability(int index);

// Brings the menus up to date with the current image (or with none).
void RefreshMenus();

// ---------------------------------------------------------------------------
// Message boxes and texts
// ---------------------------------------------------------------------------

LPSTR LoadText(int id);        // the shared 148-character buffer
// Formats string id with printf's arguments into out (size bytes, always
// terminated); → the characters written.
int FormatText(LPSTR out, int size, int id, ...);
void ErrorBox(LPCSTR text);
void MemoryErrorBox();
void ResizeMemoryErrorBox();
int DriveNotReadyBox(char drive);  // IDABORT, IDRETRY or IDIGNORE
void WarningBox(LPCSTR text);
void NoteBox(LPCSTR text);
int QueryYesNo(LPCSTR text);       // IDYES or IDNO
int QueryYesNoCancel(LPCSTR text); // IDYES, IDNO or IDCANCEL

// ---------------------------------------------------------------------------
// Information line
// ---------------------------------------------------------------------------

enum { kProgressReading = 102, kProgressWriting = 103, kProgressPrinting = 105 };

extern int InfoLineFormatId;   // the current tool's position format, 1500-1509

void SetInfoLineText(LPCSTR text);  // 0 clears the line
void UpdateInfoLine();
void ShowHelpText(int id);          // 0 clears the line
void RefreshInfoLine();
void ShowStatusText(int id);
void ShowProgress(int percent, LPCSTR name, int kind);
void ShowWorking(int percent);
void FormatMeasure(LPSTR destination, int pixels, LONG resolution);
void ShowPosition(POINT windowPoint);
void ShowPositionAndDelta(POINT start, POINT end);
void ShowPositionDistanceAngle(POINT start, POINT end);

// ---------------------------------------------------------------------------
// Progress dialog and message pumping
// ---------------------------------------------------------------------------

int OpenProgress(LPCSTR operation, LPCSTR fileName);
void CloseProgress();
int PumpMessages();  // 1 to go on, 0 when cancelled
// Closes the file while pumping and reopens it at the same place; *file
// becomes the reopened handle.
int PumpMessagesKeepFile(HFILE* file, OFSTRUCT* fileStruct, UINT openMode);
BOOL ABORTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Dialog placement and field validation
// ---------------------------------------------------------------------------

void CentreDialog(HWND dialog);
// The checked button among the radio buttons first..last, or none.
int CheckedRadio(HWND dialog, int first, int last, int none);

int CheckNumericText(HWND dialog, int control, BOOL decimals, int messageId, BOOL allowSigned);
int ValidateIntField(HWND dialog, int control, int nameId, int minimum, int maximum,
                     int defaultValue, BOOL* ok, BOOL report);
LONG ValidateRealField(HWND dialog, int control, int nameId, LONG minimum, LONG maximum,
                       LONG current, BOOL* ok, BOOL report);
int ReadMeasureField(HWND dialog, int control, LONG* pixels, LONG resolution, BOOL allowSigned,
                     int messageId);
void WriteMeasureField(HWND dialog, int control, LONG pixels, LONG resolution, BOOL allowSigned);
void SetDialogScrollBar(HWND dialog, int control, int position, int minimum, int maximum);
