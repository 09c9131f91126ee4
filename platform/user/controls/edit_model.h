// The text of an edit control with its selection, and how it is laid out
// in lines; no window is involved, so the rules are plain to read.
#pragma once

#include "control_common.h"

#include <string>
#include <vector>

struct EditModel {
    std::string text;
    size_t anchor = 0;  // where the selection started
    size_t caret = 0;   // where it ends; the caret is drawn here
    bool modified = false;
    size_t limit = 30000;

    size_t SelStart() const { return anchor < caret ? anchor : caret; }
    size_t SelEnd() const { return anchor < caret ? caret : anchor; }
    bool HasSelection() const { return anchor != caret; }
    std::string Selected() const { return text.substr(SelStart(), SelEnd() - SelStart()); }
    // Moves the caret; with `extend` the anchor stays.
    void MoveTo(size_t pos, bool extend);
    void Select(size_t start, size_t end);
    // Replaces the selection by `s`, cut to what the limit leaves room
    // for; the caret ends after it. False when some of `s` was refused.
    bool Replace(const std::string& s);
    // Neighbouring caret positions; a CR LF pair counts as one step.
    size_t Previous(size_t pos) const;
    size_t Next(size_t pos) const;
    size_t WordLeft(size_t pos) const;
    size_t WordRight(size_t pos) const;
};

// A line as shown: the characters [start, end), without the CR LF that
// ends it.
struct EditLine {
    size_t start;
    size_t end;
};

// Lines at each CR LF of a multi-line text, and wrapped at blanks to
// `wrapWidth` pixels when that is positive. A single-line text is one line.
std::vector<EditLine> LayOutLines(const std::string& text, bool multiline, int wrapWidth,
                                  const FontMetrics& metrics);
// The line holding a caret position.
size_t LineOfPosition(const std::vector<EditLine>& lines, size_t pos);
// The caret position in a line nearest to x pixels from its start.
size_t PositionInLine(const std::string& text, const EditLine& line, int x, const FontMetrics& metrics);
