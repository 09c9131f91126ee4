// The preprocessor of resource scripts: #include, #define, #undef and the
// conditionals, comments and continued lines. Included .h and .c files
// count only for their directives, as their C code is no script.
#pragma once

#include "rc_expression.h"

#include <set>
#include <string>
#include <vector>

class Preprocessor {
public:
    Preprocessor(std::vector<std::string> includeFolders, Symbols& symbols)
        : includeFolders_(std::move(includeFolders)), symbols_(symbols)
    {
    }

    // The tokens of the script's active lines, with their locations.
    std::vector<Token> Run(const std::string& path);
    // Every file read, for the build's dependency list.
    const std::vector<std::string>& FilesRead() const { return filesRead_; }
    // A file named by the script (BITMAP, CURSOR, ICON), found beside the
    // file that names it or in the include folders; "" when missing.
    std::string FindFile(const std::string& name, const Location& from) const;

private:
    struct Condition {
        bool outerActive;
        bool active;
        bool taken;    // some branch of this #if was active
        bool sawElse;
        Location opened;  // where its #if is
    };

    static bool Active(const std::vector<Condition>& conditions);
    void ProcessFile(const std::string& path, bool directivesOnly, std::vector<Token>& tokens, int depth);
    void Directive(const std::string& text, const Location& where, bool directivesOnly,
                   std::vector<Condition>& conditions, std::vector<Token>& tokens, int depth);
    void Include(const std::string& rest, const Location& where, std::vector<Token>& tokens, int depth);
    void DefineName(const std::string& rest, const Location& where);
    bool Evaluate(const std::string& expression, const Location& where) const;

    std::vector<std::string> includeFolders_;
    Symbols& symbols_;
    std::vector<std::string> filesRead_;
    std::set<std::string> onceOnly_;
};
