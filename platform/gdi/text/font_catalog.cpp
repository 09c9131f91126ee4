/*
 * Chooses a font by scoring the usable built-in images against a LOGFONT and taking the lowest
 * penalty. Catalog checks the images once and hands out pointers straight into them; MatchFont
 * compares their Penalty sums and, if bold or italic is still lacking, passes the winner to
 * Synthesized, which caches what it makes. The fonts returned belong to the process and must not
 * be freed by callers. StockFontLogFont works the other way round and describes a catalog font as
 * a LOGFONT.
 */
#include "font_catalog.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <strings.h>
#include <vector>

#include "../gdi_internal.h"
#include "builtin_fonts.h"
#include "fnt_font.h"
#include "font_synth.h"
#include "gdi_text.h"

namespace gtext {

namespace {

// Images that fail FntCheck are left out, because the later look-ups read them without bounds
// checks. The order of the built-in list is kept and decides ties in MatchFont.
std::vector<const FONTINFO*> LoadCatalog()
{
    std::vector<const FONTINFO*> fonts;
    for (int i = 0; i < kBuiltinFontFileCount; ++i)
        if (FntCheck(kBuiltinFontFiles[i].bytes, kBuiltinFontFiles[i].size))
            fonts.push_back(reinterpret_cast<const FONTINFO*>(kBuiltinFontFiles[i].bytes));
    return fonts;
}

const std::vector<const FONTINFO*>& Catalog()
{
    static const std::vector<const FONTINFO*> fonts = LoadCatalog();
    return fonts;
}

// The stock fonts: a face and a cell size among the built-in fonts.
struct StockFont {
    int index;
    const char* face;
    int height;
    int width;  // 0: any
    int weight;
};

const StockFont kStockFonts[] = {
    {SYSTEM_FONT, "System", 17, 0, FW_BOLD},
    {DEVICE_DEFAULT_FONT, "System", 17, 0, FW_BOLD},
    {SYSTEM_FIXED_FONT, "Fixedsys", 13, 8, FW_NORMAL},
    {OEM_FIXED_FONT, "Terminal", 13, 8, FW_NORMAL},
    {ANSI_FIXED_FONT, "Courier", 13, 8, FW_NORMAL},
    {ANSI_VAR_FONT, "Helv", 13, 0, FW_NORMAL},
};

// Penalties of the font mapper: the heavier the weight, the more a
// difference in that property counts.
enum {
    // The sizes set the order of importance: a wrong face costs as much as being 16 to 17 pixels
    // too tall, so a named face wins over quite a large height error.
    kCharSetPenalty = 65000,
    kFixedPitchPenalty = 15000,
    kFacePenalty = 10000,
    kFamilyPenalty = 9000,
    kVariablePitchPenalty = 350,
    kHeightBiggerPenalty = 600,   // per pixel
    kHeightSmallerPenalty = 150,  // per pixel
    kWidthPenalty = 50,           // per pixel of average width
    kWeightPenalty = 3,           // per 100 of weight left to simulate
    kItalicPenalty = 4,
};

// A negative request means character height, so the internal leading is taken off the cell before
// comparing.
int FontHeight(const FONTINFO* f, int requested)
{
    return requested < 0 ? f->dfPixHeight - f->dfInternalLeading : f->dfPixHeight;
}

// Sums independent mismatches, 0 being a perfect fit. Properties the LOGFONT leaves open, such as
// an empty face name, DEFAULT_CHARSET or a width of 0, add nothing.
long Penalty(const FONTINFO* f, const LOGFONT& lf, int height)
{
    long p = 0;
    if (lf.lfCharSet != DEFAULT_CHARSET && lf.lfCharSet != f->dfCharSet)
        p += kCharSetPenalty;
    const bool fixed = FntIsFixedPitch(f);
    const int pitch = lf.lfPitchAndFamily & 3;
    if (pitch == FIXED_PITCH && !fixed)
        p += kFixedPitchPenalty;
    if (pitch == VARIABLE_PITCH && fixed)
        p += kVariablePitchPenalty;
    if (lf.lfFaceName[0] != '\0' && strcasecmp(lf.lfFaceName, FntFaceName(f)) != 0)
        p += kFacePenalty;
    const int family = lf.lfPitchAndFamily & 0xF0;
    if (family != FF_DONTCARE && family != (f->dfPitchAndFamily & 0xF0))
        p += kFamilyPenalty;
    const int want = std::abs(height);
    const int have = FontHeight(f, height);
    // Too tall costs four times as much as too short: for a request of 16, a font of 13 costs 3 *
    // 150 = 450 and one of 18 costs 2 * 600 = 1200.
    p += have > want ? (long)(have - want) * kHeightBiggerPenalty : (long)(want - have) * kHeightSmallerPenalty;
    if (lf.lfWidth > 0)
        p += (long)std::abs(lf.lfWidth - f->dfAvgWidth) * kWidthPenalty;
    const int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    // Asking for 400 and getting 700 costs 3 * 3 * 10 = 90; the reverse costs only 9, since
    // emboldening can make up the difference.
    if (weight < f->dfWeight)
        p += (long)(f->dfWeight - weight) / 100 * kWeightPenalty * 10;  // thinning cannot be simulated
    else
        p += (long)(weight - f->dfWeight) / 100 * kWeightPenalty;
    if ((lf.lfItalic != 0) != (f->dfItalic != 0))
        p += kItalicPenalty;
    return p;
}

// Simulated faces, made once and kept for the process.
const FONTINFO* Synthesized(const FONTINFO* base, bool bold, bool italic)
{
    static std::map<std::tuple<const FONTINFO*, bool, bool>, std::unique_ptr<std::vector<uint8_t>>> cache;
    // A new key yields an empty slot, filled just below. The vector is not changed afterwards, so
    // its data pointer stays good while the map grows.
    auto& slot = cache[std::make_tuple(base, bold, italic)];
    if (!slot)
        slot.reset(new std::vector<uint8_t>(SynthesizeFont(base, bold, italic)));
    return reinterpret_cast<const FONTINFO*>(slot->data());
}

// The height a LOGFONT of height 0 gets: the system font's.
const int kDefaultHeight = 17;

}  // namespace

const FONTINFO* MatchFont(const LOGFONT& logFont, int deviceHeight)
{
    const int height = deviceHeight == 0 ? kDefaultHeight : deviceHeight;
    const FONTINFO* best = nullptr;
    long bestPenalty = 0;
    for (const FONTINFO* f : Catalog()) {
        const long p = Penalty(f, logFont, height);
        // The strict comparison lets the earlier catalog entry win a tie.
        if (best == nullptr || p < bestPenalty) {
            best = f;
            bestPenalty = p;
        }
    }
    // Only what the chosen font lacks is simulated: a request for 700 matched to a 400 font is
    // emboldened, one matched to a 700 font is returned as it is.
    const bool bold = logFont.lfWeight >= FW_SEMIBOLD && best->dfWeight < FW_SEMIBOLD;
    const bool italic = logFont.lfItalic != 0 && best->dfItalic == 0;
    return bold || italic ? Synthesized(best, bold, italic) : best;
}

}  // namespace gtext

