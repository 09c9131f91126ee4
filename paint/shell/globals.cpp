// The program-wide state of QVWAND.
#include "globals.h"

StartupState Startup;

// Every layout element and both help options are on at start-up; the
// information line is shown.
WORD ModeWordA = kLayoutScrollBars | kLayoutToolbox | kLayoutPalette | kLayoutMenu | kLayoutWidthBox |
                 kLayoutCaptionBar | kContextHelp | kInfoLineHelp;
WORD ModeWordB = kInfoLineShown;

int CurrentTool = kToolNone;
int PreviousTool = kToolNone;
ToolFunction CurrentToolFunction = nullptr;
int CurrentView = 0;
int InfoLineFormatId = 1500;
