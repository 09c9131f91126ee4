// The drawing attributes of a device context and their Get forms.
#include "dc_internal.h"

using namespace gdi;

namespace {

// Returned by the colour functions for a bad DC. Zero would not do, because it is the colour
// black.
constexpr COLORREF kInvalidColor = 0x80000000UL;

// Replaces an int attribute within [low, high]; 0 for a bad DC or value.
int SetIntAttribute(HDC hdc, int DcState::*field, int value, int low, int high)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || value < low || value > high)
        return 0;
    // The three attributes set through here have ranges starting at 1, so a returned 0 cannot be
    // mistaken for an old value.
    int old = dc->s.*field;
    dc->s.*field = value;
    // Must follow the store, and happens even when the value has not changed.
    dc->invalidateRealised();
    return old;
}

int GetIntAttribute(HDC hdc, int DcState::*field)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->s.*field : 0;
}

// Takes any colour value without checking it; only a bad DC makes it fail.
COLORREF SetColorAttribute(HDC hdc, COLORREF DcState::*field, COLORREF color)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return kInvalidColor;
    COLORREF old = dc->s.*field;
    dc->s.*field = color;
    // The draw mode's colours and any brush drawn with them change.
    dc->invalidateRealised();
    return old;
}

COLORREF GetColorAttribute(HDC hdc, COLORREF DcState::*field)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->s.*field : kInvalidColor;
}

}  // namespace

int SetROP2(HDC hdc, int nDrawMode) { return SetIntAttribute(hdc, &DcState::rop2, nDrawMode, R2_BLACK, R2_WHITE); }
int GetROP2(HDC hdc) { return GetIntAttribute(hdc, &DcState::rop2); }
int SetBkMode(HDC hdc, int nBkMode) { return SetIntAttribute(hdc, &DcState::bkMode, nBkMode, TRANSPARENT, OPAQUE); }
int GetBkMode(HDC hdc) { return GetIntAttribute(hdc, &DcState::bkMode); }

int SetStretchBltMode(HDC hdc, int nStretchMode)
{
    return SetIntAttribute(hdc, &DcState::stretchMode, nStretchMode, BLACKONWHITE, COLORONCOLOR);
}

int GetStretchBltMode(HDC hdc) { return GetIntAttribute(hdc, &DcState::stretchMode); }

COLORREF SetBkColor(HDC hdc, COLORREF crColor) { return SetColorAttribute(hdc, &DcState::bkColor, crColor); }
COLORREF GetBkColor(HDC hdc) { return GetColorAttribute(hdc, &DcState::bkColor); }
COLORREF SetTextColor(HDC hdc, COLORREF crColor) { return SetColorAttribute(hdc, &DcState::textColor, crColor); }
COLORREF GetTextColor(HDC hdc) { return GetColorAttribute(hdc, &DcState::textColor); }

// Returns the old origin with x in the low word and y in the high word, so only 16 bits of each
// survive, although the DC keeps full ints.
DWORD SetBrushOrg(HDC hdc, int X, int Y)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    POINT old = dc->s.brushOrg;
    dc->s.brushOrg = {X, Y};
    // Only the brush depends on its origin, so this marks the brush alone and leaves the other
    // realised objects in place.
    dc->brushValid = false;
    return MAKELONG(old.x, old.y);
}

DWORD GetBrushOrg(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? MAKELONG(dc->s.brushOrg.x, dc->s.brushOrg.y) : 0;
}

// The flags are stored unchecked and nothing is invalidated. A result of 0 is ambiguous, since it
// is also the value of left and top alignment.
UINT SetTextAlign(HDC hdc, UINT wFlags)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    UINT old = dc->s.textAlign;
    dc->s.textAlign = wFlags;
    return old;
}

UINT GetTextAlign(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->s.textAlign : 0;
}

DWORD GetCurrentPosition(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? MAKELONG(dc->s.currentPos.x, dc->s.currentPos.y) : 0;
}

// Reads the origin from the device context itself, not from the DcState that holds the attributes
// above.
DWORD GetDCOrg(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? MAKELONG(dc->origin.x, dc->origin.y) : 0;
}
