// Halftoning to the indexes of a target palette: an unchanged copy when
// nothing would change, colour pairs for the ordered methods, error
// diffusion on the grey level (grey targets) or on red, green and blue.
#include "halftone_pairs.h"
#include "halftone_diffusion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Turns rows of source palette indexes into rows of target palette indexes. HalftoneToPalette
// reads both palettes, then picks a plain copy, colour pairs, diffusion or a two-colour picture.
// The copy, pair and diffusion paths share RunBands, which fetches one source row at a time, lets
// a callback convert it and passes each filled band to SinkRows. The callbacks work from tables by
// source index that are built before the first output row. PaletteJob lives for one call, while
// the pair table stays cached between calls until FreeHalftoneResources drops it.
const int kNeutralBrightness = 128;

int ClampChannel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// One band of index rows and the source row behind them.
class IndexBand {
public:
    IndexBand(int width, int height) : width_(width), rows_(BandRowsFor(kPaletteBandBytes, width, height))
    {
        // AllocateBand gets the row count by address, so the members below use rows_ as it stands
        // afterwards. The extra width bytes hold the source row that source() places behind the
        // output rows.
        block_ = rows_ > 0 ? AllocateBand(&rows_, width, (DWORD)width) : 0;
        bytes_ = block_ ? static_cast<BYTE*>(GlobalLock(block_)) : nullptr;
    }
    ~IndexBand()
    {
        // Allocation can succeed and locking fail, so the two are undone separately, the lock
        // first.
        if (bytes_)
            GlobalUnlock(block_);
        if (block_)
            GlobalFree(block_);
    }
    // A copy would unlock and free the same block a second time.
    IndexBand(const IndexBand&) = delete;
    IndexBand& operator=(const IndexBand&) = delete;

    bool ok() const { return bytes_ != nullptr; }
    int rows() const { return rows_; }
    // Rows lie width_ bytes apart without padding, the same stride RunBands passes to SinkRows: at
    // width 100, row 3 starts at byte 300.
    BYTE* out(int row) const { return bytes_ + (size_t)row * width_; }
    BYTE* source() const { return bytes_ + (size_t)rows_ * width_; }

private:
    int width_;
    int rows_;
    HGLOBAL block_ = 0;
    BYTE* bytes_ = nullptr;
};

struct PaletteJob {
    HalftoneSink sink;
    int height;
    HalftoneRowSource source;
    HalftoneSettings settings;
    int exponent;
    PaletteColours sourceColours;
    PaletteColours targetColours;
    HANDLE targetPalette;
};

// Runs makeRow(row, source indexes, out) over every row, band by band.
template <class MakeRow>
BOOL RunBands(PaletteJob& job, IndexBand& band, MakeRow makeRow)
{
    const int width = job.sink.width;
    for (int top = 0; top < job.height; top += band.rows()) {
        // The last band may be short: 50 rows in bands of 20 go out as 20, 20 and 10.
        const int rows = std::min(band.rows(), job.height - top);
        for (int r = 0; r < rows; ++r) {
            // Each fetch overwrites the one source row, so makeRow must be finished with it on
            // return. A failure here leaves the earlier bands already delivered.
            if (!job.source.fetch(job.source.context, top + r, band.source(), width))
                return FALSE;
            makeRow(top + r, band.source(), band.out(r));
        }
        if (!SinkRows(job.sink, top, rows, band.out(0), width))
            return FALSE;
    }
    return TRUE;
}

BOOL CopyUnchanged(PaletteJob& job)
{
    IndexBand band(job.sink.width, job.height);
    if (!band.ok())
        return FALSE;
    const size_t width = (size_t)job.sink.width;
    return RunBands(job, band, [width](int, const BYTE* src, BYTE* out) { std::memcpy(out, src, width); });
}

// In C++ the remainder of a negative value is negative: -3 % 8 is -3, which becomes 5 here.
// Destinations left of or above the origin so still give a valid matrix index.
int PositiveModulo(int value, int modulus)
{
    const int m = value % modulus;
    return m < 0 ? m + modulus : m;
}

