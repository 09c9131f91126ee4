// Reading the statements of a preprocessed resource script into compiled
// resources.
#pragma once

#include "rc_binary.h"
#include "rc_expression.h"
#include "rc_preprocessor.h"

#include <string>
#include <vector>

struct CompiledResource {
    uint16_t type = 0;  // the classic RT_* number
    ResourceName name;
    Bytes data;
};

// Parses every statement; throws RcError at the first fault. Files named
// by BITMAP, CURSOR and ICON are found through `files` and added to
// `filesRead`.
std::vector<CompiledResource> ParseScript(const std::vector<Token>& tokens, const std::string& script,
                                          const Symbols& symbols, const Preprocessor& files,
                                          std::vector<std::string>& filesRead);
