// The mapping from image pixels of the current view to screen pixels that
// the script runner's `paint` steps use.
#include "views.h"
#include "script.h"

namespace {

BOOL MapImageToScreen(int x, int y, POINT* screen, void*)
{
    const ViewRecord& view = CurrentViewRecord();
    const ImageSlot* image = ViewImage(view);
    if (!image || !image->pixels || !view.window || !IsWindowVisible(view.window)) {
        return FALSE;
    }
    POINT point = ImageToWindow(view, POINT{x, y});
    ClientToScreen(view.window, &point);
    *screen = point;
    return TRUE;
}

}  // namespace

void RegisterScriptImageMapper() { ScriptSetImageMapper(MapImageToScreen, nullptr); }
