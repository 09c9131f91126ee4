/*
 * Answers whether a pixel of a styled line is drawn by reducing its position to one period of a
 * table of run lengths and walking those runs.
 */
#include "pen_style.h"

#include "gdi.h"

namespace gdraw {

namespace {

// Runs of on, off, on, off ... pixels, repeated.
struct DashPattern {
    int style;
    int count;
    int runs[6];
};

const DashPattern kDashPatterns[] = {
    {PS_DASH, 2, {18, 6}},
    {PS_DOT, 2, {3, 3}},
    {PS_DASHDOT, 4, {9, 6, 3, 6}},
    {PS_DASHDOTDOT, 6, {9, 3, 3, 3, 3, 3}},
};

const DashPattern* PatternOf(int style)
{
    for (const DashPattern& p : kDashPatterns)
        if (p.style == style)
            return &p;
    return nullptr;
}

}  // namespace

bool IsStyled(int style)
{
    return PatternOf(style) != nullptr;
}

bool StyleIsOn(int style, int position)
{
    const DashPattern* p = PatternOf(style);
    if (p == nullptr)
        return true;
    int length = 0;
    for (int i = 0; i < p->count; ++i)
        length += p->runs[i];
    // For PS_DASHDOT the period is 24, so position 40 becomes 16; taking off 9 and 6 leaves 1,
    // inside run 2, and even runs are on.
    int at = position % length;
    for (int i = 0; i < p->count; ++i) {
        if (at < p->runs[i])
            return i % 2 == 0;
        at -= p->runs[i];
    }
    return true;
}

}  // namespace gdraw