BOOL RunOrderedPairs(PaletteJob& job)
{
    HalftoneMatrix m;
    if (!ChooseMatrix(job.settings.method, job.settings.cellSize, &m))
        return FALSE;
    // The reference points into the one-entry cache, so no other pair table may be looked up until
    // the rows are done.
    const PairTable& table =
        LookUpPairTable(job.sourceColours, job.targetPalette, job.targetColours, job.exponent, m.levels);
    IndexBand band(job.sink.width, job.height);
    if (!band.ok())
        return FALSE;
    const int width = job.sink.width;
    // The matrix is anchored to destination coordinates, not to the picture's corner, so pieces
    // drawn side by side continue one pattern. With a matrix 8 wide and x = 13, the columns start
    // at 5, 6, 7 and then 0.
    const int phaseX = PositiveModulo(job.sink.destination.x, m.width);
    const int originY = job.sink.destination.y;
    return RunBands(job, band, [&](int row, const BYTE* src, BYTE* out) {
        const BYTE* thresholds = m.values + PositiveModulo(originY + row, m.height) * m.width;
        int mx = phaseX;
        for (int x = 0; x < width; ++x) {
            const ColourPair& p = table.pair[src[x]];
            // An exact colour has level 0, below the lowest matrix value of 1, so it takes its own
            // index everywhere.
            out[x] = p.level >= thresholds[mx] ? p.upper : p.lower;
            if (++mx == m.width)
                mx = 0;
        }
    });
}

// Primes the error rows on the first source row, then diffuses every row.
template <int Channels, class Input, class Divide, class Quantize>
BOOL RunDiffusionBands(PaletteJob& job, Input input, Divide divide, Quantize quantize, BYTE** out)
{
    IndexBand band(job.sink.width, job.height);
    ErrorRows<Channels> errors;
    if (!band.ok() || !errors.Reset(job.sink.width))
        return FALSE;
    const bool enhanced = job.settings.method == HALFTONE_ENHANCED;
    const BYTE* src = band.source();
    // The lambda reads through src, which stays on the band's source row, so each fetch gives it
    // new pixels without rebinding.
    auto in = [&](int x, int c) { return input(src[x], c); };
    // Row 0 is fetched here for priming and again by RunBands, so a source must be able to deliver
    // a row twice.
    if (!job.source.fetch(job.source.context, 0, band.source(), job.sink.width))
        return FALSE;
    // Priming output lands in this scratch row and is dropped; only the errors it leaves behind
    // are kept, and the first visible row starts from them. The caller's quantize writes through
    // *out, which must therefore be set before any DiffuseRow call.
    std::vector<BYTE> scratch((size_t)job.sink.width);
    *out = scratch.data();
    for (int pass = 0; pass < kPrimingPasses; ++pass)
        DiffuseRow(enhanced, errors, in, divide, quantize);
    return RunBands(job, band, [&](int, const BYTE*, BYTE* row) {
        *out = row;
        // Errors pass from one row to the next, so this relies on RunBands going strictly from top
        // to bottom.
        DiffuseRow(enhanced, errors, in, divide, quantize);
    });
}

// Grey targets: the adjusted grey level, held to 0 .. 255 before the
// nearest grey is looked up, so that the errors stay within -255 .. 255.
BOOL RunGreyDiffusion(PaletteJob& job)
{
    SHORT value[256];
    for (int j = 0; j < 256; ++j)
        value[j] = (SHORT)AdjustedGreyLevel(SourceColour(job.sourceColours, j), job.exponent);
    // Searching once for each of the 256 greys leaves only a table lookup per pixel.
    BYTE nearest[256];
    for (int v = 0; v < 256; ++v)
        nearest[v] = (BYTE)NearestPaletteIndex(job.targetPalette, RGB(v, v, v));
    const bool enhanced = job.settings.method == HALFTONE_ENHANCED;
    BYTE* out = nullptr;
    auto input = [&](BYTE index, int) { return (int)value[index]; };
    // The Floyd-Steinberg sum is rounded.
    auto divide = [enhanced](int sum, int) { return enhanced ? sum / 42 : (sum + 7) >> 4; };
    // The error is measured from the held value, not the raw one: 300 is held to 255, and if the
    // target has 255 the error is 0, not 45.
    auto quantize = [&](int x, const int* v, int* e) {
        const int held = ClampChannel(v[0]);
        const BYTE index = nearest[held];
        out[x] = index;
        e[0] = held - GetRValue(SourceColour(job.targetColours, index));
    };
    return RunDiffusionBands<1>(job, input, divide, quantize, &out);
}

