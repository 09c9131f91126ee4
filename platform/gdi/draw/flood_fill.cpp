// FloodFill and ExtFloodFill: the 4-connected area around a seed is found
// first (pixels read through PIXEL, rows searched with SCANLR when the
// driver has it), then filled with the brush as spans.
#include <algorithm>
#include <map>
#include <vector>

#include "draw_output.h"
#include "gdi_draw.h"

namespace {

using gdi::DeviceContext;
using gdraw::Span;

// Finds the area with a stack of seeds: each seed is widened to a whole run, the run is marked and
// recorded, and the rows above and below are searched for new seeds. The marks persist in the
// object, so one instance serves one search.
class AreaFinder {
public:
    AreaFinder(DeviceContext& dc, DWORD color, bool surface)
        : dc_(dc), color_(color), surface_(surface), clip_(gdi::DcClipRects(dc))
    {
    }

    // Collects the area's spans; false when the seed cannot be filled.
    bool Find(int x, int y, gdraw::SpanList& out)
    {
        if (!Fillable(x, y))
            return false;
        std::vector<POINT> seeds = {{x, y}};
        while (!seeds.empty()) {
            const POINT p = seeds.back();
            seeds.pop_back();
            // A seed may have been covered by another run since it was pushed, so it is tested
            // again here.
            if (Visited(p.x, p.y) || !Fillable(p.x, p.y))
                continue;
            const int left = RunEnd(p.x, p.y, -1);
            const int right = RunEnd(p.x, p.y, 1);
            // Marking comes before seeding, so that the neighbouring rows do not lead back into
            // this run.
            Mark(p.y, left, right + 1);
            out.push_back({p.y, left, right + 1});
            // The neighbours are searched only between left and right, without a pixel of margin,
            // which keeps the area from leaking through diagonal contacts.
            for (int dy : {-1, 1})
                SeedRow(p.y + dy, left, right, seeds);
        }
        out = gdraw::Normalize(out);
        return true;
    }

private:
    // A surface fill accepts only pixels of the given colour; a border fill accepts everything
    // except it.
    bool Matches(DWORD pixel) const { return surface_ ? pixel == color_ : pixel != color_; }

    // The clip interval [lo, hi) of row y holding x; false outside the clip.
    bool ClipInterval(int x, int y, int& lo, int& hi)
    {
        auto row = clipRows_.find(y);
        if (row == clipRows_.end()) {
            std::vector<gdraw::Span> spans;
            for (const RECT& r : clip_)
                if (y >= r.top && y < r.bottom)
                    spans.push_back({y, r.left, r.right});
            row = clipRows_.emplace(y, gdraw::Normalize(spans)).first;
        }
        for (const gdraw::Span& s : row->second)
            if (x >= s.x1 && x < s.x2) {
                lo = s.x1;
                hi = s.x2;
                return true;
            }
        return false;
    }

    bool Fillable(int x, int y)
    {
        int lo, hi;
        DWORD pixel;
        // The clip is tested first, so pixels outside it are never read.
        return ClipInterval(x, y, lo, hi) && gdi::DcGetPixel(dc_, x, y, &pixel) && Matches(pixel);
    }

    // The last fillable x from a fillable (x, y) stepping by dir.
    int RunEnd(int x, int y, int dir)
    {
        int lo, hi;
        ClipInterval(x, y, lo, hi);
        const int limit = dir < 0 ? lo : hi - 1;
        const DDI_SCANLR scan = dc_.device ? dc_.device->entries.ScanLR : nullptr;
        if (scan != nullptr) {
            // The search looks for the pixel that ends the run: one equal to the colour for a
            // border fill, one different from it for a surface fill.
            const int style = (surface_ ? 0 : SCANLR_FIND_EQUAL) | (dir < 0 ? SCANLR_LEFT : 0);
            const int found = scan(gdi::DcSurface(dc_), x, y, color_, style);
            if (found != DDI_OUT_OF_RANGE) {
                // The run ends one step before the pixel found: going right, a hit at 12 gives 11;
                // going left, a hit at 3 gives 4. With -1 no such pixel exists and the run reaches
                // the surface edge. The search is not given the clip, so the result is then
                // limited to the clip interval.
                const int end = found == -1 ? (dir < 0 ? 0 : gdi::DcSurfaceSize(dc_).cx - 1) : found - dir;
                return dir < 0 ? std::max(end, limit) : std::min(end, limit);
            }
        }
        DWORD pixel;
        while (x != limit && gdi::DcGetPixel(dc_, x + dir, y, &pixel) && Matches(pixel))
            x += dir;
        return x;
    }

    // Pushes one seed per run of fillable pixels: for 0 to 9 with only pixel 4 blocked, the seeds
    // are 0 and 5. A run reaching beyond this range is widened later by RunEnd.
    void SeedRow(int y, int left, int right, std::vector<POINT>& seeds)
    {
        bool inRun = false;
        for (int x = left; x <= right; ++x) {
            const bool ok = !Visited(x, y) && Fillable(x, y);
            if (ok && !inRun)
                seeds.push_back({x, y});
            inRun = ok;
        }
    }

    bool Visited(int x, int y) const
    {
        auto row = visited_.find(y);
        if (row == visited_.end())
            return false;
        for (const auto& s : row->second)
            if (x >= s.first && x < s.second)
                return true;
        return false;
    }

    void Mark(int y, int x1, int x2) { visited_[y].push_back({x1, x2}); }

    DeviceContext& dc_;
    DWORD color_;
    bool surface_;
    std::vector<RECT> clip_;
    std::map<int, gdraw::SpanList> clipRows_;  // the clip's spans, by row, as met
    std::map<int, std::vector<std::pair<int, int>>> visited_;
};

}  // namespace

BOOL ExtFloodFill(HDC hdc, int X, int Y, COLORREF crColor, UINT wFillType)
{
    DeviceContext* dc = gdi::LookupDC(hdc);
    if (dc == nullptr || (wFillType != FLOODFILLBORDER && wFillType != FLOODFILLSURFACE) || !gdraw::HasBrush(*dc))
        return FALSE;
    const POINT seed = gdi::DcToDevice(*dc, {X, Y});
    // The colour is converted to its physical form because it is compared with pixels read from
    // the device. The whole area is found before any painting, since painted pixels would change
    // what the search reads.
    AreaFinder finder(*dc, gdi::DcPhysicalColor(*dc, crColor), wFillType == FLOODFILLSURFACE);
    gdraw::SpanList area;
    if (!finder.Find(seed.x, seed.y, area))
        return FALSE;
    return gdraw::FillSpans(*dc, area, gdraw::Paint::Brush) ? TRUE : FALSE;
}

BOOL FloodFill(HDC hdc, int X, int Y, COLORREF crColor)
{
    return ExtFloodFill(hdc, X, Y, crColor, FLOODFILLBORDER);
}
