// The command guard and the dispatch of the main window's commands by
// their hundreds.
#include "globals.h"
#include "qvwand_ids.h"
#include "effects.h"
#include "fonts.h"
#include "halftone.h"
#include "palette_dialog.h"
#include "picture_dialog.h"
#include "settings.h"
#include "shell_procs.h"
#include "tools.h"
#include "views.h"

namespace {

// Solid Colors Only is numbered among the display commands but toggles a painting mode, so it is
// taken out before DisplayCommand sees it.
void DisplayGroup(HWND, int id, LPARAM lParam)
{
    if (id == CMD_SOLIDCOLORS)
        SolidColorsCommand();
    else
        DisplayCommand(id, lParam);
}

void FileGroup(HWND, int id, LPARAM lParam) { FileCommand(id, lParam); }
void EditGroup(HWND, int id, LPARAM) { EditCommand(id); }
void WindowGroup(HWND, int id, LPARAM) { WindowCommand(id); }
void EffectsGroup(HWND, int id, LPARAM) { EffectCommand(id); }
void HelpGroup(HWND, int id, LPARAM) { HelpCommand(id); }
void FontGroup(HWND window, int id, LPARAM) { FontMenuCommand(window, static_cast<WORD>(id)); }

void OptionsGroup(HWND window, int id, LPARAM)
{
    // The tool options get the first look; a nonzero result means the id is dealt with and the
    // chain below is skipped.
    if (ToolOptionsCommand(window, id))
        return;
    if (id == CMD_SETUNITS)
        RunDialog(DLG_UNITS, window, UNITDLG, nullptr);
    else if (id == CMD_SETHALFTONE)
        RunHalftoneDialog(window);
    else if (id == CMD_GETPALETTE)
        GetPaletteCommand();
    else if (id == CMD_SAVEPALETTE)
        SavePaletteCommand();
    else if (id == CMD_TILE)
        GetTilePatternDialogCommand();
    else if (id == CMD_SETGRADIENT)
        RunGradientDialog(window);
    // The rest of the Options group comes with the colour dialogs; until
    // then its commands do nothing.
}

struct CommandRange {
    int first;
    int last;
    void (*handler)(HWND window, int id, LPARAM lParam);
};

// Both ends belong to a range: 200 is still a File command, 201 the first Edit command.
// CMD_OPTIONSHIDDEN has an entry of its own that leads to the Options handler.
const CommandRange kCommandRanges[] = {
    {101, 200, FileGroup},    {201, 300, EditGroup},    {301, 400, DisplayGroup},
    {401, 500, FontGroup},  {501, 600, WindowGroup},  {601, 700, EffectsGroup},
    {701, 800, OptionsGroup},  {CMD_OPTIONSHIDDEN, CMD_OPTIONSHIDDEN, OptionsGroup},
    {801, 889, HelpGroup},
};

// GetMenuState answers -1 for an item that does not exist. With all its bits set that would pass
// for grayed, so it is ruled out first and counts as available.
BOOL Unavailable(UINT state) { return state != (UINT)-1 && (state & (MF_GRAYED | MF_DISABLED)); }

} // namespace

BOOL CommandGuardDrops(HWND, int id, LPARAM lParam)
{
    // A high word of 1 marks a command from an accelerator key; a command from any other source is
    // let through unchecked.
    if (HIWORD(lParam) != 1)
        return FALSE;
    HMENU menu = Startup.menu;
    if (!menu)
        return FALSE;
    // The hundreds give the popup's place in the menu bar: 107 gives 0, the first popup, and 305
    // gives 2. A disabled popup blocks its accelerators even when the item itself is enabled.
    int popup = id / 100 - 1;
    return Unavailable(GetMenuState(menu, (UINT)popup, MF_BYPOSITION)) ||
           Unavailable(GetMenuState(menu, (UINT)id, MF_BYCOMMAND));
}

void DispatchCommand(HWND window, int id, LPARAM lParam)
{
    // The first matching range takes the command; an id outside them all is dropped without a
    // message.
    for (const CommandRange& range : kCommandRanges) {
        if (id >= range.first && id <= range.last) {
            range.handler(window, id, lParam);
            return;
        }
    }
}
