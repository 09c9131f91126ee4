// The resource script preprocessor; see rc_preprocessor.h.
#include "rc_preprocessor.h"

#include <cctype>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Includes nested deeper than this are taken for a file including itself.
constexpr int kDeepestInclude = 32;

struct LogicalLine {
    std::string text;
    int line;  // where it starts
};

// Only regular files count, so a folder of the same name doesn't stop a search. A path that can't
// be examined is treated as missing.
bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "res/app.rc" gives "res" and "app.rc" gives ".". For "/app.rc" the result is empty, which still
// works because callers append "/" and the name.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Decides how an included file is read: from code files only the directives are used, as their
// declarations are no resource statements.
bool IsCodeFile(const std::string& path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = path.substr(dot);
    return strcasecmp(extension.c_str(), ".h") == 0 || strcasecmp(extension.c_str(), ".hpp") == 0 ||
        strcasecmp(extension.c_str(), ".c") == 0;
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Removes comments, keeping strings whole; `inComment` carries a /* */
// comment over to the next line.
std::string StripComments(const std::string& line, bool& inComment)
{
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Tested first, so that quotes and slashes inside a comment have no effect.
        if (inComment) {
            if (line.compare(i, 2, "*/") == 0) {
                inComment = false;
                ++i;
                // A block comment leaves one space, so that the words on both sides of it don't
                // grow together.
                out += ' ';
            }
            continue;
        }
        char c = line[i];
        if (inString) {
            out += c;
            // The character after a backslash is copied along with it, so \" doesn't end the
            // string and a // behind it isn't taken for a comment.
            if (c == '\\' && i + 1 < line.size())
                out += line[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0) {
            inComment = true;
            ++i;
            continue;
        }
        if (c == '"')
            inString = true;
        out += c;
    }
    return out;
}

// Lines joined where they end in a backslash, comments removed.
std::vector<LogicalLine> ReadLines(std::istream& in)
{
    std::vector<LogicalLine> lines;
    std::string physical;
    bool inComment = false;
    int number = 0;
    LogicalLine pending{"", 0};
    bool continuing = false;
    while (std::getline(in, physical)) {
        ++number;
        // The file is opened in binary mode, so lines from Windows still end in '\r'. It must go
        // before the test for a backslash, which would otherwise not be the last character.
        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        // Only a line that doesn't continue another starts a new entry, so errors in a joined line
        // are reported at its first physical line.
        if (!continuing)
            pending = LogicalLine{"", number};
        continuing = !physical.empty() && physical.back() == '\\';
        if (continuing)
            physical.pop_back();
        pending.text += StripComments(physical, inComment);
        if (!continuing)
            lines.push_back(pending);
    }
    // A file whose last line ends in a backslash would otherwise lose that line.
    if (continuing)
        lines.push_back(pending);
    return lines;
}

// The directive's name and the rest of its line.
void SplitDirective(const std::string& text, std::string& name, std::string& rest)
{
    // Starts behind the '#', so "#  define X 5" also gives "define" and "X 5". For a lone '#' the
    // position is npos, which ends the loop at once and leaves both results empty.
    size_t at = text.find_first_not_of(" \t", 1);
    size_t end = at;
    while (end < text.size() && (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    name = at == std::string::npos ? "" : text.substr(at, end - at);
    rest = end < text.size() ? Trim(text.substr(end)) : "";
}

// Empty when the text starts with another character. A leading digit is let through; DefineName
// checks for that itself.
std::string NameAtStart(const std::string& rest)
{
    size_t end = 0;
    while (end < rest.size() && (isalnum(static_cast<unsigned char>(rest[end])) || rest[end] == '_'))
        ++end;
    return rest.substr(0, end);
}

}  // namespace

// Looking at the innermost condition is enough, since its `active` already takes the surrounding
// ones into account.
bool Preprocessor::Active(const std::vector<Condition>& conditions)
{
    return conditions.empty() || conditions.back().active;
}

std::vector<Token> Preprocessor::Run(const std::string& path)
{
    std::vector<Token> tokens;
    ProcessFile(path, false, tokens, 0);
    return tokens;
}

// Returns an empty string when nothing is found and leaves it to the caller whether that is an
// error. An absolute path is tried only as it stands.
std::string Preprocessor::FindFile(const std::string& name, const Location& from) const
{
    if (!name.empty() && name[0] == '/')
        return FileExists(name) ? name : "";
    std::string beside = FolderOf(from.file) + "/" + name;
    if (FileExists(beside))
        return beside;
    for (const std::string& folder : includeFolders_) {
        std::string candidate = folder + "/" + name;
        if (FileExists(candidate))
            return candidate;
    }
    return "";
}

// Include() comes back here for nested files, which append to the same `tokens` at the point of
// their #include. The conditions are local, so each #if must be closed in the file that opened it.
void Preprocessor::ProcessFile(const std::string& path, bool directivesOnly, std::vector<Token>& tokens, int depth)
{
    if (onceOnly_.count(path))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RcError(Location{path, 1}, "cannot read the file");
    filesRead_.push_back(path);
    std::vector<Condition> conditions;
    for (const LogicalLine& line : ReadLines(in)) {
        Location where{path, line.line};
        std::string text = Trim(line.text);
        // Directives are looked at even in a skipped part, because nested #if and #endif must
        // still be counted there.
        if (!text.empty() && text[0] == '#')
            Directive(text, where, directivesOnly, conditions, tokens, depth);
        else if (!directivesOnly && Active(conditions)) {
            std::vector<Token> lineTokens = LexLine(text, where);
            tokens.insert(tokens.end(), lineTokens.begin(), lineTokens.end());
        }
    }
    if (!conditions.empty())
        throw RcError(conditions.back().opened, "#if without #endif");
}

void Preprocessor::Directive(const std::string& text, const Location& where, bool directivesOnly,
                             std::vector<Condition>& conditions, std::vector<Token>& tokens, int depth)
{
    std::string name, rest;
    SplitDirective(text, name, rest);
    bool active = Active(conditions);
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool value = false;
        // In a skipped part the expression isn't evaluated, so a faulty one does no harm, but the
        // condition is still pushed for its #endif to find.
        if (active) {
            std::string tested = NameAtStart(rest);
            value = name == "if" ? Evaluate(rest, where)
                : name == "ifdef" ? symbols_.Find(tested) != nullptr
                                  : symbols_.Find(tested) == nullptr;
        }
        conditions.push_back(Condition{active, active && value, active && value, false, where});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditions.empty())
            throw RcError(where, "#" + name + " without #if");
        if (name != "endif" && conditions.back().sawElse)
            throw RcError(where, "#" + name + " after #else");
        Condition& condition = conditions.back();
        if (name == "endif") {
            conditions.pop_back();
            return;
        }
        // After a branch has been taken the later ones stay off and their expressions aren't
        // evaluated: with "#if 1" a following #elif and #else are both skipped. `outerActive`
        // keeps all branches off inside a skipped block.
        bool value = condition.outerActive && !condition.taken && (name == "else" || Evaluate(rest, where));
        condition.active = value;
        condition.taken = condition.taken || value;
        condition.sawElse = name == "else";
        return;
    }
    // From here on nothing has an effect in a skipped part, not even #error or an unknown
    // directive.
    if (!active)
        return;
    if (name == "include")
        Include(rest, where, tokens, depth);
    else if (name == "define")
        DefineName(rest, where);
    else if (name == "undef")
        symbols_.Undefine(NameAtStart(rest));
    else if (name == "pragma") {
        if (Trim(rest) == "once")
            onceOnly_.insert(where.file);
    } else if (name == "error")
        throw RcError(where, "#error " + rest);
    else if (!directivesOnly)
        throw RcError(where, "unknown directive #" + name);
}

