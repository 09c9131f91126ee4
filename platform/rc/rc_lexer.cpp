// Lexing resource script lines; see rc_lexer.h.
#include "rc_lexer.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

// Splits a line of script text into tokens in one pass. LexLine chooses by the first character and
// hands numbers and strings to helpers, which share its position by reference and leave it just
// past what they read. The tokens of a line carry the same location. Text that fits no rule stops
// the compile with an RcError; nothing but white space is skipped, so a blank line gives an empty
// list.
const char* const kLongPuncts[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
const char kShortPuncts[] = ",|&^+-*/%()~!<>{}=";

// The cast matters: passing a negative char to isalpha is undefined.
bool IsIdentifierStart(char c)
{
    return isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierChar(char c)
{
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

int HexDigit(char c)
{
    if (isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

Token LexNumber(const std::string& line, size_t& at, const Location& where)
{
    Token token{TokenKind::Number, "", 0, false, where};
    size_t start = at;
    // A leading zero does not mean octal: 010 is ten.
    int base = 10;
    if (line[at] == '0' && at + 1 < line.size() && tolower(static_cast<unsigned char>(line[at + 1])) == 'x') {
        base = 16;
        at += 2;
    }
    size_t digits = at;
    uint64_t value = 0;
    for (; at < line.size(); ++at) {
        int digit = HexDigit(line[at]);
        if (digit < 0 || digit >= base)
            break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot wrap.
        if (value > 0xFFFFFFFFull)
            throw RcError(where, "number too large: " + line.substr(start, at - start + 1));
    }
    // Only a 0x with nothing usable behind it gets here without digits, since LexLine has already
    // seen a decimal digit.
    if (at == digits)
        throw RcError(where, "bad number: " + line.substr(start, at - start));
    // strchr also finds the terminating zero, so a zero character has to be ruled out first.
    for (; at < line.size() && line[at] != '\0' && strchr("uUlL", line[at]); ++at) {
        if (toupper(static_cast<unsigned char>(line[at])) == 'L')
            token.isLong = true;
    }
    // Rejects 12ab or 1F as a whole rather than splitting it into a number and a name.
    if (at < line.size() && IsIdentifierChar(line[at]))
        throw RcError(where, "bad number: " + line.substr(start, at - start + 1));
    token.value = static_cast<int64_t>(value);
    token.text = line.substr(start, at - start);
    return token;
}

// Expects at on the character after the backslash, which must exist; LexString checks that before
// the call.
char LexEscape(const std::string& line, size_t& at, const Location& where)
{
    char c = line[at++];
    switch (c) {
    case 't': return '\t';
    case 'n': return '\n';
    case 'r': return '\r';
    case 'a':
    case 'b': return '\x08';
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case 'x': {
        // At most two digits are taken, so \x41B is character 65 followed by the letter B.
        int value = 0, count = 0;
        for (; at < line.size() && count < 2 && HexDigit(line[at]) >= 0; ++count)
            value = value * 16 + HexDigit(line[at++]);
        if (count == 0)
            throw RcError(where, "\\x without hexadecimal digits");
        return static_cast<char>(value);
    }
    default:
        if (c >= '0' && c <= '7') {
            int value = c - '0';
            // The first digit is already in value, so up to two more follow: \101 goes 1, 8, 65.
            for (int count = 1; count < 3 && at < line.size() && line[at] >= '0' && line[at] <= '7'; ++count)
                value = value * 8 + (line[at++] - '0');
            return static_cast<char>(value);
        }
        throw RcError(where, std::string("unknown escape \\") + c);
    }
}

Token LexString(const std::string& line, size_t& at, const Location& where)
{
    Token token{TokenKind::String, "", 0, false, where};
    ++at;
    for (;;) {
        if (at >= line.size())
            throw RcError(where, "string not closed");
        char c = line[at++];
        if (c == '"') {
            // Two quotes in a row stand for one quote in the text, so "a""b" yields a"b and the
            // string goes on.
            if (at < line.size() && line[at] == '"') {
                token.text += '"';
                ++at;
                continue;
            }
            return token;
        }
        if (c == '\\') {
            if (at >= line.size())
                throw RcError(where, "string not closed");
            token.text += LexEscape(line, at, where);
            continue;
        }
        token.text += c;
    }
}

}  // namespace

std::vector<Token> LexLine(const std::string& line, const Location& where)
{
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < line.size()) {
        char c = line[at];
        if (isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (IsIdentifierStart(c)) {
            size_t start = at;
            while (at < line.size() && IsIdentifierChar(line[at]))
                ++at;
            tokens.push_back(Token{TokenKind::Identifier, line.substr(start, at - start), 0, false, where});
        } else if (isdigit(static_cast<unsigned char>(c))) {
            tokens.push_back(LexNumber(line, at, where));
        } else if (c == '"') {
            tokens.push_back(LexString(line, at, where));
        } else {
            std::string punct;
            // Two-character operators are tried first; otherwise << would come out as two <
            // tokens.
            for (const char* longPunct : kLongPuncts) {
                if (line.compare(at, 2, longPunct) == 0)
                    punct = longPunct;
            }
            if (punct.empty() && c != '\0' && strchr(kShortPuncts, c))
                punct = std::string(1, c);
            if (punct.empty())
                throw RcError(where, std::string("unexpected character '") + c + "'");
            at += punct.size();
            tokens.push_back(Token{TokenKind::Punct, punct, 0, false, where});
        }
    }
    return tokens;
}

// The kind is compared too, so a quoted "," does not pass for a comma between values.
bool IsPunct(const Token& token, const char* text)
{
    return token.kind == TokenKind::Punct && token.text == text;
}

bool IsKeyword(const Token& token, const char* word)
{
    return token.kind == TokenKind::Identifier && strcasecmp(token.text.c_str(), word) == 0;
}
