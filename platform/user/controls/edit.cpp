// The "EDIT" class: single-line fields (scrolled sideways with
// ES_AUTOHSCROLL, else limited to their width) and multi-line fields with
// CR LF line ends, wrapped at blanks unless ES_AUTOHSCROLL; the selection,
// the caret, the keyboard and mouse, the clipboard, one level of undo, and
// the EN_ notifications.
#include "control_common.h"
#include "controls.h"
#include "edit_model.h"

#include "../core/sys_colours.h"

#include "gdi_draw.h"
#include "gdi_text.h"
#include "kernel_memory.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

struct EditState {
    EditModel model;
    EditModel undo;          // the text and selection before the last change
    bool canUndo = false;
    std::vector<EditLine> lines{EditLine{0, 0}};
    FontMetrics metrics;
    HFONT font = 0;
    int xOffset = 0;         // pixels scrolled sideways
    size_t topLine = 0;
    bool focus = false;
    bool tracking = false;
    char password = '*';
    bool vscroll = false;    // scroll bars asked for at creation
    bool hscroll = false;
};

ControlTable<EditState>& Edits()
{
    static ControlTable<EditState> table;
    return table;
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool Multiline(HWND hwnd)
{
    return (Style(hwnd) & ES_MULTILINE) != 0;
}

int LineHeight(const EditState& s)
{
    return std::max(1, s.metrics.height);
}

// Where the text goes inside the client area.
RECT FormatRect(HWND hwnd, const EditState& s)
{
    RECT r = ClientRect(hwnd);
    InflateRect(&r, -2, 0);
    if (Multiline(hwnd)) {
        r.top += 1;
    } else {
        int spare = (r.bottom - r.top) - LineHeight(s);
        r.top += std::max(0, spare / 2);
        r.bottom = r.top + LineHeight(s);
    }
    if (r.right < r.left)
        r.right = r.left;
    return r;
}

std::string Display(HWND hwnd, const EditState& s)
{
    if ((Style(hwnd) & ES_PASSWORD) && s.password != 0 && !Multiline(hwnd))
        return std::string(s.model.text.size(), s.password);
    return s.model.text;
}

int VisibleLines(HWND hwnd, const EditState& s)
{
    RECT f = FormatRect(hwnd, s);
    return std::max(1, (f.bottom - f.top) / LineHeight(s));
}

bool Wraps(HWND hwnd)
{
    return Multiline(hwnd) && !(Style(hwnd) & ES_AUTOHSCROLL);
}

void Relayout(HWND hwnd, EditState& s)
{
    RECT f = FormatRect(hwnd, s);
    s.lines = LayOutLines(Display(hwnd, s), Multiline(hwnd), Wraps(hwnd) ? f.right - f.left : 0,
                          s.metrics);
}

// The offset of a line's text from the format rectangle's left edge:
// single-line centred and right-aligned text moves while it fits.
int AlignOffset(HWND hwnd, const EditState& s, const std::string& shown, const EditLine& line)
{
    DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
    if (align == 0)
        return 0;
    RECT f = FormatRect(hwnd, s);
    int spare = (f.right - f.left) - s.metrics.TextWidth(shown, line.start, line.end);
    if (spare <= 0)
        return 0;
    return align & ES_CENTER ? spare / 2 : spare;
}

POINT CaretPoint(HWND hwnd, const EditState& s)
{
    std::string shown = Display(hwnd, s);
    RECT f = FormatRect(hwnd, s);
    size_t li = LineOfPosition(s.lines, s.model.caret);
    const EditLine& line = s.lines[li];
    int x = f.left - s.xOffset + AlignOffset(hwnd, s, shown, line) +
            s.metrics.TextWidth(shown, line.start, s.model.caret);
    int y = f.top + (static_cast<int>(li) - static_cast<int>(s.topLine)) * LineHeight(s);
    return POINT{x, y};
}

void UpdateScrollBars(HWND hwnd, const EditState& s)
{
    if (s.vscroll) {
        int last = std::max(0, static_cast<int>(s.lines.size()) - VisibleLines(hwnd, s));
        SetScrollRange(hwnd, SB_VERT, 0, std::max(last, 1), FALSE);
        SetScrollPos(hwnd, SB_VERT, static_cast<int>(s.topLine), TRUE);
    }
    if (s.hscroll) {
        SetScrollRange(hwnd, SB_HORZ, 0, 100, FALSE);
        SetScrollPos(hwnd, SB_HORZ, std::min(100, s.xOffset / std::max(1, s.metrics.aveWidth)),
                     TRUE);
    }
}

// Scrolls so that the caret shows: a third of the width at a time sideways.
void ShowCaretPosition(HWND hwnd, EditState& s)
{
    RECT f = FormatRect(hwnd, s);
    int width = f.right - f.left;
    size_t li = LineOfPosition(s.lines, s.model.caret);
    if (li < s.topLine)
        s.topLine = li;
    size_t rows = static_cast<size_t>(VisibleLines(hwnd, s));
    if (li >= s.topLine + rows)
        s.topLine = li - rows + 1;
    if (Wraps(hwnd)) {
        s.xOffset = 0;
        return;
    }
    std::string shown = Display(hwnd, s);
    const EditLine& line = s.lines[li];
    int x = s.metrics.TextWidth(shown, line.start, s.model.caret);
    if (x - s.xOffset > width)
        s.xOffset = x - width + width / 3;
    else if (x < s.xOffset)
        s.xOffset = std::max(0, x - width / 3);
    if (s.xOffset > 0 && s.metrics.TextWidth(shown, line.start, line.end) <= width && s.lines.size() == 1)
        s.xOffset = 0;
}

void PlaceCaret(HWND hwnd, const EditState& s)
{
    if (!s.focus)
        return;
    POINT p = CaretPoint(hwnd, s);
    SetCaretPos(p.x, p.y);
}

// Lays the text out again, keeps the caret in view and has the field
// drawn again (by WM_PAINT, so that it comes after its parent's).
void Refresh(HWND hwnd, EditState& s)
{
    Relayout(hwnd, s);
    ShowCaretPosition(hwnd, s);
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    PlaceCaret(hwnd, s);
}

void PaintLine(HWND hwnd, HDC hdc, const EditState& s, const std::string& shown, size_t li, int y,
               bool showSelection)
{
    const EditLine& line = s.lines[li];
    RECT f = FormatRect(hwnd, s);
    int x = f.left - s.xOffset + AlignOffset(hwnd, s, shown, line);
    size_t selStart = showSelection ? s.model.SelStart() : 0;
    size_t selEnd = showSelection ? s.model.SelEnd() : 0;
    size_t cuts[4] = {line.start, std::max(line.start, std::min(selStart, line.end)),
                      std::max(line.start, std::min(selEnd, line.end)), line.end};
    COLORREF text = GetTextColor(hdc);
    for (int part = 0; part < 3; ++part) {
        size_t a = cuts[part], b = cuts[part + 1];
        if (b <= a)
            continue;
        int w = s.metrics.TextWidth(shown, a, b);
        if (part == 1) {
            RECT band{x, y, x + w, y + LineHeight(s)};
            FillRect(hdc, &band, SysColourBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(hdc, IsWindowEnabled(hwnd) ? text : GetSysColor(COLOR_GRAYTEXT));
        }
        TextOut(hdc, x, y, shown.c_str() + a, static_cast<int>(b - a));
        x += w;
    }
    SetTextColor(hdc, text);
}

void Paint(HWND hwnd, HDC hdc, const EditState& s)
{
    RECT client = ClientRect(hwnd);
    HBRUSH background = ControlColours(hwnd, hdc, CTLCOLOR_EDIT);
    FillRect(hdc, &client, background);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFontOrSystem(s.font));
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    RECT f = FormatRect(hwnd, s);
    IntersectClipRect(hdc, f.left, f.top, f.right, f.bottom);
    std::string shown = Display(hwnd, s);
    bool showSelection = s.focus || (Style(hwnd) & ES_NOHIDESEL);
    int y = f.top;
    for (size_t li = s.topLine; li < s.lines.size() && y < f.bottom; ++li, y += LineHeight(s))
        PaintLine(hwnd, hdc, s, shown, li, y, showSelection);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

// Whether a single-line field without ES_AUTOHSCROLL still holds its text.
bool Fits(HWND hwnd, const EditState& s)
{
    if (Multiline(hwnd) || (Style(hwnd) & ES_AUTOHSCROLL))
        return true;
    RECT f = FormatRect(hwnd, s);
    std::string shown = Display(hwnd, s);
    return s.metrics.TextWidth(shown, 0, shown.size()) <= f.right - f.left;
}

std::string Cased(HWND hwnd, std::string t)
{
    DWORD style = Style(hwnd);
    for (char& c : t) {
        if (style & ES_UPPERCASE)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (style & ES_LOWERCASE)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return t;
}

// A change made by the user or by EM_REPLACESEL: the selection becomes
// `insert`; EN_UPDATE before the field is drawn again, EN_CHANGE after.
void ReplaceSelection(HWND hwnd, EditState& s, const std::string& insert)
{
    if (insert.empty() && !s.model.HasSelection())
        return;
    EditModel before = s.model;
    bool whole = s.model.Replace(Cased(hwnd, insert));
    if (!Fits(hwnd, s)) {
        s.model = before;
        whole = false;
    }
    if (!whole)
        NotifyParent(hwnd, EN_MAXTEXT);
    EditState* again = Edits().Find(hwnd);
    if (again == nullptr || again->model.text == before.text) {
        if (again)
            Refresh(hwnd, *again);
        return;
    }
    again->undo = before;
    again->canUndo = true;
    Relayout(hwnd, *again);
    NotifyParent(hwnd, EN_UPDATE);
    if ((again = Edits().Find(hwnd)) == nullptr)
        return;
    Refresh(hwnd, *again);
    NotifyParent(hwnd, EN_CHANGE);
}

void Undo(HWND hwnd, EditState& s)
{
    if (!s.canUndo)
        return;
    std::swap(s.model.text, s.undo.text);
    std::swap(s.model.anchor, s.undo.anchor);
    std::swap(s.model.caret, s.undo.caret);
    s.model.modified = true;
    Relayout(hwnd, s);
    NotifyParent(hwnd, EN_UPDATE);
    if (EditState* again = Edits().Find(hwnd)) {
        Refresh(hwnd, *again);
        NotifyParent(hwnd, EN_CHANGE);
    }
}

bool ReadOnly(HWND hwnd)
{
    return (Style(hwnd) & ES_READONLY) != 0;
}

void Copy(HWND hwnd, const EditState& s)
{
    if (!s.model.HasSelection() || (Style(hwnd) & ES_PASSWORD))
        return;
    std::string text = s.model.Selected();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (h == 0)
        return;
    if (char* p = static_cast<char*>(GlobalLock(h))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(h);
    }
    if (!OpenClipboard(hwnd)) {
        GlobalFree(h);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

void Paste(HWND hwnd, EditState& s)
{
    if (ReadOnly(hwnd) || !OpenClipboard(hwnd))
        return;
    std::string text;
    HANDLE h = GetClipboardData(CF_TEXT);
    if (const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr) {
        text.assign(p, strnlen(p, GlobalSize(h)));
        GlobalUnlock(h);
    }
    CloseClipboard();
    if (!Multiline(hwnd)) {
        size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos)
            text.resize(end);
    }
    if (!text.empty())
        ReplaceSelection(hwnd, s, text);
}

void Cut(HWND hwnd, EditState& s)
{
    if (ReadOnly(hwnd))
        return;
    Copy(hwnd, s);
    ReplaceSelection(hwnd, s, "");
}

void DeleteNext(HWND hwnd, EditState& s, bool backwards)
{
    if (ReadOnly(hwnd))
        return;
    if (!s.model.HasSelection()) {
        size_t c = s.model.caret;
        if (backwards)
            s.model.Select(s.model.Previous(c), c);
        else
            s.model.Select(c, s.model.Next(c));
    }
    ReplaceSelection(hwnd, s, "");
}

// The caret position one line up or down (or a page), at the same x.
size_t VerticalTarget(HWND hwnd, const EditState& s, int deltaLines)
{
    std::string shown = Display(hwnd, s);
    size_t li = LineOfPosition(s.lines, s.model.caret);
    const EditLine& line = s.lines[li];
    int x = s.metrics.TextWidth(shown, line.start, s.model.caret);
    long target = static_cast<long>(li) + deltaLines;
    target = std::max(0L, std::min(target, static_cast<long>(s.lines.size()) - 1));
    return PositionInLine(shown, s.lines[static_cast<size_t>(target)], x, s.metrics);
}

size_t KeyTarget(HWND hwnd, const EditState& s, WPARAM vk, bool ctrl, bool extend)
{
    const EditModel& m = s.model;
    const EditLine& line = s.lines[LineOfPosition(s.lines, m.caret)];
    bool multi = Multiline(hwnd);
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        if (vk == VK_UP && multi)
            return VerticalTarget(hwnd, s, -1);
        if (m.HasSelection() && !extend)
            return m.SelStart();
        return ctrl ? m.WordLeft(m.caret) : m.Previous(m.caret);
    case VK_RIGHT:
    case VK_DOWN:
        if (vk == VK_DOWN && multi)
            return VerticalTarget(hwnd, s, 1);
        if (m.HasSelection() && !extend)
            return m.SelEnd();
        return ctrl ? m.WordRight(m.caret) : m.Next(m.caret);
    case VK_HOME: return ctrl ? 0 : line.start;
    case VK_END: return ctrl ? m.text.size() : line.end;
    case VK_PRIOR: return multi ? VerticalTarget(hwnd, s, -VisibleLines(hwnd, s)) : m.caret;
    default: return multi ? VerticalTarget(hwnd, s, VisibleLines(hwnd, s)) : m.caret;  // VK_NEXT
    }
}

void KeyDown(HWND hwnd, EditState& s, WPARAM vk)
{
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        s.model.MoveTo(KeyTarget(hwnd, s, vk, ctrl, shift), shift);
        Refresh(hwnd, s);
        return;
    case VK_DELETE:
        if (shift)
            Cut(hwnd, s);
        else
            DeleteNext(hwnd, s, false);
        return;
    case VK_INSERT:
        if (ctrl)
            Copy(hwnd, s);
        else if (shift)
            Paste(hwnd, s);
        return;
    default: return;
    }
}

void Char(HWND hwnd, EditState& s, WPARAM ch)
{
    switch (ch) {
    case 3: Copy(hwnd, s); return;
    case 22: Paste(hwnd, s); return;
    case 24: Cut(hwnd, s); return;
    case 26: Undo(hwnd, s); return;
    case 8: DeleteNext(hwnd, s, true); return;
    default: break;
    }
    if (ReadOnly(hwnd))
        return;
    bool multi = Multiline(hwnd);
    if (ch == '\r' || ch == '\n') {
        if (multi)
            ReplaceSelection(hwnd, s, "\r\n");
        return;
    }
    if (ch == '\t') {
        if (multi)
            ReplaceSelection(hwnd, s, "\t");
        return;
    }
    if (ch < ' ' || ch == 127 || ch > 255)
        return;
    ReplaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)));
}

