// The eight view records, the zoom rates and the alternate layout.
#include "views.h"

// Holds the view records and zoom settings that the view code shares, with lookups from a view to
// its image slot and drawing buffer. InitViews has to run before a record is used: a zero-filled
// record would name image slot 0 and make ZoomPercent divide by zero. Both lookups go through the
// slot index, so a view without an image yields null from either.
ViewRecord Views[kViewCount];

int ZoomInRate = 3;
int ZoomOutRate = 3;
const int ZoomInRates[5] = {2, 3, 4, 6, 8};
const int ZoomOutRates[6] = {2, 3, 4, 6, 8, 16};

ScreenLayout AlternateLayout = {kLayoutMenu, FALSE};

static BOOL InTable(const int* table, int count, int rate)
{
    for (int i = 0; i < count; ++i) {
        if (table[i] == rate) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsZoomInRate(int rate) { return InTable(ZoomInRates, 5, rate); }

BOOL IsZoomOutRate(int rate) { return InTable(ZoomOutRates, 6, rate); }

void InitViews(HWND paintArea)
{
    for (int i = 0; i < kViewCount; ++i) {
        ViewRecord& view = Views[i];
        view = ViewRecord{};
        view.window = paintArea;
        view.number = i;
        view.slot = kNoImage;
        view.zoomIn = 1;
        view.zoomOut = 1;
        view.flags = kViewInitialFlags;
    }
    CurrentView = 0;
    RegisterScriptImageMapper();
}

// Integer division drops the fraction: zoomIn 3 gives 300, zoomOut 3 gives 33.
int ZoomPercent(const ViewRecord& view) { return view.zoomIn * 100 / view.zoomOut; }

ImageSlot* ViewImage(const ViewRecord& view)
{
    // Also catches kNoImage, which is -1.
    if (view.slot < 0 || view.slot >= MAX_IMAGE_SLOTS) {
        return nullptr;
    }
    return &ImageSlots[view.slot];
}

DrawingBuffer* ViewBuffer(const ViewRecord& view)
{
    ImageSlot* image = ViewImage(view);
    return image ? &DrawingBuffers[view.slot] : nullptr;
}
