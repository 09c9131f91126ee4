// The paint area and its eight views: the view records, the placement of the
// main window's five children (screen layout), coordinate transforms between
// window, image and drawing-buffer pixels, the drawing buffer kept over the
// visible part of the image, scrolling, zoom with its grid, the Window menu's
// list of views and Show Screen.
//
// Rectangles are inclusive (right and bottom are the last pixel inside).
#pragma once

#include "windows.h"
#include "../globals.h"
#include "../../imagestore/imagestore.h"

// ---------------------------------------------------------------------------
// View records
// ---------------------------------------------------------------------------

enum {
    kViewGrid = 0x0008,          // show a grid when zoomed in
    kViewInitialFlags = 0x000B,
    kNoImage = -1                // the slot index of a view that shows nothing
};

struct ViewRecord {
    HWND window;      // the paint-area window (the same for every view)
    int number;       // 0-7, fixed
    int copyNumber;   // 0 when this is the only view of its image, else 1, 2, ...
    int slot;         // image slot shown, kNoImage for none
    int originX;      // image pixel at the window's top-left corner
    int originY;
    int zoomIn;       // magnification m (1 when not zoomed in)
    int zoomOut;      // reduction d (1 when not zoomed out)
    WORD flags;       // kViewGrid
};

extern ViewRecord Views[kViewCount];

// Zoom rates (settings "ZoomInRatio", "ZoomOutRatio"): one of the values of
// ZoomInRates / ZoomOutRates; 3 at start-up.
extern int ZoomInRate;
extern int ZoomOutRate;
extern const int ZoomInRates[5];
extern const int ZoomOutRates[6];
BOOL IsZoomInRate(int rate);
BOOL IsZoomOutRate(int rate);

// The alternate screen layout: layout bits 0x01-0x10 of ModeWordA and the
// information-line bit 0x4000 of ModeWordB (initially only the menu).
struct ScreenLayout {
    WORD layoutBits;
    BOOL infoLine;
};
extern ScreenLayout AlternateLayout;

// Resets the eight records (view 0 current, all free, 1:1, initial flags)
// and registers the image-to-screen mapping of the script runner.
void InitViews(HWND paintArea);
// Lets the script runner's `paint` steps address image pixels of the
// current view.
void RegisterScriptImageMapper();
// m x 100 / d.
int ZoomPercent(const ViewRecord& view);
// The view's image slot, or 0 when it shows none.
ImageSlot* ViewImage(const ViewRecord& view);
DrawingBuffer* ViewBuffer(const ViewRecord& view);

inline ViewRecord& CurrentViewRecord() { return Views[CurrentView]; }

// ---------------------------------------------------------------------------
// Coordinate transforms
// ---------------------------------------------------------------------------

POINT WindowToImage(const ViewRecord& view, POINT point);
POINT ImageToWindow(const ViewRecord& view, POINT point);
RECT WindowRectToImage(const ViewRecord& view, RECT rect);
RECT ImageRectToWindow(const ViewRecord& view, RECT rect);
POINT WindowToBuffer(const ViewRecord& view, POINT point);
POINT BufferToWindow(const ViewRecord& view, POINT point);
POINT ImageToBuffer(const ViewRecord& view, POINT point);
POINT BufferToImage(const ViewRecord& view, POINT point);
RECT WindowRectToBuffer(const ViewRecord& view, RECT rect);
RECT BufferRectToWindow(const ViewRecord& view, RECT rect);
// Division rounding towards minus infinity, so that window pixels left of or
// above the origin map to the image pixels there.
int FloorDivide(int numerator, int denominator);

// ---------------------------------------------------------------------------
// Child placement (screen layout)
// ---------------------------------------------------------------------------

enum ChildKind {
    kChildToolbox = 1,
    kChildPaintArea = 2,
    kChildWidthBox = 3,
    kChildPalette = 4,
    kChildInfoLine = 5
};

