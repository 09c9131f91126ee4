// The drawing buffer of the current view's image: the working copy of the
// visible part that the tools paint into, rebuilt, extended, refreshed from
// and committed into the image's bands.
#include "views.h"
#include "../../resources/qvwand_ids.h"

#include <algorithm>

namespace {

// The edges are inclusive, as in the other image and buffer rectangles here: x 10 with width 5
// gives right 14. Widths are therefore right - left + 1.
RECT BufferRect(const DrawingBuffer& buffer)
{
    return RECT{buffer.x, buffer.y, buffer.x + buffer.width - 1, buffer.y + buffer.height - 1};
}

// Cuts rect in place to the image's pixels. Callers take FALSE to mean that no pixel is left to
// work on.
BOOL ClampToImage(const ImageSlot& image, RECT* rect)
{
    RECT whole{0, 0, image.width - 1, image.height - 1};
    return IntersectInclusive(rect, rect, &whole);
}

// Copies image pixels into the buffer rectangle given in buffer pixels.
BOOL CopyImageIntoBuffer(const ImageSlot& image, HANDLE bufferBitmap, int bufferX, int bufferY, const RECT& rect)
{
    // The rectangle is relative to the buffer, so the buffer's place in the image is added for the
    // source: with the buffer at column 100, a left edge of 8 reads image column 108.
    return BandBlit(bufferBitmap, 0, rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1,
                    image.pixels, 0, bufferX + rect.left, bufferY + rect.top, SRCCOPY);
}

// A header that cannot be read counts as a different format, which makes RebuildDrawingBuffer
// allocate afresh instead of reusing the bitmap.
BOOL SameFormat(HANDLE a, HANDLE b)
{
    BITMAP ha;
    BITMAP hb;
    return ReadBandBitmapHeader(a, BAND_HEADER_BYTES, &ha) && ReadBandBitmapHeader(b, BAND_HEADER_BYTES, &hb) &&
           ha.bmPlanes == hb.bmPlanes && ha.bmBitsPixel == hb.bmBitsPixel;
}

// Clearing the whole record along with the bitmap keeps a stale handle or size from passing the
// bandBitmap tests elsewhere.
void FreeBuffer(DrawingBuffer* buffer)
{
    FreeBandBitmap(buffer->bandBitmap);
    *buffer = DrawingBuffer{};
}

// A new buffer over the image rectangle, filled from the image.
HANDLE MakeBuffer(const ImageSlot& image, const RECT& rect)
{
    int width = rect.right - rect.left + 1;
    int height = rect.bottom - rect.top + 1;
    HANDLE bitmap = CreateBandBitmapLike(image.pixels, width, height);
    // The caller owns the bitmap it gets, so a half-filled one is freed here and 0 stands for
    // either failure.
    if (bitmap && !CopyImageIntoBuffer(image, bitmap, rect.left, rect.top, RECT{0, 0, width - 1, height - 1})) {
        FreeBandBitmap(bitmap);
        bitmap = 0;
    }
    return bitmap;
}

// Takes over the handle without freeing the one held before; callers free that first or pass the
// same handle again.
void SetBuffer(DrawingBuffer* buffer, HANDLE bitmap, const RECT& rect)
{
    buffer->bandBitmap = bitmap;
    buffer->x = rect.left;
    buffer->y = rect.top;
    buffer->width = rect.right - rect.left + 1;
    buffer->height = rect.bottom - rect.top + 1;
}

// The zoom command is posted, not sent, so it runs after the failed rebuild has unwound. A reduced
// view covers more image pixels than its window has (at zoomOut 4, 200 window pixels span about
// 800), so zooming in asks for a smaller buffer.
void ReportRebuildFailure(const ViewRecord& view)
{
    ResizeMemoryErrorBox();
    if (view.zoomOut > 1) {
        PostMessage(Startup.mainWindow, WM_COMMAND, CMD_ZOOMIN, 1);
    }
}

}  // namespace

