// Halftoning to black and white: the ordered methods compare each pixel's
// level with the matrix, the diffusion methods threshold the grey value
// with the errors of the pixels done before.
#include "halftone_internal.h"
#include "halftone_diffusion.h"

#include <algorithm>
#include <cstring>

namespace {

// The % operator keeps the sign of the dividend, so -3 with modulus 8 gives -3, moved here to 5.
// Matrix indexes thus stay in 0 .. modulus - 1 for destinations left of or above the origin.
int PositiveModulo(int value, int modulus)
{
    const int m = value % modulus;
    return m < 0 ? m + modulus : m;
}

// The memory of one band: the finished rows and the source row behind them.
class BandMemory {
public:
    BandMemory(int bytesPerBand, int width, int height, int rowBytes) : rows_(BandRowsFor(bytesPerBand, width, height))
    {
        // AllocateBand may lower rows_, so rows() can be less than BandRowsFor asked for, and
        // callers must step by it. The width extra bytes hold one source row at a byte a pixel.
        block_ = rows_ > 0 ? AllocateBand(&rows_, rowBytes, (DWORD)width) : 0;
        bytes_ = block_ ? static_cast<BYTE*>(GlobalLock(block_)) : nullptr;
        rowBytes_ = rowBytes;
    }
    // Either step may have failed in the constructor, so the lock and the block are released
    // separately, the lock first.
    ~BandMemory()
    {
        if (bytes_)
            GlobalUnlock(block_);
        if (block_)
            GlobalFree(block_);
    }
    // A copy would unlock and free the same block a second time.
    BandMemory(const BandMemory&) = delete;
    BandMemory& operator=(const BandMemory&) = delete;