// "file" is looked for beside the including file, then in the include
// folders, and must exist; <file> is looked for in the include folders
// only and skipped when missing, since the classic names such a system
// header would give are known already.
void Preprocessor::Include(const std::string& rest, const Location& where, std::vector<Token>& tokens, int depth)
{
    // The length is checked because a single quote character would otherwise count as both the
    // opening and the closing one.
    if (rest.size() < 2 || !((rest[0] == '"' && rest.back() == '"') || (rest[0] == '<' && rest.back() == '>')))
        throw RcError(where, "#include needs \"file\" or <file>");
    // The main script has depth 0, so the deepest file that can still be read has depth 32.
    if (depth >= kDeepestInclude)
        throw RcError(where, "#include nested too deeply");
    std::string name = rest.substr(1, rest.size() - 2);
    bool system = rest[0] == '<';
    std::string path;
    if (system) {
        for (const std::string& folder : includeFolders_) {
            if (FileExists(folder + "/" + name)) {
                path = folder + "/" + name;
                break;
            }
        }
        if (path.empty())
            return;
    } else {
        path = FindFile(name, where);
        if (path.empty())
            throw RcError(where, "cannot find " + name);
    }
    // Whether only directives count depends on the included file alone, not on the one that
    // includes it.
    ProcessFile(path, IsCodeFile(path), tokens, depth + 1);
}

void Preprocessor::DefineName(const std::string& rest, const Location& where)
{
    std::string name = NameAtStart(rest);
    if (name.empty() || isdigit(static_cast<unsigned char>(name[0])))
        throw RcError(where, "#define needs a name");
    DefineEntry entry;
    entry.where = where;
    // Only a parenthesis directly behind the name makes a macro with parameters: "#define F(x) x"
    // is one, while "#define F (1)" has the body "(1)". The former is recorded without its body.
    entry.functionLike = rest.size() > name.size() && rest[name.size()] == '(';
    if (!entry.functionLike)
        entry.body = Trim(rest.substr(name.size()));
    symbols_.Define(name, entry);
}

bool Preprocessor::Evaluate(const std::string& expression, const Location& where) const
{
    std::vector<Token> tokens = LexLine(expression, where);
    if (tokens.empty())
        throw RcError(where, "#if needs an expression");
    TokenCursor cursor(tokens, where);
    int64_t value = EvaluateExpression(cursor, symbols_, UnknownNames::AreZero).value;
    // The expression must use up the whole line, so "#if 1 2" is an error instead of being cut off
    // after the 1.
    if (!cursor.AtEnd())
        throw RcError(cursor.Where(), "unexpected '" + cursor.Peek().text + "' in #if");
    return value != 0;
}
