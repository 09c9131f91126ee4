// ShutDown: closes every image with its save question, then releases the
// program's resources once, in order. The session-end questions release
// nothing until the session really ends.
#include "fonts.h"
#include "halftone.h"
#include "globals.h"
#include "imagestore.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "shutdown.h"
#include "tile.h"
#include "views.h"

#include <cstring>

namespace {

BOOL ImageIsModified(const ImageSlot& slot) { return slot.pixels && (slot.flags & IMAGE_MODIFIED); }

BOOL OtherViewShows(int slot, int view)
{
    for (const ViewRecord& record : Views) {
        if (record.number != view && record.slot == slot)
            return TRUE;
    }
    return FALSE;
}

// Asks "Save changes in file '%s'?"; FALSE for Cancel or a failed save.
BOOL AnswerSaveQuestion(int slot)
{
    char text[kTextBufferSize + kPathSize];
    FormatText(text, sizeof text, IDS_SAVE_CHANGES, ImageSlots[slot].fileName);
    int answer = QueryYesNoCancel(text);
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES) {
        SendMessage(Startup.mainWindow, WM_COMMAND, CMD_SAVE, 0);
        return !ImageIsModified(ImageSlots[slot]);
    }
    return TRUE;
}

// The current window first, then every other window that shows an image.
BOOL CloseEveryImage()
{
    for (int guard = 0; guard < kViewCount; ++guard) {
        int view = CurrentViewRecord().slot != kNoImage ? CurrentView : FirstViewWithImage();
        if (view < 0)
            return TRUE;
        if (view != CurrentView)
            SwitchView(CMD_VIEW1 + view);
        if (!CloseCurrentImage())
            return FALSE;
    }
    return FirstViewWithImage() < 0;
}

void ReleaseResources()
{
    FreeScratchBitmap();
    for (FARPROC& instance : Startup.toolInstances)
        instance = nullptr;
    FreeDisplayPalettes();
    ReleaseFonts();
    FreeHalftoneResources();
    DiscardTile();
    VmExit();
    DropDriverDC();
}

void ForgetWindows()
{
    Startup.mainWindow = Startup.toolbox = Startup.paintArea = 0;
    Startup.widthBox = Startup.paletteWindow = Startup.infoLine = 0;
}

} // namespace

BOOL CloseCurrentImage()
{
    int slot = CurrentViewRecord().slot;
    if (slot == kNoImage)
        return TRUE;
    // Strokes still in the drawing buffer count as changes of the image.
    CommitEdits();
    if (!OtherViewShows(slot, CurrentView)) {
        if (ImageIsModified(ImageSlots[slot]) && !AnswerSaveQuestion(slot))
            return FALSE;
        FreeImage(slot);
        ImageSlots[slot].fileName[0] = 0;
    }
    CloseView(CurrentView);
    RefreshMenus();
    return TRUE;
}

BOOL ShutDown(HWND mainWindow, BOOL destroy)
{
    if (Startup.shutDown)
        return TRUE;
    if (ModeWordB & kEffectTilePattern)
        SendMessage(mainWindow, WM_COMMAND, CMD_STANDARD, 0);
    if (!CloseEveryImage())
        return FALSE;
    ClipCursor(nullptr);
    LeaveClipboardChain(mainWindow);
    if (Startup.paintArea)
        SendMessage(Startup.paintArea, WM_TOOLDEACTIVATE, (WPARAM)CurrentTool, 0);
    if (destroy) {
        DestroyWindow(mainWindow);
        ForgetWindows();
    }
    ReleaseResources();
    Startup.shutDown = TRUE;
    return TRUE;
}

BOOL QueryEndSession()
{
    for (int slot = 0; slot < kImageSlotCount; ++slot) {
        if (ImageIsModified(ImageSlots[slot]) && !AnswerSaveQuestion(slot))
            return FALSE;
    }
    return TRUE;
}

void EndSession(HWND mainWindow)
{
    // Every question was answered when the session end was asked for.
    for (ImageSlot& slot : ImageSlots)
        slot.flags &= ~IMAGE_MODIFIED;
    ShutDown(mainWindow, TRUE);
}
