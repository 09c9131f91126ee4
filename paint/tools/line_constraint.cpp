// The Shift/Spacebar line constraint of the brush and eraser tools: the
// pointer is clipped to one screen row or column through an anchor.
#include "tools.h"

// kNoAnchor in anchor.x alone means there is no anchor; anchor.y is then not looked at.
LineConstraintState LineConstraint = {{kNoAnchor, 0}, FALSE, FALSE, FALSE};

namespace {

BOOL MousePresent() { return GetSystemMetrics(SM_MOUSEPRESENT) != 0; }

void LoadFormat() { InfoLineFormatId = LineConstraintFormat(LineConstraint.on, LineConstraint.vertical, MousePresent()); }

BOOL ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

} // namespace

int LineConstraintFormat(BOOL on, BOOL vertical, BOOL mousePresent)
{
    if (!mousePresent)
        return 1500;
    if (on)
        return vertical ? 1509 : 1508;
    return vertical ? 1507 : 1506;
}

void ReapplyCursorClip()
{
    if (LineConstraint.anchor.x == kNoAnchor) {
        ClipCursor(nullptr);
        return;
    }
    RECT line;
    if (LineConstraint.vertical) {
        // The clip's right edge is exclusive, so an anchor at x = 300 gives 300 to 301: one
        // column, where the pointer can move just up and down.
        line = RECT{LineConstraint.anchor.x, 0, LineConstraint.anchor.x + 1, GetSystemMetrics(SM_CYSCREEN)};
    } else {
        line = RECT{0, LineConstraint.anchor.y, GetSystemMetrics(SM_CXSCREEN), LineConstraint.anchor.y + 1};
    }
    ClipCursor(&line);
}

void SetLineConstraint(BOOL on, BOOL vertical)
{
    // Reduced to 0 or 1 so that the comparison with the stored values below holds for other
    // nonzero arguments too.
    on = on != 0;
    vertical = vertical != 0;
    if (on == LineConstraint.on && vertical == LineConstraint.vertical)
        return;
    LineConstraint.on = on;
    LineConstraint.vertical = vertical;
    if (on) {
        // Switching between row and column while the constraint is on keeps the first anchor.
        if (LineConstraint.anchor.x == kNoAnchor)
            GetCursorPos(&LineConstraint.anchor);
    } else {
        // Without an anchor, the ReapplyCursorClip call below frees the pointer.
        LineConstraint.anchor.x = kNoAnchor;
    }
    ReapplyCursorClip();
    LoadFormat();
}

void BeginLineConstraint()
{
    if (ShiftDown())
        SetLineConstraint(TRUE, LineConstraint.vertical);
    // SetLineConstraint returns early when nothing changes, so the format is loaded here in either
    // case.
    LoadFormat();
}
