// The progress of an effect over a large rectangle.
#include "effect_progress.h"

#include "globals.h"
#include "imagestore.h"

namespace {

const int kPercentStep = 5;
const int kCompleteFormat = 1514;  // " %3d%% complete"

} // namespace

BOOL LargeEffectRect(const RECT& rect)
{
    return rect.right - rect.left + 1 > kEffectProgressLimit || rect.bottom - rect.top + 1 > kEffectProgressLimit;
}

BOOL EffectPercentShown(int percent, int lastShown)
{
    if (percent >= 100)
        return lastShown < 100;
    return lastShown < 0 || percent >= lastShown + kPercentStep;
}

EffectProgress::EffectProgress(BOOL active, LPCSTR dialogText)
    : active_(active), dialog_(FALSE), cancelled_(FALSE), lastShown_(-1)
{
    if (active_ && dialogText)
        dialog_ = OpenProgress(dialogText, CurrentSlot().fileName) != 0;
}

EffectProgress::~EffectProgress()
{
    if (active_ && !cancelled_)
        Show(100);
    if (dialog_) {
        CloseProgress();
        // The windows the dialog covered are repainted before the effect's
        // own repaint, so that the main window's background, drawn later,
        // does not cover the paint area again.
        if (Startup.mainWindow)
            UpdateWindow(Startup.mainWindow);
    }
}

BOOL EffectProgress::Step(long done, long total)
{
    if (!active_ || cancelled_)
        return !cancelled_;
    int percent = total > 0 ? (int)(done * 100 / total) : 100;
    if (percent < 100)
        Show(percent);
    if (dialog_ && !PumpMessages()) {
        MessageBeep(0);
        cancelled_ = TRUE;
    }
    return !cancelled_;
}

void EffectProgress::Show(int percent)
{
    if (!EffectPercentShown(percent, lastShown_))
        return;
    lastShown_ = percent;
    char text[kTextBufferSize];
    FormatText(text, sizeof text, kCompleteFormat, percent);
    SetInfoLineText(text);
    UpdateInfoLine();
}
