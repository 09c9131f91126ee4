// Places a dialog when it opens: centred over its parent, or at a fixed
// offset from the main window, and always on the screen.
#include "globals.h"

void CentreDialog(HWND dialog)
{
    if (!dialog)
        return;
    RECT box;
    GetWindowRect(dialog, &box);
    int w = box.right - box.left;
    int h = box.bottom - box.top;
    int screenWidth = DisplayCapability(HORZRES);
    int screenHeight = DisplayCapability(VERTRES);
    HWND parent = GetParent(dialog);
    RECT reference;
    if (parent)
        GetWindowRect(parent, &reference);
    else
        SetRect(&reference, 0, 0, screenWidth - 1, screenHeight - 1);
    int referenceWidth = reference.right - reference.left;
    int referenceHeight = reference.bottom - reference.top;
    int left = reference.left + (referenceWidth - w) / 2;
    int top = reference.top + (referenceHeight - h) / 2;
    if ((parent && parent == Startup.mainWindow) || w > referenceWidth || h > referenceHeight) {
        RECT offset = {53, 39, 0, 0};
        MapDialogRect(dialog, &offset);
        left = reference.left + offset.left;
        top = reference.top + offset.top;
    }
    if (left + w > screenWidth || top + h > screenHeight) {
        left = (screenWidth - w) / 2;
        top = (screenHeight - h) / 2;
    }
    MoveWindow(dialog, left, top, w, h, TRUE);
}
