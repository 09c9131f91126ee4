// The classic constant names a resource script may use without including
// anything: window, dialog and control styles, virtual keys, dialog ids.
#pragma once

#include <cstdint>
#include <string>

bool LookupBuiltinName(const std::string& name, int64_t& value);
