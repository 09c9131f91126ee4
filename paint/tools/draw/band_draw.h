// Drawing on band bitmaps: GDI shapes repeated over the bands they touch,
// palette-index access to rectangles, the masked and the sheared copy, the
// symmetric line stepper, zoomed rendering of a view into a band bitmap and
// the transfer of a band bitmap to a device as device-independent rows.
//
// Every operation takes a band-bitmap handle and a device context. With a
// band bitmap of 0 it is the plain GDI call on the device context; where a
// device context may be 0, a memory device context of the band bitmap's
// format is made and deleted again. Coordinates are band-bitmap pixels;
// rectangles are inclusive. Every operation answers non-zero on success;
// bands handled before a failure stay changed.
#pragma once

#include "imagestore.h"

struct ViewRecord;

// ---------------------------------------------------------------------------
// GDI shapes with the device context's pen and brush

BOOL BandEllipse(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom);
BOOL BandRoundRect(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight);
// dc may be 0 when bandBitmap is not.
BOOL BandPolygon(HANDLE bandBitmap, HDC dc, const POINT* points, int count);
BOOL BandPolyline(HANDLE bandBitmap, HDC dc, const POINT* points, int count);

#define BAND_PIXEL_FAILED ((COLORREF)0xFFFFFFFFUL)
// GetPixel; BAND_PIXEL_FAILED when the band cannot be read.
COLORREF BandGetPixel(HANDLE bandBitmap, HDC dc, int x, int y);

// ---------------------------------------------------------------------------
// Palette indexes, one byte a pixel whatever the format: 1 bit (bit 7 of a
// byte is the leftmost pixel), 3 or 4 planes of 1 bit (plane p gives bit p
// of the index), 4 bits (high nibble first) or 8 bits. Other formats are
// refused. dc (0 allowed for a band bitmap) reaches the pixels when there is
// no band bitmap; it holds the bitmap it draws on.

// The band bitmap's pixels as an inclusive rectangle; FALSE for a bad handle.
BOOL BandBitmapRect(HANDLE bandBitmap, RECT* rect);

// Reads the rectangle into buffer, rows of (right - left + 1) bytes.
BOOL ReadIndexRect(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom, BYTE* buffer);
// Writes the rectangle from buffer, whose rows are stride bytes apart.
BOOL WriteIndexRect(HANDLE bandBitmap, HDC dc, int left, int top, int right, int bottom, const BYTE* buffer,
                    int stride);

// ---------------------------------------------------------------------------
// Copies

// Copies the source's width x height pixels at (srcX, srcY) to (x, y) where
// the one-bit mask (read at the source's coordinates) is 1 and keeps the
// destination where it is 0. Source and destination hold the same format.
// A destination band bitmap clips the copy to its pixels.
BOOL BandMaskedBlit(HANDLE destBand, HDC destDC, int x, int y, int width, int height, HANDLE srcBand, HDC srcDC,
                    int srcX, int srcY, HANDLE maskBand, HDC maskDC);

// Copies the source rectangle row by row to positions along the line from
// lineStart to lineEnd, leaving out the line's first `firstRow` rows (a row
// is counted each time the line's y changes). With a mask (band or DC not 0)
// the rows are copied through it, masked as BandMaskedBlit.
struct ShearLine {
    POINT start;
    POINT end;
    int firstRow;
};
BOOL BandShearBlit(HANDLE destBand, HDC destDC, const RECT* source, HANDLE srcBand, HDC srcDC,
                   const ShearLine* line, HANDLE maskBand, HDC maskDC);

// ---------------------------------------------------------------------------
// The line stepper: Bresenham over the major axis, stepping the same pixels
// from A to B as from B to A.

struct LineStepper {
    int x, y;           // the current point
    int remaining;      // steps left
    int majorX;         // 1 when x is the major axis
    int stepX, stepY;   // -1, 0 or 1
    int minorIncrement;  // 2 x minor delta
    int majorIncrement;  // 2 x major delta
    int error;
    int tieSteps;       // 1: an error term of 0 takes the minor step
};

// The stepper stands on start.
void StartLine(LineStepper* stepper, POINT start, POINT end);
// Moves to the next point; FALSE (the point unchanged) when none is left.
BOOL StepLine(LineStepper* stepper);

// ---------------------------------------------------------------------------
// Zoomed rendering: the window pixels client (paint-area client pixels) of
// the view, drawn from its drawing buffer into the destination at (x, y),
// no more than width x height pixels. ZoomInRender magnifies by the view's
// zoom-in factor (with the view's grid when it is above 3); ZoomOutRender
// keeps every zoom-out-th pixel of every zoom-out-th row.
BOOL ZoomInRender(HANDLE destBand, HDC destDC, int x, int y, int width, int height, const ViewRecord& view,
                  const RECT& client);
BOOL ZoomOutRender(HANDLE destBand, HDC destDC, int x, int y, int width, int height, const ViewRecord& view,
                   const RECT& client);

// ---------------------------------------------------------------------------
// Sends a banded band bitmap of one plane of 1 or 8 bits to the device at
// position as device-independent rows, band by band, through the display
// extension library (fetching with extensionDC); the colour table comes from
// palette (entries it lacks are white).
BOOL BandToDeviceDib(HDC destDC, POINT position, HANDLE bandBitmap, HDC extensionDC, HANDLE palette);
