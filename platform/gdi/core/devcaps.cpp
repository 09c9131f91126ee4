// Device capabilities, nearest colours and escapes.
#include "dc_internal.h"

#include <cstring>

using namespace gdi;

namespace {

// An abort procedure as SETABORTPROC gives it.
typedef BOOL (*ABORTPROC)(HDC hdc, int nCode);

// The printing escapes give the application's abort procedure its say
// first: FALSE from it cancels the document.
bool AbortRequested(HDC hdc, DeviceContext& dc, int escape)
{
    if (!dc.abortProc || (escape != NEWFRAME && escape != NEXTBAND && escape != ENDDOC))
        return false;
    return !reinterpret_cast<ABORTPROC>(reinterpret_cast<void (*)()>(dc.abortProc))(hdc, 0);
}

}  // namespace

int GetDeviceCaps(HDC hdc, int nIndex)
{
    DeviceContext* dc = LookupDC(hdc);
    // The index is the byte offset of the field in the device description.
    if (!dc || nIndex < 0 || nIndex % 2 != 0 || nIndex + 2 > static_cast<int>(sizeof(GDIINFO)))
        return 0;
    SHORT value;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(&dc->device->info) + nIndex, sizeof value);
    return value;
}

COLORREF GetNearestColor(HDC hdc, COLORREF crColor)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0xFFFFFFFFUL;
    return DcColorOfPhysical(*dc, DcPhysicalColor(*dc, crColor));
}

int Escape(HDC hdc, int nEscape, int nCount, LPCSTR lpInData, void* lpOutData)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || nCount < 0)
        return 0;
    if (nEscape == SETABORTPROC) {
        dc->abortProc = reinterpret_cast<FARPROC>(const_cast<char*>(lpInData));
        // The driver hears of it too, so that it may call it while spooling.
    }
    DDI_CONTROL control = dc->device->entries.Control;
    if (!control)
        return 0;
    if (AbortRequested(hdc, *dc, nEscape)) {
        control(dc->device->pdev(), ABORTDOC, nullptr, nullptr);
        return SP_APPABORT;
    }
    return control(dc->device->pdev(), nEscape, lpInData, lpOutData);
}
