// The Help menu: the help switches, Statistics and About. The help topics
// come with the help system.
#include "globals.h"
#include "qvwand_ids.h"
#include "shell_procs.h"

namespace {

void ShowModeCheck(WORD bit, int id)
{
    CheckMenuItem(Startup.menu, (UINT)id, MF_BYCOMMAND | ((ModeWordA & bit) ? MF_CHECKED : MF_UNCHECKED));
}

void ToggleModeBit(WORD bit, int id)
{
    ModeWordA ^= bit;
    ShowModeCheck(bit, id);
}

} // namespace

void HelpCommand(int id)
{
    switch (id) {
    case CMD_CONTEXTHELP:
        ToggleModeBit(kContextHelp, id);
        break;
    case CMD_INFOLINEHELP:
        ToggleModeBit(kInfoLineHelp, id);
        if (!(ModeWordA & kInfoLineHelp))
            ShowHelpText(0);
        break;
    case CMD_STATISTICS:
        StatisticsCommand();
        break;
    case CMD_ABOUT:
        AboutCommand();
        break;
    }
}

void ShowHelpChecks()
{
    ShowModeCheck(kContextHelp, CMD_CONTEXTHELP);
    ShowModeCheck(kInfoLineHelp, CMD_INFOLINEHELP);
}
