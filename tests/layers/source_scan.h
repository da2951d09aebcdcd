// Reads C++ sources the way the layer checks need them: the project headers and host
// headers a file includes, and its code with comments and string literals blanked out, so
// that a word in a comment or a message is never taken for a call.
#pragma once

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

// True for an angle-bracket header the game's code must not include: the host's files, clock,
// threads, the operating system's calls, SDL.
bool is_host_header(const std::string& name);

}  // namespace marvo::layers
