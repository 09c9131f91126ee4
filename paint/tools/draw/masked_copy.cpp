// The masked copy and the sheared copy along a line.
//
// The masked copy combines palette indexes rather than raster operations
// with black and white: on an 8-bit device "white" is the palette entry
// nearest to white, which need not have all bits set, so an AND with it
// would change pixels the mask keeps.
#include "band_draw.h"

#include <memory>
#include <new>

namespace {

// Each of the three row buffers of a chunk stays below this many bytes.
const int kChunkBytes = 30000;

struct MaskedRows {
    std::unique_ptr<BYTE[]> destination, source, mask;
    int rows = 0;
};

bool MakeRows(int width, int height, MaskedRows* buffers)
{
    int rows = kChunkBytes / width;
    rows = rows < 1 ? 1 : (rows > height ? height : rows);
    for (; rows >= 1; rows /= 2) {
        const size_t bytes = (size_t)width * rows;
        buffers->destination.reset(new (std::nothrow) BYTE[bytes]);
        buffers->source.reset(new (std::nothrow) BYTE[bytes]);
        buffers->mask.reset(new (std::nothrow) BYTE[bytes]);
        if (buffers->destination && buffers->source && buffers->mask) {
            buffers->rows = rows;
            return true;
        }
    }
    return false;
}

// Moves the copy's destination and source corners and shrinks its size so
// that it stays inside the destination band bitmap; false when nothing is left.
bool ClipToDestination(HANDLE destBand, int* x, int* y, int* width, int* height, int* srcX, int* srcY)
{
    RECT bounds;
    if (!destBand || !BandBitmapRect(destBand, &bounds))
        return true;
    const RECT wanted = {*x, *y, *x + *width - 1, *y + *height - 1};
    RECT inside;
    if (!IntersectInclusive(&inside, &wanted, &bounds))
        return false;
    *srcX += inside.left - *x;
    *srcY += inside.top - *y;
    *x = inside.left;
    *y = inside.top;
    *width = inside.right - inside.left + 1;
    *height = inside.bottom - inside.top + 1;
    return true;
}

}  // namespace

BOOL BandMaskedBlit(HANDLE destBand, HDC destDC, int x, int y, int width, int height, HANDLE srcBand, HDC srcDC,
                    int srcX, int srcY, HANDLE maskBand, HDC maskDC)
{
    if (width <= 0 || height <= 0)
        return width == 0 || height == 0;
    if (!ClipToDestination(destBand, &x, &y, &width, &height, &srcX, &srcY))
        return TRUE;
    MaskedRows buffers;
    if (!MakeRows(width, height, &buffers))
        return FALSE;
    for (int top = 0; top < height; top += buffers.rows) {
        const int rows = height - top < buffers.rows ? height - top : buffers.rows;
        const int last = top + rows - 1;
        if (!ReadIndexRect(destBand, destDC, x, y + top, x + width - 1, y + last, buffers.destination.get()) ||
            !ReadIndexRect(srcBand, srcDC, srcX, srcY + top, srcX + width - 1, srcY + last, buffers.source.get()) ||
            !ReadIndexRect(maskBand, maskDC, srcX, srcY + top, srcX + width - 1, srcY + last, buffers.mask.get()))
            return FALSE;
        const long count = (long)width * rows;
        for (long i = 0; i < count; i++) {
            if (buffers.mask[i])
                buffers.destination[i] = buffers.source[i];
        }
        if (!WriteIndexRect(destBand, destDC, x, y + top, x + width - 1, y + last, buffers.destination.get(), width))
            return FALSE;
    }
    return TRUE;
}

namespace {

struct ShearCopy {
    HANDLE destBand;
    HDC destDC;
    const RECT* source;
    HANDLE srcBand;
    HDC srcDC;
    HANDLE maskBand;
    HDC maskDC;

    bool Masked() const { return maskBand || maskDC; }

    // Copies `rows` rows of the source from row `row` on to (x, y).
    BOOL Copy(int x, int y, int row, int rows) const
    {
        const int width = source->right - source->left + 1;
        const int sy = source->top + row;
        if (Masked())
            return BandMaskedBlit(destBand, destDC, x, y, width, rows, srcBand, srcDC, source->left, sy, maskBand,
                                  maskDC);
        return BandBlit(destBand, destDC, x, y, width, rows, srcBand, srcDC, source->left, sy, SRCCOPY);
    }
};

}  // namespace

BOOL BandShearBlit(HANDLE destBand, HDC destDC, const RECT* source, HANDLE srcBand, HDC srcDC,
                   const ShearLine* line, HANDLE maskBand, HDC maskDC)
{
    if (!source || !line || source->right < source->left || source->bottom < source->top || line->firstRow < 0)
        return FALSE;
    const ShearCopy copy = {destBand, destDC, source, srcBand, srcDC, maskBand, maskDC};
    const int rows = source->bottom - source->top + 1;
    if (line->start.x == line->end.x)
        return copy.Copy(line->start.x, line->start.y + line->firstRow, 0, rows);
    LineStepper stepper;
    StartLine(&stepper, line->start, line->end);
    for (int skipped = 0; skipped < line->firstRow;) {
        const int y = stepper.y;
        if (!StepLine(&stepper))
            return TRUE;
        skipped += stepper.y != y;
    }
    if (!copy.Copy(stepper.x, stepper.y, 0, 1))
        return FALSE;
    for (int row = 1; row < rows;) {
        const int y = stepper.y;
        if (!StepLine(&stepper))
            break;
        if (stepper.y == y)
            continue;
        if (!copy.Copy(stepper.x, stepper.y, row, 1))
            return FALSE;
        row++;
    }
    return TRUE;
}
