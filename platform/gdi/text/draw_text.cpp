// DrawText: USER's formatted text in a rectangle, carried out with GDI's
// text calls. Lines break at newlines (unless DT_SINGLELINE) and, with
// DT_WORDBREAK, between words that would pass the right edge; "&" marks
// the next character to be underlined unless DT_NOPREFIX ("&&" is "&").
#include <algorithm>
#include <string>
#include <vector>

#include "gdi_draw.h"
#include "gdi_text.h"

namespace {

// One output line after Clean. The underline index counts characters of the cleaned text, not of
// the raw string, and stays -1 when nothing is marked.
struct Line {
    std::string text;    // prefixes removed, tabs expanded
    int underline = -1;  // index of the character a prefix marks
};

int Extent(HDC hdc, const std::string& s)
{
    return LOWORD(GetTextExtent(hdc, s.data(), (int)s.size()));
}

// Prefixes are resolved left to right: "&File" becomes "File" with underline 0, and "A&&B" becomes
// "A&B" with none. A lone "&" at the end of the line is dropped.
Line Clean(const std::string& raw, UINT format, int tabWidth, HDC hdc)
{
    Line line;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&' && !(format & DT_NOPREFIX)) {
            if (i + 1 < raw.size() && raw[i + 1] == '&') {
                line.text += '&';
                ++i;
            } else if (i + 1 < raw.size()) {
                // The marked character is not appended yet, so the current length is its index. A
                // later mark replaces an earlier one: "S&ave &As" first gives 1, then 5.
                line.underline = (int)line.text.size();
            }
            continue;
        }
        if (c == '\t' && (format & DT_EXPANDTABS)) {
            // A tab gives at least one space even when the text already ends on a stop, and
            // exactly one when tabWidth is 0, where the modulo would otherwise divide by zero.
            do
                line.text += ' ';
            while (tabWidth > 0 && Extent(hdc, line.text) % tabWidth != 0);
            continue;
        }
        line.text += c;
    }
    return line;
}

// The raw lines: newlines split them, and with DT_WORDBREAK so does the
// right edge, between words.
std::vector<std::string> Split(HDC hdc, const std::string& text, UINT format, int width)
{
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.push_back(text);
    } else {
        std::string current;
        for (size_t i = 0; i < text.size(); ++i) {
            // Only a carriage return directly before a newline is dropped; a lone one stays in the
            // text.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            if (text[i] == '\n') {
                paragraphs.push_back(current);
                current.clear();
            } else {
                current += text[i];
            }
        }
        // Pushed even when empty, so "a\n" gives two lines and an empty string still gives one.
        paragraphs.push_back(current);
    }
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
        return paragraphs;
    std::vector<std::string> lines;
    for (const std::string& p : paragraphs) {
        std::string line;
        size_t i = 0;
        while (i < p.size()) {
            size_t end = p.find(' ', i);
            if (end == std::string::npos)
                end = p.size();
            const std::string word = p.substr(i, end - i);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word that is too wide by itself is kept whole on its own line, because an empty
            // line accepts any word. With 8-pixel characters and a width of 80, "alpha beta"
            // measures exactly 80 and stays together, while adding " gamma" makes 128 and starts a
            // new line.
            if (!line.empty() && Extent(hdc, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = end + 1;
        }
        // Pushes the unfinished last line, and for an empty paragraph the blank line that keeps
        // its place.
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Splits and cleans the text first, since height and widest line must be known before anything is
// placed. Returns the height of all lines, or 0 when an argument is null or the metrics cannot be
// read.
int DrawText(HDC hdc, LPCSTR lpString, int nCount, LPRECT lpRect, UINT wFormat)
{
    TEXTMETRIC tm;
    if (lpString == nullptr || lpRect == nullptr || !GetTextMetrics(hdc, &tm))
        return 0;
    const std::string text = nCount < 0 ? std::string(lpString) : std::string(lpString, (size_t)nCount);
    const int width = lpRect->right - lpRect->left;
    const int lineHeight = tm.tmHeight + ((wFormat & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    // With DT_TABSTOP the high byte of the format holds the tab size in characters; otherwise it
    // is 8, so an average width of 8 gives stops 64 apart.
    const int tabWidth = tm.tmAveCharWidth * ((wFormat & DT_TABSTOP) ? (int)HIBYTE(wFormat) : 8);
    std::vector<Line> lines;
    int widest = 0;
    for (const std::string& raw : Split(hdc, text, wFormat, width)) {
        lines.push_back(Clean(raw, wFormat, tabWidth, hdc));
        widest = std::max(widest, Extent(hdc, lines.back().text));
    }
    const int height = lineHeight * (int)lines.size();
    // Measuring ends here, before the DC is touched. Left and top stay as given, and the incoming
    // width has already decided where words wrap.
    if (wFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + widest;
        lpRect->bottom = lpRect->top + height;
        return height;
    }
    int y = lpRect->top;
    // Vertical placement applies to single lines only. In a rectangle 30 high a line of 16 starts
    // (30 - 16) / 2 = 7 below the top.
    if (wFormat & DT_SINGLELINE) {
        if (wFormat & DT_VCENTER)
            y = lpRect->top + (lpRect->bottom - lpRect->top - lineHeight) / 2;
        else if (wFormat & DT_BOTTOM)
            y = lpRect->bottom - lineHeight;
    }
    // The x and y computed below are top-left corners, so the caller's alignment is set aside here
    // and put back after the loop.
    const UINT align = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const UINT options = (wFormat & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const Line& line : lines) {
        const int w = Extent(hdc, line.text);
        int x = lpRect->left;
        if (wFormat & DT_CENTER)
            x = lpRect->left + (width - w) / 2;
        else if (wFormat & DT_RIGHT)
            x = lpRect->right - w;
        ExtTextOut(hdc, x, y, options, lpRect, line.text.data(), (UINT)line.text.size(), nullptr);
        if (line.underline >= 0) {
            // The marked character's underline, in the text colour.
            const int left = x + Extent(hdc, line.text.substr(0, (size_t)line.underline));
            const int right = x + Extent(hdc, line.text.substr(0, (size_t)line.underline + 1));
            HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
            const RECT bar = {left, y + tm.tmAscent + 1, right, y + tm.tmAscent + 2};
            FillRect(hdc, &bar, brush);
            DeleteObject(brush);
        }
        y += lineHeight;
    }
    SetTextAlign(hdc, align);
    return height;
}
