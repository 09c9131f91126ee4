// Where the parts of a window's non-client area lie (screen coordinates).
#pragma once

#include "window.h"

struct NonClientLayout {
    RECT frameInner{0, 0, 0, 0};  // inside the border or frame
    RECT caption{0, 0, 0, 0};     // the title bar (empty without WS_CAPTION)
    RECT sysBox{0, 0, 0, 0};
    RECT minBox{0, 0, 0, 0};
    RECT maxBox{0, 0, 0, 0};
    RECT menuBar{0, 0, 0, 0};
    RECT vscroll{0, 0, 0, 0};
    RECT hscroll{0, 0, 0, 0};
    RECT sizeBox{0, 0, 0, 0};     // the corner between two scroll bars
    int frame = 0;                // width of the border or frame
    bool thick = false;
};

NonClientLayout LayoutNonClient(const Window* w, const RECT& windowRect);
bool HasCaption(DWORD style);