// Nearest target indexes of colours met before; the matching rule is the
// palette's, this only spares repeated searches.
class NearestCache {
public:
    explicit NearestCache(HANDLE palette) : palette_(palette) { std::fill(std::begin(key_), std::end(key_), 0); }
    BYTE Nearest(COLORREF colour)
    {
        // The bit above the three colour bytes marks a used slot. Without it black, which is 0,
        // would match an empty key and return an index that was never set.
        const DWORD tagged = colour | 0x01000000;
        // The product wraps at 32 bits and the shift keeps its top 12, giving slots 0 to 4095;
        // colour 1 goes to slot 2531. Colours that share a slot replace each other, which costs a
        // new search but never gives a wrong index.
        const size_t slot = (colour * 2654435761u >> 20) & (kSlots - 1);
        if (key_[slot] != tagged) {
            key_[slot] = tagged;
            index_[slot] = (BYTE)NearestPaletteIndex(palette_, colour);
        }
        return index_[slot];
    }

private:
    static const size_t kSlots = 4096;
    HANDLE palette_;
    DWORD key_[kSlots];
    BYTE index_[kSlots];
};

// Colour targets: each of red, green and blue diffused, held to 0 .. 255,
// matched to the nearest target colour.
BOOL RunColourDiffusion(PaletteJob& job)
{
    BYTE channel[256][3];
    for (int j = 0; j < 256; ++j) {
        const COLORREF c = BrightnessAdjustedColour(SourceColour(job.sourceColours, j), job.exponent);
        channel[j][0] = GetRValue(c);
        channel[j][1] = GetGValue(c);
        channel[j][2] = GetBValue(c);
    }
    const bool enhanced = job.settings.method == HALFTONE_ENHANCED;
    // The cache takes about 20 KB, held on the heap, and lasts for one call, so its indexes cannot
    // outlive the palette they were searched in.
    std::unique_ptr<NearestCache> cache(new NearestCache(job.targetPalette));
    BYTE* out = nullptr;
    auto input = [&](BYTE index, int c) { return (int)channel[index][c]; };
    // Sums divided toward zero.
    auto divide = [enhanced](int sum, int) { return enhanced ? sum / 42 : sum / 16; };
    // One index is chosen for the three channels together, but each keeps its own error: (200,
    // 100, 50) matched to (192, 128, 64) leaves 8, -28 and -14.
    auto quantize = [&](int x, const int* v, int* e) {
        const int r = ClampChannel(v[0]);
        const int g = ClampChannel(v[1]);
        const int b = ClampChannel(v[2]);
        const BYTE index = cache->Nearest(RGB(r, g, b));
        out[x] = index;
        const COLORREF chosen = SourceColour(job.targetColours, index);
        e[0] = r - GetRValue(chosen);
        e[1] = g - GetGValue(chosen);
        e[2] = b - GetBValue(chosen);
    };
    return RunDiffusionBands<3>(job, input, divide, quantize, &out);
}

