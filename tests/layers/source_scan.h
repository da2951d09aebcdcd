// Reads C++ sources the way the layer checks need them: the project headers and host
// headers a file includes, and its code with comments and string literals blanked out, so
// that a word in a comment or a message is never taken for a call.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace marvo::layers {

struct Include {
    std::string name;  // as written between the brackets or quotes
    bool angle = false;
    int line = 0;
};

struct ScannedSource {
    std::vector<Include> includes;
    std::string code;  // comments and literals blanked, line breaks kept
};

ScannedSource scan_source(const std::string& text);

// The first host call of the files, the clock or sleep in `code` (as scan_source gives it),
// or "" when there is none. `line` is set to its line.
std::string find_host_call(const std::string& code, int& line);

// The sources of the project by their paths from its top ("game/graphics/bgi.h").
using SourceTree = std::map<std::string, ScannedSource>;

// Where the quoted include `name` of the file `from` lies in `tree`: beside `from` first,
// then from the top; "" when neither holds it.
std::string resolve_include(const SourceTree& tree, const std::string& from, const std::string& name);

// A header a file reaches through its includes and those of the headers it reaches.
struct Reached {
    std::string header;                // a path from the top, or the name as written
    bool angle = false;                // a header of the host (between angle brackets)
    bool resolved = true;              // a quoted include that names no file of the tree: false
    std::vector<std::string> through;  // the file and the headers on the way, the file first
};

// Every header `file` reaches, each once, by its shortest way; a host (angle-bracket) header
// once for each of our files that includes it. Angle-bracket headers are not followed; quoted
// ones that are not in the tree are listed and not followed.
std::vector<Reached> reached_headers(const SourceTree& tree, const std::string& file);

// The host headers the code under `root` ("game", "shared", "setup") may include: the parts
// of the standard library that reach neither the host's files, clock and threads nor the
// operating system (shared code and setup may also name paths; setup also prints on the
// console).
bool host_header_allowed(const std::string& root, const std::string& name);

}  // namespace marvo::layers
