// The Display commands 301-306 and the Window commands 501-509, which the
// main window hands to the views.
#include "views.h"
#include "../../resources/qvwand_ids.h"

void DisplayCommand(int id, LPARAM lParam)
{
    switch (id) {
    case CMD_ALTLAYOUT:
        AlternateLayoutCommand();
        break;
    case CMD_SETLAYOUT:
        SetLayoutCommand();
        break;
    case CMD_SHOWSCREEN:
        ShowScreenCommand();
        break;
    case CMD_ZOOMIN:
        ZoomIn(lParam);
        break;
    case CMD_ZOOMOUT:
        ZoomOut(lParam);
        break;
    case CMD_SETZOOM:
        SetZoomCommand();
        break;
    default:
        break;
    }
}

void WindowCommand(int id)
{
    if (id == CMD_NEWWINDOW) {
        NewView(TRUE);
    } else {
        SwitchView(id);
    }
}