struct ChildPlaceInputs {
    int clientWidth;         // W
    int clientHeight;        // H
    int verticalResolution;  // of the display
    int cyMenu;              // SM_CYMENU
    int cyBorder;            // SM_CYBORDER
    WORD layout;             // low byte of ModeWordA
    BOOL infoLineShown;      // bit 0x4000 of ModeWordB
};

struct ChildPlacement {
    int x, y, width, height;
};

struct ToolboxCell {
    int width, height;  // m x o
};

// Pure arithmetic of the placement, from the inputs alone.
int LayoutBorder(int verticalResolution);
ToolboxCell ToolboxCellSize(const ChildPlaceInputs& in);
ChildPlacement ComputeChildPlace(int kind, const ChildPlaceInputs& in);
// The inputs of the running program: the main window's client size, the
// display, the system metrics and the mode words.
ChildPlaceInputs CurrentChildPlaceInputs();
ChildPlacement ChildPlace(int kind);

// ---------------------------------------------------------------------------
// Fitting the paint area, scrolling
// ---------------------------------------------------------------------------

struct PaintAreaFitInputs {
    ChildPlacement place;    // kind 2
    int zoomedWidth;         // image size x m / d (25 x 25 without image)
    int zoomedHeight;
    BOOL scrollBars;         // layout bit 0x01
    int cxBorder, cyBorder;
    int cxVScroll, cyHScroll;
};

struct PaintAreaFit {
    BOOL horizontalBar, verticalBar;
    int width, height;       // the window, borders and bars included
    int clientWidth, clientHeight;
};

PaintAreaFit ComputePaintAreaFit(const PaintAreaFitInputs& in);
// The origin held so that the visible extent does not pass the image's edge.
int ClampOrigin(int origin, int imageSize, int visibleExtent);
// Image pixels a client extent shows: size x d / m.
int VisibleExtent(const ViewRecord& view, int clientSize);

// The scroll position a scroll-bar code asks for (clamped to the range);
// page = half the visible image extent.
int ScrollTarget(int code, int thumb, int position, int minimum, int maximum, int page);
// The view follows the bar on SB_ENDSCROLL, and on Windows 2 (which sends no
// SB_ENDSCROLL after a thumb drag) also on SB_THUMBPOSITION.
BOOL ScrollMovesView(int code, int windowsMajor);

void FitPaintArea(ViewRecord& view);
void SetViewScrollRanges(ViewRecord& view);
void ScrollPaintArea(ViewRecord& view, int bar, int code, int thumb);

// ---------------------------------------------------------------------------
// The drawing buffer over the visible part of the current view's image
// ---------------------------------------------------------------------------

// The client area in image pixels, clamped to the image; FALSE when nothing
// of the image is visible.
BOOL VisibleImageRect(const ViewRecord& view, RECT* rect);
BOOL RebuildDrawingBuffer(ViewRecord& view);
// rect (image pixels) or 0 for the visible rectangle.
BOOL ExtendDrawingBuffer(ViewRecord& view, const RECT* rect);
// rect (buffer pixels) or 0 for the whole buffer.
BOOL RefreshDrawingBuffer(ViewRecord& view, const RECT* rect);
BOOL CommitDrawingBuffer(ViewRecord& view, const RECT* rect);
void CommitEdits();
// rect (buffer pixels) is invalidated without erasing; 0 invalidates the
// whole window with erasing.
void InvalidateView(ViewRecord& view, const RECT* rect, BOOL updateNow);

// ---------------------------------------------------------------------------
// Rendering a view
// ---------------------------------------------------------------------------

// The grid colours of a zoomed-in view: lines and their crossings.
struct GridIndexes {
    BYTE line;      // the palette entry nearest to black
    BYTE crossing;  // the palette entry nearest to white
};

