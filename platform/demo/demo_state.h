// What the demonstration program remembers: the name typed and the colour
// chosen in its dialog.
#pragma once

#include "windows.h"

#include <string>

struct DemoColour {
    const char* name;
    COLORREF rgb;
};

// The colours the dialog's list offers.
extern const DemoColour kDemoColours[];
extern const int kDemoColourCount;

struct DemoState {
    HINSTANCE instance = 0;
    std::string name;
    int colour = -1;  // index into kDemoColours; -1 before the first choice
};

DemoState& Demo();

// A text of the string table, with printf-style placeholders filled in.
std::string DemoText(UINT id, const char* first = "", const char* second = "");

// The Choose a Colour dialog: TRUE when the user confirmed a choice.
BOOL RunChooseDialog(HWND owner);
