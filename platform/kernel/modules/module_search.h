// Finding the file of a module by the name a program gives LoadLibrary.
#pragma once

#include <string>

// The host file a module name stands for, or "" when there is none. A name
// with a folder (host or DOS form) is looked for there only; a plain name
// beside the executable, then in the current directory, then on PATH.
// ".DLL" is added to a name without an extension; the case of the file
// name does not matter.
std::string SearchModuleFile(const char* name);

// The host file name of the running program.
std::string ExecutablePath();
