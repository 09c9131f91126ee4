// Reading script lines into steps.
#include "script_parse.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Turns script text into ScriptStep records, one line at a time. ParseScriptLine converts the line
// to the 8-bit set, cuts the comment, splits the rest into words and hands them to ReadStep, which
// picks a reader by the first word. The readers share a Line, whose next index moves forward as
// arguments are taken, and a Reader, which checks the arguments and records an error. ParseScript
// repeats this until the text ends or a line fails.
bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The line without its comment: a line whose first non-blank character is
// "#", or from a "#" standing alone as a word (outside quotes) to the end.
// "#3" after a blank is a word, the item number of select and dblclick.
std::string WithoutComment(const std::string& line)
{
    size_t first = 0;
    while (first < line.size() && Blank(line[first]))
        ++first;
    if (first < line.size() && line[first] == '#')
        return std::string();
    bool quoted = false;
    for (size_t i = first; i < line.size(); ++i) {
        char c = line[i];
        // A backslash inside quotes hides the next character, so \" does not end the quoted part;
        // SplitWords applies the same rule.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        // line[i - 1] exists here, because the first non-blank character is not "#" and i is
        // therefore past it. In "select 5 #3 # third" the "#3" stays, having no blank after it,
        // and "# third" is cut.
        if (!quoted && c == '#' && Blank(line[i - 1]) && (i + 1 == line.size() || Blank(line[i + 1])))
            return line.substr(0, i);
    }
    return line;
}

struct Word {
    // The offset in the raw line, at the opening quote if there is one. Rest and Item go back to
    // the raw text through it.
    size_t start;
    std::string text;  // unquoted
};

// Splits the line into words; a word in double quotes may hold blanks, \"
// and \\. False for an unterminated quote.
bool SplitWords(const std::string& line, std::vector<Word>* words)
{
    size_t i = 0;
    while (i < line.size()) {
        if (Blank(line[i])) {
            ++i;
            continue;
        }
        Word w{i, std::string()};
        // An empty pair of quotes gives an empty word, which still counts as an argument.
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                w.text += line[i++];
            }
            if (i >= line.size())
                return false;
            ++i;
        } else {
            while (i < line.size() && !Blank(line[i]))
                w.text += line[i++];
        }
        words->push_back(w);
    }
    return true;
}

std::string TrimRight(const std::string& s)
{
    size_t end = s.size();
    while (end > 0 && Blank(s[end - 1]))
        --end;
    return s.substr(0, end);
}

// What a step reads its arguments from.
struct Line {
    std::string raw;          // without comment
    std::vector<Word> words;  // words[0] is the step's name
    size_t next = 1;          // the next word to read

    bool More() const { return next < words.size(); }
    // Needs More() to be true first, as the index is not checked here.
    const std::string& Peek() const { return words[next].text; }

    // The rest of the line as one text: as written, or unquoted when the
    // whole rest is one quoted word.
    std::string Rest()
    {
        if (!More())
            return std::string();
        const Word& w = words[next];
        // Uses up all words, so a later End() finds nothing left over.
        next = words.size();
        // Cut from the raw line and not joined from the words, so the blanks between words stay as
        // written. Trimming also removes the \r of a CRLF file and the blanks before a comment.
        std::string rest = TrimRight(raw.substr(w.start));
        std::vector<Word> inner;
        // Quotes at both ends are not enough: "a" "b" has them but splits into two words, so it is
        // returned as written, quotes included.
        if (rest.front() == '"' && rest.back() == '"' && SplitWords(rest, &inner) && inner.size() == 1)
            return inner[0].text;
        return rest;
    }
};

