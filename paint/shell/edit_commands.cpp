// The Edit commands carried out by the shell: Undo and the Local Undo mode.
// The clipboard, cutout and filter commands come with their own parts.
#include "globals.h"
#include "imagestore.h"
#include "qvwand_ids.h"
#include "shell_procs.h"
#include "tools.h"
#include "views.h"

namespace {

// Grayed while Local Undo is on and enabled again when it ends.
const int kLocalUndoCommands[] = {CMD_PASTEFROM, CMD_SETLAYOUT, CMD_ALTLAYOUT, CMD_SHOWSCREEN, CMD_UNDO};
const LPARAM kToolSelectFromMenu = 8;

// Written on entering Local Undo and read on leaving it, so the mode hands back the tool that was
// in use.
int ToolBeforeLocalUndo = kToolNone;

void Undo()
{
    SetUndoAvailable(FALSE);
    ReactivateCurrentTool();
    // The buffer is refreshed first; the paint area is only marked here and repaints later from
    // the message loop.
    RefreshDrawingBuffer(CurrentViewRecord(), nullptr);
    if (Startup.paintArea)
        InvalidateRect(Startup.paintArea, nullptr, FALSE);
}

void ToggleLocalUndo()
{
    // Read before the bit is flipped below: the menu states and the tool choice both depend on the
    // direction of the change.
    BOOL entering = !(ModeWordB & kLocalUndoMode);
    HMENU menu = Startup.menu;
    CheckMenuItem(menu, CMD_LOCALUNDO, MF_BYCOMMAND | (entering ? MF_CHECKED : MF_UNCHECKED));
    for (int id : kLocalUndoCommands)
        EnableMenuItem(menu, (UINT)id, MF_BYCOMMAND | (entering ? MF_GRAYED | MF_DISABLED : MF_ENABLED));
    int tool;
    if (entering) {
        ToolBeforeLocalUndo = CurrentTool;
        tool = kToolLocalUndo;
    } else {
        tool = ToolBeforeLocalUndo;
    }
    // Flipped before the toolbox is updated and told of the tool, so both calls run with the new
    // mode in force.
    ModeWordB ^= kLocalUndoMode;
    UpdateToolboxForEffect();
    if (Startup.toolbox) {
        SendMessage(Startup.toolbox, WM_TOOLSELECT, (WPARAM)tool, kToolSelectFromMenu);
    }
}

} // namespace

void EditCommand(int id)
{
    switch (id) {
    case CMD_UNDO:
        Undo();
        break;
    case CMD_LOCALUNDO:
        ToggleLocalUndo();
        break;
    }
}
