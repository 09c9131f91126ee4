/*
 * Feeds small in-memory pictures to the halftoning calls and hands the output back in a form a
 * test can compare. Source rows travel through a callback whose context points at the PixelRows.
 * Monochrome output is drawn on a memory context and read back as text, while index output goes
 * into a band bitmap that is read by walking its bands. When halftoning reports failure, both
 * picture helpers still release what they created and return an empty result.
 */
#include "halftone_fixture.h"
#include "../../../imagestore/tests/test_program.h"

#include "vnxlib.h"

void HalftoneTest::SetUp()
{
    StartTestProgram();
    Settings = DefaultSettings();
    ASSERT_TRUE(VmInit(Startup.instance));
}

void HalftoneTest::TearDown()
{
    // Faults go first: a test may leave an allocation fault armed, and it must not hit the cleanup
    // below or the next test.
    PlatformFaultClearAll();
    FreeHalftoneResources();
    DropDriverDC();
    FreeScratchBitmap();
    VmExit();
}

namespace {

BOOL FetchPixelRow(void* context, int row, BYTE* indexes, int width)
{
    const PixelRows* p = static_cast<const PixelRows*>(context);
    // A row outside the picture returns FALSE, which is how tests provoke a failing source. Width
    // comes from the first row, so all rows must be equally long.
    if (row < 0 || row >= p->Height() || width > p->Width())
        return FALSE;
    std::copy(p->rows[row].begin(), p->rows[row].begin() + width, indexes);
    return TRUE;
}

struct PixelRead {
    std::vector<std::vector<int>>* out;
};

BOOL ReadBand(BandWalkRequest* request, const RECT* band)
{
    auto& out = *static_cast<PixelRead*>(request->context)->out;
    const BandBitmap& d = request->descriptor;
    for (int y = band->top; y <= band->bottom; ++y) {
        const BYTE* row = request->bandBits + (DWORD)(y - band->top) * d.stripRowBytes;
        for (int x = band->left; x <= band->right; ++x) {
            const int bx = x - band->left;
            // Bits run from the high end: bx = 10 reads byte 1 shifted right by 5.
            out[y][x] = d.header.bmBitsPixel == 8 ? row[bx] : (row[bx >> 3] >> (7 - (bx & 7))) & 1;
        }
    }
    return TRUE;
}

}  // namespace

// The source keeps a bare pointer to this object, which must outlive it and stay in place.
HalftoneRowSource PixelRows::Source() { return {FetchPixelRow, this}; }

PixelRows Uniform(int width, int height, BYTE index)
{
    PixelRows p;
    p.rows.assign(height, std::vector<BYTE>(width, index));
    return p;
}

HANDLE MakePalette(std::initializer_list<COLORREF> colours)
{
    HANDLE palette = NewPalette((int)colours.size());
    int i = 0;
    for (COLORREF c : colours)
        SetPaletteEntry(palette, i++, c);
    return palette;
}

HANDLE GreyRamp()
{
    HANDLE palette = NewPalette(256);
    for (int i = 0; i < 256; ++i)
        SetPaletteEntry(palette, i, RGB(i, i, i));
    return palette;
}

HalftoneSettings Record(int method, int cell, int brightness)
{
    return HalftoneSettings{(WORD)method, (WORD)cell, 53, (WORD)brightness, 1, 0};
}

std::vector<std::string> MonoPicture(const PixelRows& source, HalftoneSettings settings, HANDLE palette, int x, int y)
{
    PixelRows rows = source;
    const int width = rows.Width();
    const int height = rows.Height();
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(x + width, y + height, 1, 1, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // A bitmap created without bits has undefined contents; after this, pixels the halftoner
    // leaves out read as "#".
    PatBlt(dc, 0, 0, x + width, y + height, BLACKNESS);
    std::vector<std::string> picture;
    if (HalftoneToMono(HalftoneToDevice(dc, x, y), width, height, rows.Source(), settings, palette)) {
        BITMAP info = {};
        GetObject(bitmap, sizeof info, &info);
        std::vector<BYTE> bits((size_t)info.bmWidthBytes * info.bmHeight);
        GetBitmapBits(bitmap, (DWORD)bits.size(), bits.data());
        for (int r = y; r < y + height; ++r) {
            std::string line;
            for (int c = x; c < x + width; ++c)
                line += (bits[(size_t)r * info.bmWidthBytes + c / 8] >> (7 - c % 8)) & 1 ? '.' : '#';
            picture.push_back(line);
        }
    }
    // GDI cannot delete a bitmap that is still selected into a context.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return picture;
}

std::vector<std::vector<int>> ReadIndexes(HANDLE bandBitmap)
{
    BITMAP header = {};
    ReadBandBitmapHeader(bandBitmap, BAND_HEADER_BYTES, &header);
    // No palette index is -1, so a pixel that no band delivers shows up in a comparison.
    std::vector<std::vector<int>> out(header.bmHeight, std::vector<int>(header.bmWidth, -1));
    PixelRead read = {&out};
    BandWalkRequest request = {};
    request.flags = BANDWALK_READONLY;
    // The corners are inclusive, matching the <= loops in ReadBand.
    request.rect = {0, 0, header.bmWidth - 1, header.bmHeight - 1};
    request.context = &read;
    WalkBandsDirect(bandBitmap, ReadBand, &request);
    return out;
}

std::vector<std::vector<int>> IndexPicture(const PixelRows& source, HalftoneSettings settings, HANDLE sourcePalette,
                                           HANDLE targetPalette, int x, int y)
{
    PixelRows rows = source;
    HANDLE image = CreateSingleColumnBandBitmap(x + rows.Width(), y + rows.Height(), 1, 8);
    std::vector<std::vector<int>> out;
    if (HalftoneToPalette(HalftoneToImage(image, x, y), rows.Width(), rows.Height(), rows.Source(), settings,
                          sourcePalette, targetPalette)) {
        out = ReadIndexes(image);
        // Drops the y rows and x columns of margin, so out[0][0] is the picture's first pixel
        // whatever the offset.
        out.erase(out.begin(), out.begin() + y);
        for (auto& row : out)
            row.erase(row.begin(), row.begin() + x);
    }
    FreeBandBitmap(image);
    return out;
}
