// Tokens of resource scripts and of the preprocessor lines of headers.
#pragma once

#include "rc_error.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;     // identifier, punctuation, or a string's value
    int64_t value = 0;    // numbers
    bool isLong = false;  // a number written with the L suffix
    Location where;
};

// Splits one line (comments already removed) into tokens. Numbers are
// decimal or 0x hexadecimal, with optional U/L suffixes. Strings take the
// escapes \t \n \r \\ \" \a (0x08, the right-justify mark of menu texts)
// \b \xHH and octal \ooo, and "" for a quote.
std::vector<Token> LexLine(const std::string& line, const Location& where);

bool IsPunct(const Token& token, const char* text);
// Keywords are matched without regard to case.
bool IsKeyword(const Token& token, const char* word);
