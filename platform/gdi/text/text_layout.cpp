/*
 * Turns a DC's state into what text output needs: the font to draw with and the device-pixel step
 * after each character. DcFont resolves the font first, and Advances then takes its widths from
 * that font.
 */
#include "text_layout.h"

#include "fnt_font.h"
#include "font_catalog.h"

namespace gtext {

const FONTINFO* DcFont(gdi::DeviceContext& dc)
{
    gdi::FontObject* font = gdi::LookupFont(dc.s.font);
    if (font == nullptr)
        font = gdi::LookupFont(GetStockObject(SYSTEM_FONT));
    if (font == nullptr)
        return nullptr;
    // Matched afresh on each call, because the height in device pixels depends on the DC's current
    // scaling.
    font->fontInfo = MatchFont(font->logFont, gdi::DcScaleY(dc, font->logFont.lfHeight));
    return font->fontInfo;
}

std::vector<int> Advances(gdi::DeviceContext& dc, const FONTINFO* font, LPCSTR text, int count, const int* dx)
{
    std::vector<int> out;
    // Explicit spacing replaces everything else: character extra and justification are not added
    // to it.
    if (dx != nullptr) {
        for (int i = 0; i < count; ++i)
            out.push_back(gdi::DcScaleX(dc, dx[i]));
        return out;
    }
    const int extra = gdi::DcScaleX(dc, dc.s.charExtra);
    const int breakChar = font->dfFirstChar + font->dfBreakChar;
    const int breakExtra = dc.s.breakCount > 0 ? gdi::DcScaleX(dc, dc.s.breakExtra) : 0;
    int breaksSeen = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned code = (unsigned char)text[i];
        int advance = FntCharWidth(font, code) + extra;
        if (breakExtra != 0 && (int)code == breakChar) {
            // Spread evenly; the first breaks take the remainder.
            advance += breakExtra / dc.s.breakCount + (breaksSeen < breakExtra % dc.s.breakCount ? 1 : 0);
            ++breaksSeen;
        }
        out.push_back(advance);
    }
    return out;
}

int Sum(const std::vector<int>& values)
{
    int sum = 0;
    for (int v : values)
        sum += v;
    return sum;
}

}  // namespace gtext