BOOL VisibleImageRect(const ViewRecord& view, RECT* rect)
{
    const ImageSlot* image = ViewImage(view);
    if (!image || !image->pixels || !view.window) {
        return FALSE;
    }
    RECT client;
    GetClientRect(view.window, &client);
    // A window with no client area would otherwise give a rectangle with right = -1.
    if (client.right <= 0 || client.bottom <= 0) {
        return FALSE;
    }
    *rect = WindowRectToImage(view, RECT{0, 0, client.right - 1, client.bottom - 1});
    return ClampToImage(*image, rect);
}

// Refills the buffer from the image, so edits not yet committed are lost; callers that want them
// run CommitEdits first. TRUE does not promise a buffer: when nothing of the image is visible, the
// old one is freed and that counts as success. On failure the view is left without a buffer.
BOOL RebuildDrawingBuffer(ViewRecord& view)
{
    ImageSlot* image = ViewImage(view);
    DrawingBuffer* buffer = ViewBuffer(view);
    if (!image || !image->pixels) {
        return FALSE;
    }
    RECT visible;
    if (!VisibleImageRect(view, &visible)) {
        FreeBuffer(buffer);
        return TRUE;
    }
    int width = visible.right - visible.left + 1;
    int height = visible.bottom - visible.top + 1;
    // The bitmap is kept when size and format still match, as after a scroll, and then just its
    // position and pixels change.
    if (buffer->bandBitmap &&
        (buffer->width != width || buffer->height != height || !SameFormat(buffer->bandBitmap, image->pixels))) {
        FreeBuffer(buffer);
    }
    BOOL ok;
    if (buffer->bandBitmap) {
        SetBuffer(buffer, buffer->bandBitmap, visible);
        ok = CopyImageIntoBuffer(*image, buffer->bandBitmap, buffer->x, buffer->y, RECT{0, 0, width - 1, height - 1});
    } else {
        HANDLE bitmap = MakeBuffer(*image, visible);
        ok = bitmap != 0;
        if (ok) {
            SetBuffer(buffer, bitmap, visible);
        }
    }
    if (!ok) {
        FreeBuffer(buffer);
        ReportRebuildFailure(view);
    }
    return ok;
}

// Grows the buffer so that it also covers rect, given in image pixels in any corner order, or the
// visible part when rect is null. It does not shrink the buffer, and a rectangle wholly outside
// the image succeeds without a change.
BOOL ExtendDrawingBuffer(ViewRecord& view, const RECT* rect)
{
    ImageSlot* image = ViewImage(view);
    DrawingBuffer* buffer = ViewBuffer(view);
    if (!image || !image->pixels) {
        return FALSE;
    }
    RECT wanted;
    if (rect) {
        wanted = *rect;
        NormalizeRect(&wanted);
        if (!ClampToImage(*image, &wanted)) {
            return TRUE;
        }
    } else if (!VisibleImageRect(view, &wanted)) {
        return TRUE;
    }
    // The cover is the bounding box of both: columns 0 to 99 joined with 80 to 149 give 0 to 149.
    // If that equals the old rectangle, there is nothing to allocate.
    RECT cover = wanted;
    if (buffer->bandBitmap) {
        RECT old = BufferRect(*buffer);
        cover = RECT{std::min(old.left, wanted.left), std::min(old.top, wanted.top), std::max(old.right, wanted.right),
                     std::max(old.bottom, wanted.bottom)};
        if (EqualRect(&cover, &old)) {
            return TRUE;
        }
    }
    // The new bitmap is finished before the old one is freed, so running out of memory leaves the
    // old buffer and its edits as they were.
    HANDLE bitmap = MakeBuffer(*image, cover);
    // Pending edits survive: the old buffer goes over the fresh copy.
    if (bitmap && buffer->bandBitmap &&
        !BandBlit(bitmap, 0, buffer->x - cover.left, buffer->y - cover.top, buffer->width, buffer->height,
                  buffer->bandBitmap, 0, 0, 0, SRCCOPY)) {
        FreeBandBitmap(bitmap);
        bitmap = 0;
    }
    if (!bitmap) {
        MemoryErrorBox();
        return FALSE;
    }
    FreeBandBitmap(buffer->bandBitmap);
    SetBuffer(buffer, bitmap, cover);
    return TRUE;
}

