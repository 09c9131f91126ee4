// Show Screen: the current image at 1:1 on the whole screen, without any
// other window, until Esc, a left-button release or a new activation.
#include "views.h"
#include "../../resources/qvwand_ids.h"

#include <algorithm>

namespace {

// Whether the window hid the cursor, so that ending shows it again.
BOOL CursorHidden = FALSE;

// Ends with 1 for OK and 0 for Cancel, and ShowScreenCommand opens the window only on 1.
BOOL ShowScreenDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, wParam == IDOK);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL ItemEnabled(int id)
{
    HMENU menu = ProgramMenu();
    // GetMenuState returns -1 for an id that the menu lacks. That has every bit set, so a missing
    // item counts as disabled.
    return menu && !(GetMenuState(menu, id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED));
}

// The shown part of the image and the 1:1 view that puts it on the screen.
struct ShownImage {
    RECT screen;      // screen pixels covered (inclusive)
    RECT image;       // image pixels shown (inclusive)
    ViewRecord view;  // 1:1, its origin placing image on screen
};

BOOL ShownPart(ShownImage* shown)
{
    const ImageSlot& image = CurrentSlot();
    if (!image.pixels) {
        return FALSE;
    }
    ShowScreenSpan x = ComputeShowScreenSpan(image.width, DisplayCapability(HORZRES), CurrentViewRecord().originX);
    ShowScreenSpan y = ComputeShowScreenSpan(image.height, DisplayCapability(VERTRES), CurrentViewRecord().originY);
    shown->screen = RECT{x.destination, y.destination, x.destination + x.length - 1, y.destination + y.length - 1};
    shown->image = RECT{x.source, y.source, x.source + x.length - 1, y.source + y.length - 1};
    shown->view = CurrentViewRecord();
    shown->view.zoomIn = 1;
    shown->view.zoomOut = 1;
    // At 1:1 screen pixel s shows image pixel origin + s, so the origin goes negative when the
    // image is centred. An image 100 wide on a 640 screen has source 0 and destination 270; origin
    // -270 puts image pixel 0 at screen pixel 270.
    shown->view.originX = x.source - x.destination;
    shown->view.originY = y.source - y.destination;
    return TRUE;
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ShownImage shown;
    // The buffer is extended through the current view, not the 1:1 copy, because it must hold all
    // of shown.image before RenderView draws from it.
    if (ShownPart(&shown) && ExtendDrawingBuffer(CurrentViewRecord(), &shown.image)) {
        // rcPaint excludes its right and bottom edges, while the view rectangles include theirs,
        // hence the - 1.
        RECT wanted{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - 1, paint.rcPaint.bottom - 1};
        RECT part;
        if (IntersectInclusive(&part, &wanted, &shown.screen)) {
            RenderView(dc, shown.view, part);
        }
    }
    EndPaint(window, &paint);
}

void EndShowScreen(HWND window)
{
    SetFocus(Startup.mainWindow);
    ReleaseCapture();
    SetCursor(LoadCursor(0, IDC_ARROW));
    if (CursorHidden) {
        ShowCursor(TRUE);
        CursorHidden = FALSE;
    }
    DestroyWindow(window);
}

}  // namespace

// A smaller image is centred and shown whole: 300 on 640 gives {170, 0, 300}. Otherwise the span
// fills the screen from the view's origin, held back so that it stays inside the image: size 1000
// with origin 500 gives source 360, since 360 + 640 = 1000.
ShowScreenSpan ComputeShowScreenSpan(int imageSize, int screenSize, int origin)
{
    if (imageSize < screenSize) {
        return ShowScreenSpan{(screenSize - imageSize) / 2, 0, imageSize};
    }
    int source = std::max(0, std::min(origin, imageSize - screenSize));
    return ShowScreenSpan{0, source, screenSize};
}

void ShowScreenCommand()
{
    const DrawingBuffer* buffer = CurrentSlot().drawingBuffer;
    if (!CurrentSlot().pixels || !buffer || !buffer->bandBitmap || !ItemEnabled(CMD_SHOWSCREEN)) {
        MessageBeep(0);
        return;
    }
    // Runs before the dialog, so pending edits are committed even when the user then cancels.
    CommitEdits();
    if (RunDialog(DLG_SHOWSCREEN, Startup.mainWindow, ShowScreenDialog, nullptr) == 1) {
        CreateWindow("KXArtShow", "", WS_POPUP | WS_VISIBLE, 0, 0, DisplayCapability(HORZRES),
                     DisplayCapability(VERTRES), Startup.mainWindow, 0, Startup.instance, nullptr);
    }
}

LRESULT SHOWSCREENWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetFocus(window);
        SetCapture(window);
        return 0;
    case WM_ACTIVATE:
        // ShowCursor keeps a count. Hiding again on a second activation would lower it twice,
        // while EndShowScreen raises it only once.
        if (wParam != WA_INACTIVE && !CursorHidden) {
            ShowCursor(FALSE);
            CursorHidden = TRUE;
        }
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_CHAR:
        if (wParam == VK_ESCAPE) {
            EndShowScreen(window);
        }
        return 0;
    case WM_LBUTTONUP:
        EndShowScreen(window);
        return 0;
    case WM_ACTIVATEAPP:
        // wParam is nonzero when the program becomes active, so switching away leaves the window
        // up and coming back ends it.
        if (wParam) {
            EndShowScreen(window);
        }
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
