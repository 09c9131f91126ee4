/*
 * Carries out opening and saving for the current image and keeps image slots, views and menus in
 * step with the result. An open claims a free slot and a view before the file is read, and closes
 * the view again when the load fails. LoadImageFile and SaveImageFileAs do the file work.
 * CommitEdits has to run before the current slot changes or its pixels are written.
 */
#include "picture_commands.h"

#include "globals.h"
#include "imagestore.h"
#include "picture_dialog.h"
#include "picture_files.h"
#include "qvwand_ids.h"
#include "views.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

const LPARAM kOpenAtStartUp = 1;
const LPARAM kOpenNamedAtStartUp = 2;

void SendToPatternBox(UINT message, WPARAM wParam)
{
    if (Startup.paletteWindow)
        SendMessage(Startup.paletteWindow, message, wParam, 0);
}

// The name without directory and extension is "Untitled".
bool IsUntitled(const char* name)
{
    const char* part = FileNamePart(name);
    const char* dot = std::strchr(part, '.');
    const size_t length = dot ? (size_t)(dot - part) : std::strlen(part);
    const char* untitled = LoadText(IDS_UNTITLED);
    // Equal lengths rule out a longer name such as "Untitled2.PCX", and comparing only that many
    // characters leaves the extension out.
    return length == std::strlen(untitled) && strncasecmp(part, untitled, length) == 0;
}

}  // namespace

BOOL OpenImageFile(HWND owner, ImageSlot* image, LPCSTR name, WORD formatCode)
{
    if (!image || !name)
        return FALSE;
    char chosen[IMAGE_NAME_SIZE];
    // The load rebuilds the image record, so a name that points into that record must be copied
    // first.
    std::snprintf(chosen, sizeof chosen, "%s", name);
    WORD code = formatCode;
    const BOOL ok = LoadImageFile(owner, image, chosen, &code);
    if (!ok)
        return FALSE;
    // The load may have changed the code to suit the name's ending; a later Save writes in the
    // format kept here.
    image->formatCode = code;
    if (IsClipboardFileName(chosen)) {
        // A file of the pseudo name could never be opened again, and the
        // picture is on no disk yet: it is a new, modified picture.
        LoadString(Startup.instance, IDS_UNTITLED_PCX, image->fileName, IMAGE_NAME_SIZE);
        image->flags |= IMAGE_MODIFIED;
    } else {
        std::snprintf(image->fileName, sizeof image->fileName, "%s", chosen);
        image->flags &= ~IMAGE_MODIFIED;
    }
    SendToPatternBox(PATBOX_FREEBRUSHES, 0);
    SendToPatternBox(PATBOX_PALETTECHANGED, 0);
    SendToPatternBox(PATBOX_REBUILD, 1);
    return TRUE;
}

BOOL OpenPictureFile(LPCSTR name, WORD formatCode)
{
    if (!name || !AnyViewFree(TRUE))
        return FALSE;
    CommitEdits();
    const int slot = FirstImageSlotFree();
    if (slot < 0)
        return FALSE;
    const int previous = CurrentImage;
    CurrentImage = slot;
    // The new slot is already current when NewView runs, so a refusal has to put the former image
    // back.
    if (!NewView(FALSE)) {
        CurrentImage = previous;
        return FALSE;
    }
    ImageSlot& image = ImageSlots[slot];
    // The picture is opened as its own: the load questions are asked for
    // the slot that receives it.
    image.flags |= IMAGE_OWN_FORMAT;
    const BOOL ok = OpenImageFile(Startup.mainWindow, &image, name, formatCode);
    if (ok) {
        ShowImageInView(CurrentViewRecord());
        SetViewScrollRanges(CurrentViewRecord());
        RebuildDrawingBuffer(CurrentViewRecord());
    } else {
        CloseView(CurrentView);
    }
    RefreshMenus();
    for (int view = 0; view < kViewCount; ++view)
        UpdateWindowMenuItem(view);
    return ok;
}

void OpenPictureCommand(LPARAM lParam)
{
    if (lParam == kOpenNamedAtStartUp) {
        char name[IMAGE_NAME_SIZE];
        // The copy stays valid even if the open reuses the slot that the name came from.
        std::snprintf(name, sizeof name, "%s", CurrentSlot().fileName);
        // A format code of 0 counts as PCX. When the open fails and a view is free, New is posted,
        // so it runs only after this command has returned.
        if (!OpenPictureFile(name, CurrentSlot().formatCode ? CurrentSlot().formatCode : FORMAT_PCX) &&
            AnyViewFree(FALSE))
            PostMessage(Startup.mainWindow, WM_COMMAND, CMD_NEW, 0);
        return;
    }
    if (lParam == kOpenAtStartUp && AnyViewFree(FALSE))
        PostMessage(Startup.mainWindow, WM_COMMAND, CMD_NEW, 0);
}

void SavePictureCommand()
{
    ImageSlot& image = CurrentSlot();
    if (!image.pixels || !image.fileName[0])
        return;
    // A new picture has no name of its own yet: Save asks for one.
    if (IsUntitled(image.fileName)) {
        SavePictureAsDialogCommand();
        return;
    }
    CommitEdits();
    // SaveImageFileAs also updates the record, so it is given a copy of the name, not a pointer
    // into what it changes.
    char name[IMAGE_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", image.fileName);
    SetUndoAvailable(!SaveImageFileAs(Startup.mainWindow, &image, name, image.formatCode, FALSE));
}

BOOL SavePictureAs(LPCSTR name, WORD formatCode)
{
    ImageSlot& image = CurrentSlot();
    if (!image.pixels || !name)
        return FALSE;
    CommitEdits();
    const BOOL ok = SaveImageFileAs(Startup.mainWindow, &image, name, formatCode, TRUE);
    if (ok) {
        SetUndoAvailable(FALSE);
        UpdateWindowMenuItem(CurrentView);
    }
    return ok;
}