size_t PositionAt(HWND hwnd, const EditState& s, POINT p)
{
    RECT f = FormatRect(hwnd, s);
    long li = static_cast<long>(s.topLine) + (p.y - f.top) / LineHeight(s);
    if (p.y < f.top)
        li = static_cast<long>(s.topLine) - 1;
    li = std::max(0L, std::min(li, static_cast<long>(s.lines.size()) - 1));
    std::string shown = Display(hwnd, s);
    const EditLine& line = s.lines[static_cast<size_t>(li)];
    int x = p.x - f.left + s.xOffset - AlignOffset(hwnd, s, shown, line);
    return PositionInLine(shown, line, x, s.metrics);
}

void Mouse(HWND hwnd, EditState& s, UINT message, WPARAM keys, LPARAM lParam)
{
    size_t pos = PositionAt(hwnd, s, PointFromLParam(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (Edits().Find(hwnd) == nullptr)
            return;
        s.model.MoveTo(pos, (keys & MK_SHIFT) != 0);
        SetCapture(hwnd);
        s.tracking = true;
        break;
    case WM_LBUTTONDBLCLK:
        s.model.Select(s.model.WordLeft(s.model.Next(pos)), s.model.WordRight(pos));
        break;
    case WM_MOUSEMOVE:
        if (!s.tracking)
            return;
        s.model.MoveTo(pos, true);
        break;
    default:  // WM_LBUTTONUP
        if (s.tracking) {
            s.tracking = false;
            ReleaseCapture();
        }
        return;
    }
    Refresh(hwnd, s);
}

void SetText(HWND hwnd, EditState& s, const char* text)
{
    s.model.text = text ? text : "";
    s.model.Select(0, 0);
    s.model.modified = false;
    s.canUndo = false;
    s.xOffset = 0;
    s.topLine = 0;
    Refresh(hwnd, s);
}

void SetSel(HWND hwnd, EditState& s, LPARAM lParam)
{
    WORD start = LOWORD(lParam), end = HIWORD(lParam);
    size_t n = s.model.text.size();
    if (start == 0xFFFF)
        s.model.Select(s.model.caret, s.model.caret);
    else
        s.model.Select(start, end == 0xFFFF ? n : end);
    Refresh(hwnd, s);
}

int LineArgument(const EditState& s, WPARAM wParam)
{
    return static_cast<SHORT>(wParam) == -1 ? static_cast<int>(LineOfPosition(s.lines, s.model.caret))
                                            : static_cast<SHORT>(wParam);
}

LRESULT LineMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    int count = static_cast<int>(s.lines.size());
    switch (message) {
    case EM_GETLINECOUNT: return count;
    case EM_LINEINDEX: {
        int li = LineArgument(s, wParam);
        return li >= 0 && li < count ? static_cast<LRESULT>(s.lines[static_cast<size_t>(li)].start) : -1;
    }
    case EM_LINEFROMCHAR: {
        size_t pos = static_cast<SHORT>(wParam) == -1 ? s.model.SelStart() : wParam;
        return static_cast<LRESULT>(LineOfPosition(s.lines, pos));
    }
    case EM_LINELENGTH: {
        size_t pos = static_cast<SHORT>(wParam) == -1 ? s.model.caret : wParam;
        const EditLine& line = s.lines[LineOfPosition(s.lines, pos)];
        return static_cast<LRESULT>(line.end - line.start);
    }
    default: {  // EM_GETLINE: the buffer's first word holds its size
        int li = static_cast<SHORT>(wParam);
        char* out = LParamTo<char>(lParam);
        if (li < 0 || li >= count || out == nullptr)
            return 0;
        WORD room;
        std::memcpy(&room, out, sizeof room);
        const EditLine& line = s.lines[static_cast<size_t>(li)];
        size_t n = std::min<size_t>(room, line.end - line.start);
        std::memcpy(out, s.model.text.data() + line.start, n);
        (void)hwnd;
        return static_cast<LRESULT>(n);
    }
    }
}

