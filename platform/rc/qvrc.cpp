// qvrc: compiles a resource script into a C++ source that holds the
// module's resources in the classic binary formats.
//
//   qvrc [-I folder]... [-D NAME[=value]]... -o output.cpp [--depfile file] script.rc
#include "rc_emit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the command line into options, runs a script through the preprocessor and the parser, and
// writes the result as C++ source, with a dependency rule on request. main drives the steps in
// order: command-line defines go into the symbol table first, then come tokens, resources and the
// emitted text. Source and rule are built in memory before WriteFile puts them on disk, so a
// script error leaves an earlier output untouched. The exit code is 2 for bad usage, 1 for a
// script error or a failed write, and 0 on success.
struct Arguments {
    std::vector<std::string> includeFolders;
    std::vector<std::string> defines;
    std::string output;
    std::string depfile;
    std::string script;
};

int Usage()
{
    std::cerr << "usage: qvrc [-I folder]... [-D NAME[=value]]... -o output.cpp [--depfile file] script.rc\n";
    return 2;
}

// An option that ends the line without its value falls through to the final else and fails, as do
// a second script and an unknown option. -I may be joined to its folder, but -D needs its value as
// a separate argument. A repeated -o or --depfile replaces the earlier value.
bool ReadArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "-I" && hasValue)
            arguments.includeFolders.push_back(argv[++i]);
        else if (argument.size() > 2 && argument.compare(0, 2, "-I") == 0)
            arguments.includeFolders.push_back(argument.substr(2));
        else if (argument == "-D" && hasValue)
            arguments.defines.push_back(argv[++i]);
        else if (argument == "-o" && hasValue)
            arguments.output = argv[++i];
        else if (argument == "--depfile" && hasValue)
            arguments.depfile = argv[++i];
        else if (!argument.empty() && argument[0] != '-' && arguments.script.empty())
            arguments.script = argument;
        else
            return false;
    }
    return !arguments.output.empty() && !arguments.script.empty();
}

void DefineFromCommandLine(const std::string& text, Symbols& symbols)
{
    // The first = splits name from body: DEPTH=8 defines DEPTH as 8, and DEPTH alone defines it as
    // 1. DEPTH= gives an empty body, which counts as defined but is an error where its value is
    // needed.
    size_t equals = text.find('=');
    DefineEntry entry;
    entry.where = Location{"<command line>", 0};
    entry.body = equals == std::string::npos ? "1" : text.substr(equals + 1);
    symbols.Define(text.substr(0, equals), entry);
}

// Make reads dependency lists best with full paths.
std::vector<std::string> FullPaths(const std::vector<std::string>& files)
{
    std::vector<std::string> full;
    for (const std::string& file : files) {
        // realpath allocates its result, hence the free below. On failure it returns null; the
        // path is then kept as given, and freeing null does nothing.
        char* resolved = realpath(file.c_str(), nullptr);
        full.push_back(resolved ? resolved : file);
        std::free(resolved);
    }
    return full;
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes beside the target and renames, so that a failed compile never
// leaves a half-written source for the next build to take as current.
bool WriteFile(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".tmp";
    {
        // The enclosing block ends before the rename so that the stream is flushed and closed by
        // then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ReadArguments(argc, argv, arguments))
        return Usage();
    Symbols symbols;
    for (const std::string& define : arguments.defines)
        DefineFromCommandLine(define, symbols);
    try {
        Preprocessor preprocessor(arguments.includeFolders, symbols);
        std::vector<Token> tokens = preprocessor.Run(arguments.script);
        std::vector<std::string> filesRead = preprocessor.FilesRead();
        std::vector<CompiledResource> resources =
            ParseScript(tokens, arguments.script, symbols, preprocessor, filesRead);
        std::ostringstream source;
        EmitResourceSource(resources, BaseName(arguments.script), source);
        if (!WriteFile(arguments.output, source.str())) {
            std::cerr << "qvrc: cannot write " << arguments.output << "\n";
            return 1;
        }
        if (!arguments.depfile.empty()) {
            std::ostringstream rule;
            EmitDependencies(arguments.output, FullPaths(filesRead), rule);
            if (!WriteFile(arguments.depfile, rule.str())) {
                std::cerr << "qvrc: cannot write " << arguments.depfile << "\n";
                return 1;
            }
        }
    } catch (const RcError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