namespace gdi {

// The result is cleared first, so an unknown index or a stock font absent from the catalog leaves
// it all zero.
void StockFontLogFont(int nIndex, LOGFONT* lpLogFont)
{
    if (lpLogFont == nullptr)
        return;
    std::memset(lpLogFont, 0, sizeof(*lpLogFont));
    for (const gtext::StockFont& s : gtext::kStockFonts) {
        if (s.index != nIndex)
            continue;
        for (const FONTINFO* f : gtext::Catalog()) {
            if (std::strcmp(gtext::FntFaceName(f), s.face) != 0 || f->dfPixHeight != s.height ||
                (s.width != 0 && f->dfAvgWidth != s.width) || f->dfWeight != s.weight)
                continue;
            // A positive height asks for the full cell, so MatchFont later compares it with
            // dfPixHeight, the value it came from.
            lpLogFont->lfHeight = f->dfPixHeight;
            lpLogFont->lfWidth = f->dfAvgWidth;
            lpLogFont->lfWeight = f->dfWeight;
            lpLogFont->lfCharSet = f->dfCharSet;
            lpLogFont->lfPitchAndFamily =
                (BYTE)((f->dfPitchAndFamily & 0xF0) | (gtext::FntIsFixedPitch(f) ? FIXED_PITCH : VARIABLE_PITCH));
            // The last byte is left alone and is still zero from the memset, which ends the name.
            std::strncpy(lpLogFont->lfFaceName, s.face, LF_FACESIZE - 1);
            return;
        }
    }
}

}  // namespace gdi
