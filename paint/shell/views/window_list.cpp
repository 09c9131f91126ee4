// The Window menu's list of the eight views: new views, switching, closing,
// the item texts, and showing a new image in a view.
#include "views.h"
#include "../shell_procs.h"
#include "../../resources/qvwand_ids.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// A view is free when its slot is kNoImage. The lowest free number wins; -1 means that all are
// taken.
int FirstFreeView()
{
    for (int i = 0; i < kViewCount; ++i) {
        if (Views[i].slot == kNoImage) {
            return i;
        }
    }
    return -1;
}

BOOL SameFileName(const ImageSlot& a, const ImageSlot& b)
{
    // Compares without regard to case and without the directory, so equally named files from
    // different directories count as duplicates.
    return strcasecmp(FileNamePart(a.fileName), FileNamePart(b.fileName)) == 0;
}

// Numbers the views of a slot 1, 2, ... in view order, or 0 for a single one.
void RenumberCopies(int slot)
{
    // Counted beforehand because a lone view gets 0 rather than 1. Closing one of three views
    // leaves the others as 1 and 2; closing another leaves 0.
    int count = 0;
    for (int i = 0; i < kViewCount; ++i) {
        count += Views[i].slot == slot;
    }
    int next = 1;
    for (int i = 0; i < kViewCount; ++i) {
        if (Views[i].slot == slot) {
            Views[i].copyNumber = count > 1 ? next++ : 0;
        }
    }
}

// Numbers the images in use that share slot's file name, leaving slot out.
void RenumberDuplicates(int slot)
{
    // The slot's own file name is still the key for the comparison, so it must be intact when this
    // runs, although the slot itself gets no number.
    int count = 0;
    for (int i = 0; i < MAX_IMAGE_SLOTS; ++i) {
        count += i != slot && ImageSlots[i].pixels && SameFileName(ImageSlots[i], ImageSlots[slot]);
    }
    int next = 1;
    for (int i = 0; i < MAX_IMAGE_SLOTS; ++i) {
        if (i != slot && ImageSlots[i].pixels && SameFileName(ImageSlots[i], ImageSlots[slot])) {
            ImageSlots[i].duplicateNumber = count > 1 ? next++ : 0;
        }
    }
}

BOOL SlotShown(int slot)
{
    for (int i = 0; i < kViewCount; ++i) {
        if (Views[i].slot == slot) {
            return TRUE;
        }
    }
    return FALSE;
}

// The duplicate-name number a new image gets among the images in use.
void NumberNewImage(int slot)
{
    ImageSlot& image = ImageSlots[slot];
    WORD highest = 0;
    BOOL others = FALSE;
    for (int i = 0; i < MAX_IMAGE_SLOTS; ++i) {
        ImageSlot& other = ImageSlots[i];
        if (i == slot || !other.pixels || !SameFileName(other, image)) {
            continue;
        }
        others = TRUE;
        // An image that was alone with its name carries 0; it becomes 1 so that the new one can be
        // 2.
        if (other.duplicateNumber == 0) {
            other.duplicateNumber = 1;
        }
        if (other.duplicateNumber > highest) {
            highest = other.duplicateNumber;
        }
    }
    // Continues after the highest number and leaves gaps open: beside images numbered 1 and 3, the
    // new one gets 4.
    image.duplicateNumber = others ? highest + 1 : 0;
}

void UpdateAllWindowMenuItems()
{
    for (int i = 0; i < kViewCount; ++i) {
        UpdateWindowMenuItem(i);
    }
}

// Sets the globals that say what is current and does no repainting or fitting; callers do that
// afterwards.
void MakeCurrent(int viewNumber)
{
    CurrentView = viewNumber;
    ViewRecord& view = Views[viewNumber];
    // The paint window's first extra word holds the number of the view it shows.
    if (view.window) {
        SetWindowWord(view.window, 0, (WORD)viewNumber);
    }
    // For an empty view CurrentImage keeps its former value, so it alone does not tell whether the
    // current view shows an image.
    if (view.slot != kNoImage) {
        CurrentImage = view.slot;
    }
}

}  // namespace