// One window row of a view as palette indexes: window columns x0 .. x0 +
// count - 1 of window row y. source holds the palette indexes of the image
// row under window row y, source[0] being image column sourceLeft. With a
// grid, the last column and row of every m x m block take the grid indexes.
void ZoomIndexRow(const ViewRecord& view, int y, int x0, int count, const BYTE* source, int sourceLeft,
                  const GridIndexes* grid, BYTE* out);
BOOL ViewShowsGrid(const ViewRecord& view);
// Draws the window rectangle (client pixels) of the view from its drawing
// buffer; FALSE when nothing could be drawn.
BOOL RenderView(HDC dc, const ViewRecord& view, const RECT& windowRect);
// TRUE when the view's picture is halftoned by a diffusion method: every
// pixel shown then depends on the pixels rendered before it (above, and to
// the left), so the pixels a scroll moves cannot be kept, and a change
// repaints everything below its top row.
BOOL ViewRenderingDiffuses(const ViewRecord& view);
// Widens a window rectangle about to be invalidated (right and bottom
// outside) to all that a change inside it repaints.
void WidenToRepaintedRect(const ViewRecord& view, RECT* windowRect);

// ---------------------------------------------------------------------------
// The paint area
// ---------------------------------------------------------------------------

LRESULT PAINTAREAWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The tool table of the tool protocol fills this: the function, class
// cursor and help text of each tool id (1-22); until a tool registers, none
// is current. The paint area's context-sensitive help shows the help text of
// the current tool.
void RegisterToolFunction(int tool, ToolFunction function, HCURSOR cursor, int helpText);

// ---------------------------------------------------------------------------
// Zoom
// ---------------------------------------------------------------------------

void ZoomIn(LPARAM lParam);
void ZoomOut(LPARAM lParam);
void UpdateZoomMenuTexts(const ViewRecord& view);
void SetZoomCommand();
BOOL ZOOMDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// The Window menu's list of views
// ---------------------------------------------------------------------------

// The text of a view's Window menu item: "&%d. %s %4d%%", or "&%d." for a
// view without image; size is the destination's size.
void FormatWindowMenuText(char* out, size_t size, int viewNumber, const char* path, int duplicateNumber,
                          int copyNumber, int percent, BOOL hasImage);
// The file name part of a path (after the last backslash).
const char* FileNamePart(const char* path);

BOOL NewView(BOOL clone);
void SwitchView(int commandId);
void CloseView(int viewNumber);
void UpdateWindowMenuItem(int viewNumber);
// The first free image slot, or -1 after the note box.
int FirstImageSlotFree();
// 1 when an image slot and a view are free; otherwise, with report, the note
// box for what is missing (images first).
BOOL AnyViewFree(BOOL report);
void ShowImageInView(ViewRecord& view);
// The first view showing an image, or -1.
int FirstViewWithImage();

// ---------------------------------------------------------------------------
// Screen layout
// ---------------------------------------------------------------------------

// WM_SIZE of the main window (not minimised): commits edits, moves the
// children to their places, fits the paint area and extends the buffer.
void MoveChildren();
void ApplyLayout(WORD oldLayoutBits, BOOL oldInfoLine);
void AlternateLayoutCommand();
void SetLayoutCommand();
BOOL SETLAYOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Show Screen
// ---------------------------------------------------------------------------

// Where Show Screen puts an image along one axis: an image smaller than the
// screen is centred; a larger one is shown from the view's origin, moved
// back so that the screen is filled.
struct ShowScreenSpan {
    int destination;  // first screen pixel
    int source;       // first image pixel
    int length;       // pixels shown
};
ShowScreenSpan ComputeShowScreenSpan(int imageSize, int screenSize, int origin);
void ShowScreenCommand();
LRESULT SHOWSCREENWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Commands dispatched here by the main window
// ---------------------------------------------------------------------------

// Display commands 301-306 and Window commands 501-509.
void DisplayCommand(int id, LPARAM lParam);
void WindowCommand(int id);

// The menu bar of the main window, also while the layout has taken it off
// the window (GetMenu then answers 0).
HMENU ProgramMenu();
