// CreateFont, CreateFontIndirect and the calls that describe the selected
// font: GetTextMetrics, GetTextFace, GetCharWidth; character extra and
// justification.
#include <cstring>

#include "fnt_font.h"
#include "gdi_text.h"
#include "text_layout.h"

using gdi::DeviceContext;
using gdi::LookupDC;

// Records the request only; the actual font is chosen later, in DcFont, when a DC needs it.
// Returns 0 for a null pointer.
HFONT CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (lpLogFont == nullptr)
        return 0;
    return gdi::AddFontObject(*lpLogFont);
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision, BYTE fbClipPrecision,
                 BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace)
{
    // The initialiser is positional, so its order must follow the fields of LOGFONT. The empty
    // braces zero the face name, which leaves it empty for a null lpszFace and terminated when a
    // long name is cut at LF_FACESIZE - 1.
    LOGFONT lf = {nHeight,         nWidth,          nEscapement, nOrientation, fnWeight,
                  fbItalic,        fbUnderline,     fbStrikeOut, fbCharSet,    fbOutputPrecision,
                  fbClipPrecision, fbQuality,       fbPitchAndFamily, {}};
    if (lpszFace != nullptr)
        std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// Describes the font DcFont matched, which may differ from the one requested, with sizes converted
// from device pixels to the DC's logical units.
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lpMetrics)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr || lpMetrics == nullptr)
        return FALSE;
    const FONTINFO* f = gtext::DcFont(*dc);
    const gdi::FontObject* object = gdi::LookupFont(dc->s.font);
    if (f == nullptr)
        return FALSE;
    TEXTMETRIC& tm = *lpMetrics;
    tm.tmHeight = gdi::DcUnscaleY(*dc, f->dfPixHeight);
    tm.tmAscent = gdi::DcUnscaleY(*dc, f->dfAscent);
    // Taken as a difference of the converted values, so ascent and descent add up to the height
    // whatever rounding the conversion does.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = gdi::DcUnscaleY(*dc, f->dfInternalLeading);
    tm.tmExternalLeading = gdi::DcUnscaleY(*dc, f->dfExternalLeading);
    tm.tmAveCharWidth = gdi::DcUnscaleX(*dc, f->dfAvgWidth);
    tm.tmMaxCharWidth = gdi::DcUnscaleX(*dc, f->dfMaxWidth);
    tm.tmWeight = f->dfWeight;
    tm.tmItalic = f->dfItalic;
    // Underline and strike-out come from the requested LOGFONT, not from the matched image. They
    // are 0 when the DC's font handle does not resolve and DcFont has fallen back to the system
    // font.
    tm.tmUnderlined = object != nullptr ? object->logFont.lfUnderline : 0;
    tm.tmStruckOut = object != nullptr ? object->logFont.lfStrikeOut : 0;
    tm.tmFirstChar = f->dfFirstChar;
    tm.tmLastChar = f->dfLastChar;
    // The image stores these two relative to its first character, while TEXTMETRIC wants character
    // codes: a first character of 32 and a stored 96 give 128.
    tm.tmDefaultChar = (BYTE)(f->dfFirstChar + f->dfDefaultChar);
    tm.tmBreakChar = (BYTE)(f->dfFirstChar + f->dfBreakChar);
    tm.tmPitchAndFamily = f->dfPitchAndFamily;
    tm.tmCharSet = f->dfCharSet;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = f->dfHorizRes;
    tm.tmDigitizedAspectY = f->dfVertRes;
    return TRUE;
}

// Gives the matched font's face name, not the requested one. nCount includes the terminator, so a
// count of 5 turns "Fixedsys" into "Fixe" and returns 4.
int GetTextFace(HDC hdc, int nCount, LPSTR lpFaceName)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr || lpFaceName == nullptr || nCount <= 0)
        return 0;
    const FONTINFO* f = gtext::DcFont(*dc);
    if (f == nullptr)
        return 0;
    const char* face = gtext::FntFaceName(f);
    const int length = std::min((int)std::strlen(face), nCount - 1);
    std::memcpy(lpFaceName, face, (size_t)length);
    lpFaceName[length] = '\0';
    return length;
}

// lpBuffer must have room for one int per character, both ends included: 65 to 90 fills 26. Codes
// above 255 or a reversed range fail before anything is written.
BOOL GetCharWidth(HDC hdc, UINT wFirstChar, UINT wLastChar, LPINT lpBuffer)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr || lpBuffer == nullptr || wLastChar < wFirstChar || wLastChar > 255)
        return FALSE;
    const FONTINFO* f = gtext::DcFont(*dc);
    if (f == nullptr)
        return FALSE;
    const int count = (int)(wLastChar - wFirstChar + 1);
    // The driver writes SHORTs, whereas the caller's buffer holds ints, so its widths are
    // collected here and converted below.
    std::vector<SHORT> widths((size_t)count, 0);
    const DDI_GETCHARWIDTH driver = dc->device ? dc->device->entries.GetCharWidth : nullptr;
    // The driver's widths count only if it returns exactly 1; with no driver entry or another
    // result, they are read from the font's own table.
    const bool byDriver = driver != nullptr &&
                          driver(gdi::DcSurface(*dc), widths.data(), (int)wFirstChar, (int)wLastChar, f,
                                 gdi::DcDrawMode(*dc), &dc->textXform) == 1;
    for (int i = 0; i < count; ++i) {
        const int width = byDriver ? widths[(size_t)i] : gtext::FntCharWidth(f, wFirstChar + (UINT)i);
        lpBuffer[i] = gdi::DcUnscaleX(*dc, width);
    }
    return TRUE;
}

// Returns the previous value, or 0x8000 for an invalid DC. The extra is kept in logical units and
// scaled when Advances uses it.
int SetTextCharacterExtra(HDC hdc, int nCharExtra)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr)
        return 0x8000;
    const int old = dc->s.charExtra;
    dc->s.charExtra = nCharExtra;
    dc->invalidateRealised();
    return old;
}

int GetTextCharacterExtra(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc != nullptr ? dc->s.charExtra : 0x8000;
}

// A count of zero or less switches justification off by clearing both fields. Advances divides by
// breakCount and so adds break space only while it is positive.
int SetTextJustification(HDC hdc, int nBreakExtra, int nBreakCount)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc == nullptr)
        return 0;
    dc->s.breakExtra = nBreakCount > 0 ? nBreakExtra : 0;
    dc->s.breakCount = nBreakCount > 0 ? nBreakCount : 0;
    dc->invalidateRealised();
    return 1;
}