bool ToInt(const std::string& s, long low, long high, int* value)
{
    if (s.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    // Decimal, or hexadecimal after "0x"; a leading 0 is no octal mark.
    bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // "010" gives 10 and "0x10" gives 16. A bare "0x" is too short to count as hexadecimal, so it
    // is read as decimal and rejected at the "x".
    long v = std::strtol(s.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || v < low || v > high)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// Reads checked arguments from the line into the step. Its methods return false once Fail has
// stored the reason, so callers chain them with && and the first failure ends the chain with its
// message intact. The line, step and error must outlive it, as it does not copy them.
class Reader {
public:
    Reader(Line& line, ScriptStep* step, ScriptParseError* error)
        : line_(line), step_(step), error_(error)
    {
    }

    // Returns false so that a caller can report and give up in one statement. The line number
    // comes from the step, so it must be set before parsing.
    bool Fail(const std::string& why)
    {
        error_->line = step_->line;
        error_->why = why;
        return false;
    }

    // Moves to the next word on success alone; on failure the value keeps what it had.
    bool Number(const char* what, long low, long high, int* value)
    {
        if (!line_.More())
            return Fail(std::string("missing ") + what);
        const std::string& w = line_.Peek();
        if (!ToInt(w, low, high, value))
            return Fail(std::string("bad ") + what + " '" + w + "'");
        ++line_.next;
        return true;
    }

    bool Id(int* id) { return Number("ID", 0, 0xFFFF, id); }

    bool Coordinate(const char* what, int* value) { return Number(what, -32768, 32767, value); }

    // Takes the whole rest of the line, so it has to be the last argument read. An empty text
    // counts as missing unless mayBeEmpty is set, as "set" does.
    bool Text(const char* what, std::string* text, bool mayBeEmpty = false)
    {
        *text = line_.Rest();
        if (text->empty() && !mayBeEmpty)
            return Fail(std::string("missing ") + what);
        return true;
    }

    // TEXT or #N: an item of a list by its text or its number.
    bool Item(bool optional)
    {
        if (!line_.More())
            return optional ? true : Fail("missing item (TEXT or #N)");
        const Word& w = line_.words[line_.next];
        // The unquoted word no longer shows whether it had quotes, so the raw line is asked: a
        // plain #3 is item 3, while "#3" in quotes is the text of an item.
        bool quoted = line_.raw[w.start] == '"';
        bool number = !quoted && w.text.size() > 1 && w.text[0] == '#';
        if (!number)
            return Text("item", &step_->text);
        if (!ToInt(w.text.substr(1), 0, 0x7FFF, &step_->item))
            return Fail("bad item number '" + w.text + "'");
        ++line_.next;
        return End();
    }

    // [left|right] [shift] [ctrl], in any order.
    bool MouseOptions()
    {
        // Options may be repeated; of left and right, the later one wins.
        while (line_.More()) {
            const std::string& w = line_.Peek();
            if (w == "left")
                step_->right = false;
            else if (w == "right")
                step_->right = true;
            else if (w == "shift")
                step_->shift = true;
            else if (w == "ctrl")
                step_->ctrl = true;
            else
                return Fail("unexpected '" + w + "' (left, right, shift or ctrl)");
            ++line_.next;
        }
        return true;
    }

    bool End()
    {
        if (line_.More())
            return Fail("unexpected '" + line_.Peek() + "'");
        return true;
    }

private:
    Line& line_;
    ScriptStep* step_;
    ScriptParseError* error_;
};

struct ActionName {
    const char* name;
    MouseAction action;
};

const ActionName kActions[] = {
    {"down", MouseAction::Down},   {"up", MouseAction::Up},
    {"move", MouseAction::Move},   {"click", MouseAction::Click},
    {"dblclick", MouseAction::DoubleClick}, {"drag", MouseAction::Drag},
};

struct AnswerName {
    const char* name;
    int button;  // the dialog result a message-box button gives
};

const AnswerName kAnswers[] = {
    {"ok", 1}, {"cancel", 2}, {"abort", 3}, {"retry", 4}, {"ignore", 5}, {"yes", 6}, {"no", 7},
};

bool ReadDrag(Reader& r, Line& line, ScriptStep* s)
{
    s->action = MouseAction::Drag;
    if (!r.Coordinate("X1", &s->x1) || !r.Coordinate("Y1", &s->y1) || !r.Coordinate("X2", &s->x2) ||
        !r.Coordinate("Y2", &s->y2))
        return false;
    // STEPS may be left out, so a digit decides: in "drag 0 0 50 40 10 shift" the 10 goes to
    // moves, and without it "shift" is left to MouseOptions.
    if (line.More() && std::isdigit(static_cast<unsigned char>(line.Peek()[0])) &&
        !r.Number("STEPS", 1, 1000, &s->moves))
        return false;
    return r.MouseOptions();
}

// mouse|paint ACTION X Y [options], or ACTION drag.
bool ReadPointer(Reader& r, Line& line, ScriptStep* s, StepKind plain, StepKind drag)
{
    if (!line.More())
        return r.Fail("missing action (down, up, move, click, dblclick or drag)");
    std::string name = line.Peek();
    ++line.next;
    for (const ActionName& a : kActions) {
        if (name != a.name)
            continue;
        // A drag takes two points and the kind passed in drag; the other actions take one point
        // and the plain kind, so later code can tell them apart by kind.
        if (a.action == MouseAction::Drag) {
            s->kind = drag;
            return ReadDrag(r, line, s);
        }
        s->kind = plain;
        s->action = a.action;
        return r.Coordinate("X", &s->x1) && r.Coordinate("Y", &s->y1) && r.MouseOptions();
    }
    return r.Fail("unknown action '" + name + "'");
}

bool ReadKeys(Reader& r, Line& line, ScriptStep* s)
{
    if (!line.More())
        return r.Fail("missing KEYS");
    // One word is one chord: "key ctrl+a delete" adds two, in that order.
    for (; line.More(); ++line.next) {
        KeyChord chord;
        std::string why;
        if (!ParseKeyChord(line.Peek(), &chord, &why))
            return r.Fail(why);
        s->keys.push_back(chord);
    }
    return true;
}

bool ReadAnswer(Reader& r, Line& line, ScriptStep* s)
{
    if (!line.More())
        return r.Fail("missing answer");
    for (const AnswerName& a : kAnswers)
        if (line.Peek() == a.name) {
            // "yes" stores 6 as the id and the word itself as the text.
            s->id = a.button;
            s->text = a.name;
            ++line.next;
            return r.End();
        }
    return r.Fail("unknown answer '" + line.Peek() + "' (ok, cancel, yes, no, abort, retry, ignore)");
}

// Step names are compared exactly, so "Menu" is unknown. End() follows the fixed arguments to
// reject extra words; Text needs no such check, as it takes the rest of the line.
bool ReadStep(const std::string& name, Reader& r, Line& line, ScriptStep* s)
{
    if (name == "menu") {
        s->kind = StepKind::Menu;
        return r.Id(&s->id) && r.End();
    }
    if (name == "key") {
        s->kind = StepKind::Key;
        return ReadKeys(r, line, s);
    }
    if (name == "type") {
        s->kind = StepKind::Type;
        return r.Text("TEXT", &s->text);
    }
    if (name == "mouse")
        return ReadPointer(r, line, s, StepKind::Mouse, StepKind::Drag);
    if (name == "paint")
        return ReadPointer(r, line, s, StepKind::Paint, StepKind::PaintDrag);
    if (name == "drag") {
        s->kind = StepKind::Drag;
        return ReadDrag(r, line, s);
    }
    if (name == "click") {
        s->kind = StepKind::Click;
        return r.Id(&s->id) && r.End();
    }
    if (name == "set") {
        s->kind = StepKind::Set;
        return r.Id(&s->id) && r.Text("TEXT", &s->text, true);
    }
    if (name == "select") {
        s->kind = StepKind::Select;
        return r.Id(&s->id) && r.Item(false);
    }
    if (name == "dblclick") {
        s->kind = StepKind::DoubleClick;
        return r.Id(&s->id) && r.Item(true);
    }
    if (name == "expect") {
        s->kind = StepKind::Expect;
        return r.Text("TEXT", &s->text);
    }
    if (name == "answer") {
        s->kind = StepKind::Answer;
        return ReadAnswer(r, line, s);
    }
    if (name == "expect-title") {
        s->kind = StepKind::ExpectTitle;
        return r.Text("TEXT", &s->text);
    }
    if (name == "expect-menu") {
        s->kind = StepKind::ExpectMenu;
        return r.Id(&s->id) && r.Text("TEXT", &s->text);
    }
    if (name == "snapshot") {
        s->kind = StepKind::Snapshot;
        return r.Text("FILE", &s->text);
    }
    if (name == "wait") {
        s->kind = StepKind::Wait;
        // MS is optional; without it, ms keeps the value the step came with.
        return (!line.More() || r.Number("MS", 0, 3600000, &s->ms)) && r.End();
    }
    if (name == "quit") {
        s->kind = StepKind::Quit;
        return r.End();
    }
    return r.Fail("unknown step '" + name + "'");
}

// The line in the programs' 8-bit character set: a line in UTF-8 is
// decoded (its characters must lie below 256); any other line is taken
// byte for byte, as written in that set.
bool ToProgramCharacters(const std::string& text, std::string* out, std::string* why)
{
    std::string decoded;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the first byte calls for. A byte from 0x80 to 0xBF
        // cannot begin a character, so -1 marks the line as not being UTF-8.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && c < 0xC0)
            extra = -1;
        // The mask keeps the first byte's share of the code: 5, 4 or 3 bits for 1, 2 or 3
        // continuation bytes. 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        unsigned code = extra > 0 ? c & (0x3Fu >> extra) : c;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next & 0xC0) != 0x80)
                extra = -1;
            else
                code = (code << 6) | (next & 0x3Fu);
        }
        if (extra < 0) {
            *out = text;
            return true;
        }
        if (code > 0xFF) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", code);
            *why = std::string("character ") + hex + " has no code in the programs' character set";
            return false;
        }
        decoded += static_cast<char>(code);
        i += static_cast<size_t>(extra) + 1;
    }
    *out = decoded;
    return true;
}

}  // namespace

bool ParseScriptLine(const std::string& text, ScriptStep* step, ScriptParseError* error)
{
    // Cleared first because false with an empty reason means a line without a step, which
    // ParseScript skips, while false with a reason stops it.
    error->why.clear();
    Line line;
    std::string characters;
    if (!ToProgramCharacters(text, &characters, &error->why)) {
        error->line = step->line;
        return false;
    }
    line.raw = WithoutComment(characters);
    if (!SplitWords(line.raw, &line.words)) {
        error->line = step->line;
        error->why = "unterminated quote";
        return false;
    }
    if (line.words.empty())
        return false;
    Reader reader(line, step, error);
    return ReadStep(line.words[0].text, reader, line, step);
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, ScriptParseError* error)
{
    std::istringstream in(text);
    std::string lineText;
    int number = 0;
    while (std::getline(in, lineText)) {
        ScriptStep step;
        // Blank and comment lines are counted too, so an error names the line's place in the whole
        // text. Steps read before a failing line stay in the list.
        step.line = ++number;
        if (ParseScriptLine(lineText, &step, error))
            steps->push_back(step);
        else if (!error->why.empty())
            return false;
    }
    return true;
}