    bool ok() const { return bytes_ != nullptr; }
    int rows() const { return rows_; }
    BYTE* out(int row) const { return bytes_ + (size_t)row * rowBytes_; }
    // Uses the granted row count, so the source row lies directly behind the last output row.
    BYTE* source() const { return bytes_ + (size_t)rows_ * rowBytes_; }

private:
    int rows_;
    int rowBytes_ = 0;
    HGLOBAL block_ = 0;
    BYTE* bytes_ = nullptr;
};

BOOL RunOrdered(MonoJob& job, const PaletteColours& colours)
{
    const HalftoneMatrix& m = job.matrix;
    BYTE level[256];
    // Maps luminance 0 .. 1000 to 0 .. levels. With a largest matrix value of 32, levels is 33:
    // luminance 500 gives 16 and turns white where the threshold is 16 or less. Luminance 0 stays
    // below the smallest threshold, 1, and 1000 gives 33, which passes them all.
    for (int j = 0; j < 256; ++j)
        level[j] = (BYTE)(AdjustedLuminance(SourceColour(colours, j), job.exponent) * m.levels / 1000);
    const int width = job.sink.width;
    const int rowBytes = MonoRowBytes(width);
    BandMemory band(kOrderedBandBytes, width, job.height, rowBytes);
    if (!band.ok())
        return FALSE;
    // The pattern is anchored to destination coordinates, not to the picture's corner, so pieces
    // halftoned side by side continue one pattern.
    const int phaseX = PositiveModulo(job.sink.destination.x, m.width);
    for (int top = 0; top < job.height; top += band.rows()) {
        const int rows = std::min(band.rows(), job.height - top);
        for (int r = 0; r < rows; ++r) {
            BYTE* src = band.source();
            if (!job.source.fetch(job.source.context, top + r, src, width))
                return FALSE;
            // Counting top + r keeps the pattern running across band edges, whatever number of
            // rows was granted.
            const BYTE* thresholds = m.values + PositiveModulo(job.sink.destination.y + top + r, m.height) * m.width;
            BYTE* out = band.out(r);
            // Only white pixels are written below, so the bits of the previous band must be
            // cleared first.
            std::memset(out, 0, (size_t)rowBytes);
            int mx = phaseX;
            for (int x = 0; x < width; ++x) {
                if (level[src[x]] >= thresholds[mx])
                    out[x >> 3] |= (BYTE)(0x80 >> (x & 7));
                if (++mx == m.width)
                    mx = 0;
            }
        }
        if (!SinkRows(job.sink, top, rows, band.out(0), rowBytes))
            return FALSE;
    }
    return TRUE;
}

// The errors live outside the band buffer and carry over from band to band, so the band height
// does not affect the result.
BOOL RunDiffusion(MonoJob& job, const PaletteColours& colours)
{
    SHORT value[256];
    for (int j = 0; j < 256; ++j)
        value[j] = (SHORT)(AdjustedLuminance(SourceColour(colours, j), job.exponent) * 255 / 1000);
    const int width = job.sink.width;
    const int rowBytes = MonoRowBytes(width);
    BandMemory band(kDiffusionBandBytes, width, job.height, rowBytes);
    ErrorRows<1> errors;
    if (!band.ok() || !errors.Reset(width))
        return FALSE;
    const bool enhanced = job.method == HALFTONE_ENHANCED;
    // Each fetch refills this same buffer, so input sees the new row without being told.
    const BYTE* src = band.source();
    auto input = [&](int x, int) { return (int)value[src[x]]; };
    // Each filter's error weights add up to its divisor, 16 or 42, so v is the value plus a
    // weighted mean of errors. The shift rounds negative sums down, the division towards zero: -20
    // >> 4 is -2, while -20 / 42 is 0.
    auto divide = [enhanced](int sum, int) { return enhanced ? sum / 42 : sum >> 4; };
    BYTE* out = nullptr;
    // A v of 127 turns white and leaves -128; 126 stays black and leaves 126. With values 0 ..
    // 255, errors therefore stay within -128 .. 126 and fit the 16-bit rows.
    auto quantize = [&](int x, const int* v, int* e) {
        if (v[0] >= 127) {
            if (out)
                out[x >> 3] |= (BYTE)(0x80 >> (x & 7));
            e[0] = v[0] - 255;
        } else {
            e[0] = v[0];
        }
    };
    // Priming: the first row diffused into nothing, so that the errors have
    // settled when the first real row starts.
    if (!job.source.fetch(job.source.context, 0, band.source(), width))
        return FALSE;
    // out is still null here, so quantize only produces errors. The row source must be able to
    // deliver row 0 again, as the main loop fetches it a second time.
    for (int pass = 0; pass < kPrimingPasses; ++pass)
        DiffuseRow(enhanced, errors, input, divide, quantize);
    for (int top = 0; top < job.height; top += band.rows()) {
        const int rows = std::min(band.rows(), job.height - top);
        for (int r = 0; r < rows; ++r) {
            if (!job.source.fetch(job.source.context, top + r, band.source(), width))
                return FALSE;
            out = band.out(r);
            std::memset(out, 0, (size_t)rowBytes);
            DiffuseRow(enhanced, errors, input, divide, quantize);
        }
        if (!SinkRows(job.sink, top, rows, band.out(0), rowBytes))
            return FALSE;
    }
    return TRUE;
}

}  // namespace

// For an ordered method job.matrix must already be filled: its width and height are used as moduli
// and may not be 0.
BOOL RunMonoHalftone(MonoJob& job, const PaletteColours& colours)
{
    if (IsDiffusionMethod(job.method))
        return RunDiffusion(job, colours);
    return RunOrdered(job, colours);
}

BOOL HalftoneToMono(const HalftoneDestination& destination, int width, int height, HalftoneRowSource source,
                    HalftoneSettings settings, HANDLE sourcePalette)
{
    if (width <= 0 || height <= 0 || !source.fetch || (!destination.bandBitmap && !destination.dc))
        return FALSE;
    MonoJob job = {};
    job.sink.destination = destination;
    job.sink.width = width;
    job.sink.mono = TRUE;
    job.height = height;
    job.source = source;
    job.method = settings.method;
    job.exponent = BrightnessExponent(settings.brightness);
    // Diffusion methods need no matrix. An unknown method also ends here, because ChooseMatrix
    // refuses it.
    if (!IsDiffusionMethod(job.method) && !ChooseMatrix(job.method, settings.cellSize, &job.matrix))
        return FALSE;
    PaletteColours colours;
    return ReadPaletteColours(sourcePalette, &colours) && RunMonoHalftone(job, colours);
}
