// Writing compiled resources as a C++ source holding the module's resource
// directory, and the dependency list of the build.
#pragma once

#include "rc_parser.h"

#include <ostream>
#include <string>
#include <vector>

void EmitResourceSource(const std::vector<CompiledResource>& resources, const std::string& scriptName,
                        std::ostream& out);
// A make-style rule: the output depends on every file read.
void EmitDependencies(const std::string& output, const std::vector<std::string>& files, std::ostream& out);
