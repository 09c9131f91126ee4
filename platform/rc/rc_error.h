// Where a script says something, and the error that stops a compile.
#pragma once

#include <stdexcept>
#include <string>

struct Location {
    std::string file;
    int line = 0;
};

// Thrown for any fault in a script; the message reads "file:line: text".
class RcError : public std::runtime_error {
public:
    RcError(const Location& where, const std::string& text)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + text)
    {
    }
};
