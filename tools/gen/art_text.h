// What the text-art generators share: reading the art file a line at a time, and stopping
// the build with the file and line of a fault.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace marvo::gen {

// Prints "FILE:LINE: why" and gives the generator's failing exit status.
inline int fail(const std::string& file, int line, const std::string& why)
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, why.c_str());
    return 1;
}

// A character code as the art file names it: "9Ah".
inline std::string hex(int code)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02Xh", code);
    return b;
}

// The art file's lines without their line ends (also those written on Windows).
inline std::optional<std::vector<std::string>> read_art_lines(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

}  // namespace marvo::gen
