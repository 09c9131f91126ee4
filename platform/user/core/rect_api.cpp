// The rectangle helpers USER offers to programs.
#include "region.h"

#include "user_window.h"

#include <algorithm>

void SetRect(LPRECT rc, int left, int top, int right, int bottom)
{
    if (rc)
        *rc = RECT{left, top, right, bottom};
}

void SetRectEmpty(LPRECT rc)
{
    if (rc)
        *rc = RECT{0, 0, 0, 0};
}

void CopyRect(LPRECT dst, const RECT* src)
{
    if (dst && src)
        *dst = *src;
}

BOOL IsRectEmpty(const RECT* rc)
{
    // A null pointer counts as empty.
    return (rc == nullptr || RectEmpty(*rc)) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rc, POINT pt)
{
    // Right and bottom lie outside: a rectangle 0, 0, 10, 10 holds the point 9, 9 but not 10, 10.
    return (rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom)
               ? TRUE
               : FALSE;
}

void OffsetRect(LPRECT rc, int dx, int dy)
{
    if (rc)
        *rc = RectOffset(*rc, dx, dy);
}

void InflateRect(LPRECT rc, int dx, int dy)
{
    // Negative values shrink, with no stop at zero: left 0 and right 4 with dx -3 become 3 and 1,
    // which RectEmpty reports as empty.
    if (rc)
        *rc = RECT{rc->left - dx, rc->top - dy, rc->right + dx, rc->bottom + dy};
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    *dst = RectIntersect(*a, *b);
    // Rectangles that merely touch, such as 0 to 10 and 10 to 20, give FALSE, and dst becomes all
    // zeros.
    return RectEmpty(*dst) ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    *dst = RectUnion(*a, *b);
    // FALSE needs both sources to be empty, since RectUnion ignores a single empty one.
    return RectEmpty(*dst) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    // A null pointer equals nothing, not even another null.
    return (a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
            a->bottom == b->bottom)
               ? TRUE
               : FALSE;
}
