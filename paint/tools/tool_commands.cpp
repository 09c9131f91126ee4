// The Options commands of the tool settings: Set Aspect (701), Set Brush
// Shape (702) and Set Line Width (707); and the colour eraser's double
// click (890).
#include "freehand.h"
#include "tools.h"
#include "tools/tool_resources.h"

#include "qvwand_ids.h"

BOOL ToolOptionsCommand(HWND owner, int id)
{
    switch (id) {
    case CMD_SETASPECT:
        RunDialog(DLG_ASPECT, owner, ASPECTDLG, nullptr);
        return TRUE;
    case CMD_BRUSHSHAPE:
        // Only the Standard effect has brush shapes.
        if (ModeWordA & kEffectStandard)
            RunDialog(DLG_BRUSHSHAPES, owner, BRUSHSHAPESDLG, nullptr);
        return TRUE;
    case CMD_LINEWIDTH:
        RunDialog(DLG_WIDTH, owner, WIDTHDLG, nullptr);
        return TRUE;
    case CMD_OPTIONSHIDDEN:
        ReplaceColourInView();
        return TRUE;
    }
    return FALSE;
}
