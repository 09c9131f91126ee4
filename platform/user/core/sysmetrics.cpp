// System metrics and system colours, as a VGA display of the Windows 3 era
// shows them; the screen size comes from the back end.
#include "sys_colours.h"
#include "user_internal.h"

#include "backend.h"
#include "gdi.h"
#include "user_message.h"
#include "user_paint.h"
#include "user_window.h"

#include <array>

namespace {

struct MetricRow {
    int index;
    int value;
};

// The fixed metrics; the screen-dependent ones are worked out below.
const MetricRow kMetrics[] = {
    {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},     {SM_CYCAPTION, 20},  {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 4},     {SM_CYDLGFRAME, 4},  {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},    {SM_CXICON, 32},        {SM_CYICON, 32},     {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},    {SM_CYMENU, 18},        {SM_CYKANJIWINDOW, 0}, {SM_MOUSEPRESENT, 1},
    {SM_CYVSCROLL, 17},   {SM_CXHSCROLL, 17},     {SM_DEBUG, 0},       {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 100},      {SM_CYMIN, 27},         {SM_CXSIZE, 18},     {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},      {SM_CYFRAME, 4},        {SM_CXMINTRACK, 100}, {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},    {SM_CXICONSPACING, 64}, {SM_CYICONSPACING, 64},
    {SM_MENUDROPALIGNMENT, 0},
};

// Indexed directly by the COLOR_ number, so the order of the rows must follow those values. A
// missing row would end up as 0, which is black.
const COLORREF kDefaultColours[COLOR_ENDCOLORS + 1] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(128, 128, 128),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

// Brushes start at 0, meaning not made yet. SysColourBrush fills an entry on first use and
// SetSysColors empties it when the colour changes.
struct ColourState {
    std::array<COLORREF, COLOR_ENDCOLORS + 1> colours;
    std::array<HBRUSH, COLOR_ENDCOLORS + 1> brushes{};
    ColourState()
    {
        for (int i = 0; i <= COLOR_ENDCOLORS; ++i)
            colours[static_cast<size_t>(i)] = kDefaultColours[i];
    }
};

ColourState& Colours()
{
    // Built on the first call, so the defaults are in place for whoever asks first.
    static ColourState state;
    return state;
}

}  // namespace

// Screen sizes are answered from the back end, the rest by a search of the table. An unknown index
// gives 0, which can't be told from a metric whose value is 0.
int GetSystemMetrics(int index)
{
    Screen* s = BackendScreen();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return s->width;
    case SM_CYSCREEN:
        return s->height;
    case SM_CYFULLSCREEN:
        // Takes 20 off the height, the same number as the table's SM_CYCAPTION: a 480-line screen
        // gives 460.
        return s->height - 20;
    default:
        break;
    }
    for (const MetricRow& m : kMetrics)
        if (m.index == index)
            return m.value;
    return 0;
}

DWORD GetSysColor(int index)
{
    // COLOR_ENDCOLORS is itself a valid index, which is why the arrays have one entry more. The 0
    // for a bad index is the same value as black.
    if (index < 0 || index > COLOR_ENDCOLORS)
        return 0;
    return Colours().colours[static_cast<size_t>(index)];
}

HBRUSH SysColourBrush(int index)
{
    if (index < 0 || index > COLOR_ENDCOLORS)
        return 0;
    // A reference, so that the new brush is stored in the table and handed out again next time. If
    // creation gives 0, the next call tries again.
    HBRUSH& b = Colours().brushes[static_cast<size_t>(index)];
    if (b == 0)
        b = CreateSolidBrush(GetSysColor(index));
    return b;
}

void SetSysColors(int count, const int* elements, const COLORREF* values)
{
    if (count <= 0 || elements == nullptr || values == nullptr)
        return;
    ColourState& st = Colours();
    for (int i = 0; i < count; ++i) {
        int e = elements[i];
        // A bad index is skipped and the other pairs still take effect.
        if (e < 0 || e > COLOR_ENDCOLORS)
            continue;
        st.colours[static_cast<size_t>(e)] = values[i];
        // The old brush has the old colour, so it is deleted and made anew on demand. A handle got
        // earlier from SysColourBrush is dead after this and must be fetched again.
        if (st.brushes[static_cast<size_t>(e)] != 0) {
            DeleteObject(st.brushes[static_cast<size_t>(e)]);
            st.brushes[static_cast<size_t>(e)] = 0;
        }
    }
    // Windows are told after the whole list is stored, so a handler that reads several colours
    // sees the new set and not a mixture.
    for (HWND h : TopLevelWindows())
        SendMessage(h, WM_SYSCOLORCHANGE, 0, 0);
    InvalidateRect(0, nullptr, TRUE);
}
