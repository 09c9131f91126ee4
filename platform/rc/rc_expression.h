// Defined names and constant expressions of resource scripts.
#pragma once

#include "rc_lexer.h"

#include <map>
#include <string>
#include <vector>

// A #define: its text is lexed only when the name is used, so that headers
// full of C++ cost nothing and fail only where the script uses them.
struct DefineEntry {
    std::string body;
    Location where;
    bool functionLike = false;  // never usable in a script, only in #ifdef
};

class Symbols {
public:
    void Define(const std::string& name, const DefineEntry& entry) { defines_[name] = entry; }
    void Undefine(const std::string& name) { defines_.erase(name); }
    const DefineEntry* Find(const std::string& name) const
    {
        auto found = defines_.find(name);
        return found == defines_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, DefineEntry> defines_;
};

class TokenCursor {
public:
    // `end` is where the tokens stop, for "unexpected end" messages.
    TokenCursor(const std::vector<Token>& tokens, const Location& end) : tokens_(tokens), end_(end) {}

    bool AtEnd() const { return at_ >= tokens_.size(); }
    const Token& Peek() const;
    const Token& Next();
    const Location& Where() const { return AtEnd() ? end_ : tokens_[at_].where; }
    bool TakePunct(const char* text);
    bool TakeKeyword(const char* word);
    void ExpectPunct(const char* text);

private:
    const std::vector<Token>& tokens_;
    Location end_;
    size_t at_ = 0;
};

struct ExpressionValue {
    int64_t value = 0;
    bool isLong = false;  // a number of it was written with L
};

// In scripts an unknown name is an error; in #if lines it counts as 0 and
// defined(NAME) may be asked.
enum class UnknownNames { AreErrors, AreZero };

// Operators as in C, from || down to unary - ~ !; names are defines, then
// the built-in classic names.
ExpressionValue EvaluateExpression(TokenCursor& cursor, const Symbols& symbols, UnknownNames unknown);

// A style: terms joined by |, each optionally preceded by NOT, which takes
// its bits away from `defaults` instead of adding them.
int64_t EvaluateStyle(TokenCursor& cursor, const Symbols& symbols, int64_t defaults);

// True when the next token can begin an expression.
bool StartsExpression(const TokenCursor& cursor);
