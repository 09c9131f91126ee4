// Text, selection and line layout of the edit control.
#include "edit_model.h"

#include <cctype>

namespace {

// Holds a text with a selection given by two offsets, the anchor and the caret, and turns the text
// into lines for display. Edits go through Replace, which works on whatever the two offsets
// enclose. LayOutLines cuts the text at CR LF and hands non-empty paragraphs to WrapParagraph when
// wrapping is on. LineOfPosition and PositionInLine take those lines as given, so they must be
// laid out again after the text changes.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsWordChar(char c)
{
    return !IsBlank(c) && c != '\r' && c != '\n';
}

// One paragraph [from, to) broken into lines no wider than `width`.
void WrapParagraph(const std::string& text, size_t from, size_t to, int width,
                   const FontMetrics& m, std::vector<EditLine>& out)
{
    size_t start = from;
    while (true) {
        int used = 0;
        size_t i = start;
        size_t lastBreak = std::string::npos;
        // The first character is taken even when it is wider than `width`; otherwise `start` would
        // not advance and the loop would not end.
        while (i < to && (used + m.Width(text[i]) <= width || i == start)) {
            used += m.Width(text[i]);
            if (IsBlank(text[i]))
                lastBreak = i + 1;
            ++i;
        }
        if (i >= to) {
            out.push_back(EditLine{start, to});
            return;
        }
        // The break falls after the last blank, which stays on the upper line; a word without one
        // is cut where it stops fitting. At 10 pixels a character and width 50, "abc defg" gives
        // [0,4) and [4,8).
        size_t end = lastBreak != std::string::npos && lastBreak > start ? lastBreak : i;
        out.push_back(EditLine{start, end});
        start = end;
    }
}

}  // namespace

void EditModel::MoveTo(size_t pos, bool extend)
{
    caret = pos > text.size() ? text.size() : pos;
    if (!extend)
        anchor = caret;
}

void EditModel::Select(size_t start, size_t end)
{
    anchor = start > text.size() ? text.size() : start;
    caret = end > text.size() ? text.size() : end;
}

bool EditModel::Replace(const std::string& s)
{
    size_t start = SelStart(), end = SelEnd();
    size_t remaining = text.size() - (end - start);
    // A text already over the limit leaves room 0; the plain unsigned subtraction would wrap to a
    // huge number.
    size_t room = limit > remaining ? limit - remaining : 0;
    std::string insert = s.size() > room ? s.substr(0, room) : s;
    // Never leave half of a CR LF pair behind.
    if (!insert.empty() && insert.back() == '\r' && insert.size() < s.size())
        insert.pop_back();
    text.replace(start, end - start, insert);
    anchor = caret = start + insert.size();
    if (!insert.empty() || end != start)
        modified = true;
    return insert.size() == s.size();
}

size_t EditModel::Previous(size_t pos) const
{
    if (pos == 0)
        return 0;
    if (pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n')
        return pos - 2;
    return pos - 1;
}

size_t EditModel::Next(size_t pos) const
{
    if (pos >= text.size())
        return text.size();
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

size_t EditModel::WordLeft(size_t pos) const
{
    while (pos > 0 && !IsWordChar(text[pos - 1]))
        pos = Previous(pos);
    // Stepping by one is enough here, since a word character is neither CR nor LF.
    while (pos > 0 && IsWordChar(text[pos - 1]))
        --pos;
    return pos;
}

// Passes the rest of the word, then the gap after it, so in "ab  cd" position 0 leads to 4.
size_t EditModel::WordRight(size_t pos) const
{
    while (pos < text.size() && IsWordChar(text[pos]))
        ++pos;
    while (pos < text.size() && !IsWordChar(text[pos]))
        pos = Next(pos);
    return pos;
}

std::vector<EditLine> LayOutLines(const std::string& text, bool multiline, int wrapWidth,
                                  const FontMetrics& metrics)
{
    std::vector<EditLine> lines;
    if (!multiline) {
        lines.push_back(EditLine{0, text.size()});
        return lines;
    }
    size_t from = 0;
    while (true) {
        size_t br = text.find("\r\n", from);
        size_t to = br == std::string::npos ? text.size() : br;
        if (wrapWidth > 0 && to > from)
            WrapParagraph(text, from, to, wrapWidth, metrics, lines);
        else
            lines.push_back(EditLine{from, to});
        // A text that ends in CR LF gets an empty last line where the caret can stand: "a\r\n"
        // gives [0,1) and [3,3).
        if (br == std::string::npos)
            return lines;
        from = br + 2;
    }
}

size_t LineOfPosition(const std::vector<EditLine>& lines, size_t pos)
{
    // Comparing with the next line's start gives a position at a wrap to the lower line.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (pos < lines[i + 1].start)
            return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

size_t PositionInLine(const std::string& text, const EditLine& line, int x, const FontMetrics& m)
{
    int used = 0;
    for (size_t i = line.start; i < line.end; ++i) {
        int w = m.Width(text[i]);
        // The middle of a character decides: with a width of 10, x = 4 lands before it and x = 5
        // after it.
        if (x < used + w / 2)
            return i;
        used += w;
    }
    return line.end;
}