const char* FileNamePart(const char* path)
{
    // A path without a backslash is returned whole; one ending in a backslash gives an empty
    // string. The result points into path and lives only as long as it does.
    const char* slash = strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// View 0 with CAT.BMP, copy number 2 and 50 percent gives "&1. CAT.BMP     (1:2)   50%": the name
// is padded to 12 characters and the percentage to 4, and the missing duplicate number is shown as
// 1.
void FormatWindowMenuText(char* out, size_t size, int viewNumber, const char* path, int duplicateNumber,
                          int copyNumber, int percent, BOOL hasImage)
{
    if (!hasImage) {
        snprintf(out, size, "&%d.", viewNumber + 1);
        return;
    }
    char name[IMAGE_NAME_SIZE + 32];
    int length = snprintf(name, sizeof name, "%-12s", FileNamePart(path));
    // snprintf returns the length it needed, not the length it wrote. After a cut-off name, name +
    // length would lie outside the array, so the numbers are left out.
    if ((duplicateNumber || copyNumber) && length >= 0 && (size_t)length < sizeof name) {
        snprintf(name + length, sizeof name - length, "(%d:%d)", duplicateNumber ? duplicateNumber : 1,
                 copyNumber ? copyNumber : 1);
    }
    snprintf(out, size, "&%d. %s %4d%%", viewNumber + 1, name, percent);
}

void UpdateWindowMenuItem(int viewNumber)
{
    if (viewNumber < 0 || viewNumber >= kViewCount) {
        return;
    }
    HMENU menu = ProgramMenu();
    const ViewRecord& view = Views[viewNumber];
    const ImageSlot* image = ViewImage(view);
    // A slot without pixels counts as no image: the item then shows just its number and is greyed.
    BOOL hasImage = image && image->pixels;
    char text[IMAGE_NAME_SIZE + 64];
    FormatWindowMenuText(text, sizeof text, viewNumber, hasImage ? image->fileName : "", hasImage ? image->duplicateNumber : 0,
                         view.copyNumber, ZoomPercent(view), hasImage);
    UINT state = hasImage ? MF_ENABLED : MF_GRAYED;
    if (hasImage && viewNumber == CurrentView) {
        state |= MF_CHECKED;
    }
    // ModifyMenu replaces the item's state along with its text, so the check mark and greying have
    // to be passed again each time.
    ModifyMenu(menu, CMD_VIEW1 + viewNumber, MF_BYCOMMAND | MF_STRING | state, CMD_VIEW1 + viewNumber, text);
    // New Window depends on the current view, whichever view's item is being updated.
    const ImageSlot* current = ViewImage(CurrentViewRecord());
    EnableMenuItem(menu, CMD_NEWWINDOW, MF_BYCOMMAND | (current && current->pixels ? MF_ENABLED : MF_GRAYED));
}

int FirstImageSlotFree()
{
    int slot = FindFreeImageSlot();
    if (slot < 0) {
        NoteBox(LoadText(IDS_ALL_SLOTS_IN_USE));
    }
    return slot;
}

BOOL AnyViewFree(BOOL report)
{
    BOOL slotFree = FindFreeImageSlot() >= 0;
    BOOL viewFree = FirstFreeView() >= 0;
    if (slotFree && viewFree) {
        return TRUE;
    }
    if (report) {
        // If both slots and views have run out, the slot message is the one shown.
        NoteBox(LoadText(slotFree ? IDS_ALL_VIEWS_IN_USE : IDS_ALL_SLOTS_IN_USE));
    }
    return FALSE;
}

int FirstViewWithImage()
{
    for (int i = 0; i < kViewCount; ++i) {
        if (Views[i].slot != kNoImage) {
            return i;
        }
    }
    return -1;
}

// Opens CurrentImage in a free view and switches to it. A clone takes over origin and zoom from
// the current view; otherwise the view starts at the top-left corner at 1:1.
BOOL NewView(BOOL clone)
{
    int free = FirstFreeView();
    if (free < 0) {
        NoteBox(LoadText(IDS_ALL_VIEWS_IN_USE));
        return FALSE;
    }
    ViewRecord& previous = CurrentViewRecord();
    ViewRecord& view = Views[free];
    view.slot = CurrentImage;
    view.originX = clone ? previous.originX : 0;
    view.originY = clone ? previous.originY : 0;
    view.zoomIn = clone ? previous.zoomIn : 1;
    view.zoomOut = clone ? previous.zoomOut : 1;
    view.copyNumber = 0;
    if (clone) {
        // A view that was alone becomes copy 1, so the search below finds at least 1 and the clone
        // gets 2 or more. Copies 1 and 2 are followed by 3.
        if (previous.copyNumber == 0) {
            previous.copyNumber = 1;
        }
        int highest = 0;
        for (int i = 0; i < kViewCount; ++i) {
            if (i != free && Views[i].slot == CurrentImage && Views[i].copyNumber > highest) {
                highest = Views[i].copyNumber;
            }
        }
        view.copyNumber = highest + 1;
        // The previous view's number may just have changed from 0 to 1, which its menu text shows.
        UpdateWindowMenuItem(previous.number);
    }
    UpdateWindowMenuItem(free);
    ExtendDrawingBuffer(view, nullptr);
    // Works only because view.slot is already set: SwitchView ignores a view without an image.
    SwitchView(CMD_VIEW1 + free);
    return TRUE;
}

// Takes the menu command id, not the view number. Ids outside the list and empty views are
// ignored, leaving the current view as it was.
void SwitchView(int commandId)
{
    int number = commandId - CMD_VIEW1;
    if (number < 0 || number >= kViewCount || Views[number].slot == kNoImage) {
        return;
    }
    HWND paintArea = CurrentViewRecord().window;
    // CommitEdits is given no view, so it has to run before MakeCurrent changes which one is
    // current. The same goes for the tool's deactivation below.
    CommitEdits();
    if (paintArea) {
        SendMessage(paintArea, WM_TOOLDEACTIVATE, (WPARAM)CurrentTool, 0);
    }
    DropDriverDC();
    HMENU menu = ProgramMenu();
    for (int i = 0; i < kViewCount; ++i) {
        CheckMenuItem(menu, CMD_VIEW1 + i, MF_BYCOMMAND | MF_UNCHECKED);
    }
    CheckMenuItem(menu, commandId, MF_BYCOMMAND | MF_CHECKED);
    MakeCurrent(number);
    FitPaintArea(Views[number]);
    ShowImageTitle();
    RefreshMenus();
    if (paintArea) {
        // The tool is reactivated only after the new view is current and fitted, so it starts on
        // the final state.
        SendMessage(paintArea, WM_TOOLACTIVATE, (WPARAM)CurrentTool, 0);
    }
    // Posted rather than sent, so the palette window handles both messages after the switch is
    // complete.
    PostMessage(Startup.paletteWindow, PATBOX_PALETTECHANGED, 0, 0);
    PostMessage(Startup.paletteWindow, PATBOX_REBUILD, 1, 0);
}

// Empties the view's record, renumbers what is left and makes the first view that has an image
// current, even if the closed view was not the current one.
void CloseView(int viewNumber)
{
    if (viewNumber < 0 || viewNumber >= kViewCount) {
        return;
    }
    // Must come before the slot is cleared, while the view still leads to its image and buffer.
    CommitEdits();
    ViewRecord& view = Views[viewNumber];
    int slot = view.slot;
    // Cleared before RenumberCopies and SlotShown, which would otherwise still count this view.
    // The local slot keeps the index for them.
    view.slot = kNoImage;
    view.zoomIn = 1;
    view.zoomOut = 1;
    view.copyNumber = 0;
    view.originX = 0;
    view.originY = 0;
    if (slot != kNoImage) {
        RenumberCopies(slot);
        // The image leaves the duplicate numbering only when its last view has gone; until then
        // its number still applies.
        if (!SlotShown(slot)) {
            RenumberDuplicates(slot);
        }
    }
    int next = FirstViewWithImage();
    if (next >= 0) {
        SwitchView(CMD_VIEW1 + next);
    } else {
        // SwitchView refuses empty views, so view 0 is made current directly and the title goes
        // back to the bare program name.
        MakeCurrent(0);
        SetWindowText(Startup.mainWindow, LoadText(IDS_PROGRAM_NAME));
        RefreshMenus();
    }
    // The renumbering may have changed the texts of other views, so all items are rewritten.
    UpdateAllWindowMenuItems();
}

// Attaches CurrentImage to the view, or empties the view when that slot has no pixels, and starts
// it at 1:1 from the top-left corner.
void ShowImageInView(ViewRecord& view)
{
    ImageSlot& image = CurrentSlot();
    if (image.pixels) {
        view.slot = CurrentImage;
        NumberNewImage(CurrentImage);
        ShowWindow(view.window, SW_SHOW);
        ShowImageTitle();
    } else {
        view.slot = kNoImage;
    }
    RefreshMenus();
    UpdateWindowMenuItem(view.number);
    RefreshInfoLine();
    SetUndoAvailable(FALSE);
    // Zoom and origin are reset before FitPaintArea, which works from the view record.
    view.zoomIn = 1;
    view.zoomOut = 1;
    view.originX = 0;
    view.originY = 0;
    DropDriverDC();
    FitPaintArea(view);
    InvalidateRect(view.window, nullptr, FALSE);
}