// A grey picture on a target without middle greys: black and white, with
// the target's nearest black and white as the two indexes.
BOOL GreyToTwoColours(PaletteJob& job)
{
    MonoJob mono = {};
    mono.sink = job.sink;
    // The copied sink keeps the destination and width; these fields make it write the two palette
    // indexes, black in place 0 and white in place 1.
    mono.sink.mono = TRUE;
    mono.sink.useMonoIndexes = TRUE;
    mono.sink.monoIndexes[0] = (BYTE)NearestPaletteIndex(job.targetPalette, RGB(0, 0, 0));
    mono.sink.monoIndexes[1] = (BYTE)NearestPaletteIndex(job.targetPalette, RGB(255, 255, 255));
    mono.height = job.height;
    mono.source = job.source;
    mono.method = job.settings.method;
    mono.exponent = job.exponent;
    // Diffusion uses no matrix, so for those methods it stays zeroed and cellSize is not
    // consulted.
    if (!IsDiffusionMethod(mono.method) && !ChooseMatrix(mono.method, job.settings.cellSize, &mono.matrix))
        return FALSE;
    return RunMonoHalftone(mono, job.sourceColours);
}

}  // namespace

BOOL ReadPaletteColours(HANDLE palette, PaletteColours* colours)
{
    colours->count = 0;
    colours->grey = FALSE;
    // Entries past the palette's count stay 0, so nothing from an earlier use of the structure
    // remains.
    std::fill(colours->colour, colours->colour + 256, 0);
    // No palette means the indexes are grey levels themselves, so index i becomes grey i.
    if (!palette) {
        for (int i = 0; i < 256; ++i)
            colours->colour[i] = RGB(i, i, i);
        colours->count = 256;
        colours->grey = TRUE;
        return TRUE;
    }
    // The kind query settles an undetermined kind before the entries are read.
    const int kind = PaletteKind(palette);
    const PaletteBlock* block = static_cast<const PaletteBlock*>(VmLock(palette));
    if (!block)
        return FALSE;
    // Indexes are bytes and the array has 256 places, so a longer palette is cut there.
    colours->count = std::min<int>(block->count, 256);
    for (int i = 0; i < colours->count; ++i) {
        const PaletteEntryHls& e = block->entries[i];
        colours->colour[i] = RGB(e.red, e.green, e.blue);
    }
    VmUnlock(palette);
    // Greyness comes from the palette's kind, not its entries: a palette of another kind that
    // happens to hold only greys still takes the colour path.
    colours->grey = kind == PALETTE_GREY;
    return TRUE;
}

BOOL HalftoneToPalette(const HalftoneDestination& destination, int width, int height, HalftoneRowSource source,
                       HalftoneSettings settings, HANDLE sourcePalette, HANDLE targetPalette)
{
    // A row maker that could not set up its source returns a null fetch, which is turned away
    // here.
    if (width <= 0 || height <= 0 || !source.fetch || (!destination.bandBitmap && !destination.dc) ||
        !targetPalette)
        return FALSE;
    if (!IsOrderedMethod(settings.method) && !IsDiffusionMethod(settings.method))
        return FALSE;
    PaletteJob job = {};
    job.sink.destination = destination;
    job.sink.width = width;
    job.height = height;
    job.source = source;
    job.settings = settings;
    job.exponent = BrightnessExponent(settings.brightness);
    job.targetPalette = targetPalette;
    if (!ReadPaletteColours(sourcePalette, &job.sourceColours) || !ReadPaletteColours(targetPalette, &job.targetColours) ||
        job.targetColours.count == 0)
        return FALSE;
    // Must precede the grey test below, or a grey picture going to its own palette without middle
    // greys would be reduced to two colours instead of copied. Any other brightness changes the
    // colours and rules out a copy.
    if (settings.method == HALFTONE_NONE && settings.brightness == kNeutralBrightness &&
        PalettesEqual(sourcePalette, targetPalette))
        return CopyUnchanged(job);
    // Comes before the choice by method, so it serves ordered and diffusion methods alike.
    if (job.sourceColours.grey && !HasMiddleGreys(targetPalette))
        return GreyToTwoColours(job);
    if (IsOrderedMethod(settings.method))
        return RunOrderedPairs(job);
    // Only diffusion splits by target kind here; for ordered methods the pair table has already
    // made that distinction.
    return job.targetColours.grey ? RunGreyDiffusion(job) : RunColourDiffusion(job);
}

void FreeHalftoneResources()
{
    DropPairCache();
}