// Here rect is in buffer pixels, unlike in ExtendDrawingBuffer. The image's pixels replace
// whatever was painted inside it, which undoes uncommitted work there; null does so for the whole
// visible part.
BOOL RefreshDrawingBuffer(ViewRecord& view, const RECT* rect)
{
    if (!rect) {
        return RebuildDrawingBuffer(view);
    }
    ImageSlot* image = ViewImage(view);
    DrawingBuffer* buffer = ViewBuffer(view);
    if (!image || !image->pixels || !buffer->bandBitmap) {
        return FALSE;
    }
    RECT part = *rect;
    NormalizeRect(&part);
    RECT whole{0, 0, buffer->width - 1, buffer->height - 1};
    if (!IntersectInclusive(&part, &part, &whole)) {
        return TRUE;
    }
    return CopyImageIntoBuffer(*image, buffer->bandBitmap, buffer->x, buffer->y, part);
}

// Writes buffer pixels back to the image, with rect in buffer coordinates or null for everything.
// The buffer stays in place, and no image flags are set: OnToolActivate marks the image modified
// itself.
BOOL CommitDrawingBuffer(ViewRecord& view, const RECT* rect)
{
    ImageSlot* image = ViewImage(view);
    DrawingBuffer* buffer = ViewBuffer(view);
    if (!image || !image->pixels || !buffer->bandBitmap) {
        return FALSE;
    }
    RECT part{0, 0, buffer->width - 1, buffer->height - 1};
    if (rect) {
        RECT wanted = *rect;
        NormalizeRect(&wanted);
        if (!IntersectInclusive(&part, &part, &wanted)) {
            return TRUE;
        }
    }
    return BandBlit(image->pixels, 0, buffer->x + part.left, buffer->y + part.top, part.right - part.left + 1,
                    part.bottom - part.top + 1, buffer->bandBitmap, 0, part.left, part.top, SRCCOPY);
}

// Switches the current tool off and on again. The deactivation reaches the tool, and the
// activation makes OnToolActivate write the buffer into the image if undo is available.
void CommitEdits()
{
    HWND paintArea = CurrentViewRecord().window;
    // OnToolActivate does not commit while local undo is the current tool. SendMessage returns
    // after the command has been handled, so CurrentTool is read anew below.
    if (CurrentTool == kToolLocalUndo) {
        SendMessage(Startup.mainWindow, WM_COMMAND, CMD_LOCALUNDO, 0);
    }
    if (paintArea) {
        // After local undo was left PreviousTool is 18; -1 lets the commit run.
        PreviousTool = -1;
        SendMessage(paintArea, WM_TOOLDEACTIVATE, (WPARAM)CurrentTool, 0);
        SendMessage(paintArea, WM_TOOLACTIVATE, (WPARAM)CurrentTool, 0);
    }
}

// Takes rect in buffer pixels; null repaints the whole window and erases its background too. With
// updateNow the painting is done before the call returns.
void InvalidateView(ViewRecord& view, const RECT* rect, BOOL updateNow)
{
    if (!view.window) {
        return;
    }
    if (rect) {
        RECT window = BufferRectToWindow(view, *rect);
        window.right += 1;  // InvalidateRect takes the right and bottom edges outside
        window.bottom += 1;
        WidenToRepaintedRect(view, &window);
        InvalidateRect(view.window, &window, FALSE);
    } else {
        InvalidateRect(view.window, nullptr, TRUE);
    }
    if (updateNow) {
        UpdateWindow(view.window);
    }
}