LRESULT EditMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_GETSEL: return MAKELONG(s.model.SelStart(), s.model.SelEnd());
    case EM_SETSEL: SetSel(hwnd, s, lParam); return 0;
    case EM_GETRECT:
        if (RECT* r = LParamTo<RECT>(lParam))
            *r = FormatRect(hwnd, s);
        return 0;
    case EM_GETMODIFY: return s.model.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.model.modified = wParam != 0; return 0;
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, s, LParamTo<const char>(lParam) ? LParamTo<const char>(lParam) : "");
        return 0;
    case EM_LIMITTEXT: s.model.limit = wParam ? wParam : 0xFFFF; return 0;
    case EM_CANUNDO: return s.canUndo ? TRUE : FALSE;
    case EM_UNDO: {
        bool could = s.canUndo;
        Undo(hwnd, s);
        return could ? TRUE : FALSE;
    }
    case EM_EMPTYUNDOBUFFER: s.canUndo = false; return 0;
    case EM_SETPASSWORDCHAR:
        s.password = static_cast<char>(wParam);
        Refresh(hwnd, s);
        return 0;
    default: return LineMessage(hwnd, s, message, wParam, lParam);
    }
}

bool IsEditMessage(UINT message)
{
    return message >= EM_GETSEL && message <= EM_EMPTYUNDOBUFFER;
}

