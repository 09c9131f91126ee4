// The progress of an effect over a large rectangle: the progress dialog
// with its Cancel button ("Blending", "Smudging") and the information
// line's " %3d%% complete".
#pragma once

#include "windows.h"

// Rectangles more than this many pixels wide or high report their progress.
enum { kEffectProgressLimit = 50 };

BOOL LargeEffectRect(const RECT& rect);

// Whether percent is shown after lastShown (-1 before the first): the
// first, then at least 5 above the last, and 100 once.
BOOL EffectPercentShown(int percent, int lastShown);

// One effect's progress, from construction to destruction. Inactive, it
// shows nothing and never stops the effect.
class EffectProgress {
public:
    // dialogText 0: the information line only.
    EffectProgress(BOOL active, LPCSTR dialogText);
    // Shows 100 unless the user cancelled, and closes the dialog.
    ~EffectProgress();
    EffectProgress(const EffectProgress&) = delete;
    EffectProgress& operator=(const EffectProgress&) = delete;

    // done of total units finished: the percentage when it grew by 5, then,
    // while the dialog is open, the waiting messages. FALSE (after a beep)
    // when the user cancelled: the effect stops there.
    BOOL Step(long done, long total);

private:
    void Show(int percent);

    BOOL active_;
    BOOL dialog_;
    BOOL cancelled_;
    int lastShown_;
};