void Scroll(HWND hwnd, EditState& s, UINT message, WPARAM code, LPARAM lParam)
{
    if (message == WM_HSCROLL)
        return;
    long top = static_cast<long>(s.topLine);
    long rows = VisibleLines(hwnd, s);
    switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= rows; break;
    case SB_PAGEDOWN: top += rows; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = static_cast<long>(s.lines.size()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<SHORT>(LOWORD(lParam)); break;
    default: return;
    }
    long last = std::max(0L, static_cast<long>(s.lines.size()) - rows);
    s.topLine = static_cast<size_t>(std::max(0L, std::min(top, last)));
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    PlaceCaret(hwnd, s);
}

void Focus(HWND hwnd, EditState& s, bool gained)
{
    s.focus = gained;
    if (gained) {
        CreateCaret(hwnd, 0, 1, LineHeight(s));
        PlaceCaret(hwnd, s);
        ShowCaret(hwnd);
    } else {
        DestroyCaret();
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT WindowMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        SetText(hwnd, s, LParamTo<const char>(lParam));
        if (!Multiline(hwnd)) {
            NotifyParent(hwnd, EN_UPDATE);
            NotifyParent(hwnd, EN_CHANGE);
        }
        return TRUE;
    case WM_GETTEXT: {
        char* out = LParamTo<char>(lParam);
        if (out == nullptr || wParam == 0)
            return 0;
        size_t n = std::min<size_t>(wParam - 1, s.model.text.size());
        std::memcpy(out, s.model.text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.model.text.size());
    case WM_SETFONT:
        s.font = wParam;
        s.metrics = MeasureFont(hwnd, s.font);
        if (s.focus) {
            CreateCaret(hwnd, 0, 1, LineHeight(s));
            ShowCaret(hwnd);
        }
        Refresh(hwnd, s);
        return 0;
    case WM_GETFONT: return s.font;
    case WM_CUT: Cut(hwnd, s); return 0;
    case WM_COPY: Copy(hwnd, s); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd))
            ReplaceSelection(hwnd, s, "");
        return 0;
    case WM_UNDO: return EditMessage(hwnd, s, EM_UNDO, 0, 0);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT DlgCode(HWND hwnd)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (Multiline(hwnd) && (Style(hwnd) & ES_WANTRETURN))
        code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        Edits().Create(hwnd);
    EditState* s = Edits().Find(hwnd);
    if (s == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (IsEditMessage(message))
        return EditMessage(hwnd, *s, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const CREATESTRUCT* cs = LParamTo<const CREATESTRUCT>(lParam);
        s->metrics = MeasureFont(hwnd, 0);
        s->vscroll = (Style(hwnd) & WS_VSCROLL) != 0;
        s->hscroll = (Style(hwnd) & WS_HSCROLL) != 0;
        SetText(hwnd, *s, cs && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "");
        return 0;
    }
    case WM_NCDESTROY:
        Edits().Drop(hwnd);
        return 0;
    case WM_GETDLGCODE: return DlgCode(hwnd);
    case WM_SIZE: Refresh(hwnd, *s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc)
            Paint(hwnd, hdc, *s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS: Focus(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, *s, false); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, *s, wParam); return 0;
    case WM_CHAR: Char(hwnd, *s, wParam); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: Scroll(hwnd, *s, message, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: Mouse(hwnd, *s, message, wParam, lParam); return 0;
    case WM_CANCELMODE:
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
        }
        return 0;
    default: return WindowMessage(hwnd, *s, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass()
{
    RegisterControlClass("EDIT", EditProc, CS_DBLCLKS, IDC_IBEAM);
}
