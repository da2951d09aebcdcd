// What the text-art generators share: reading the art file a line at a time, the code of a
// glyph's header, stopping the build with the file and line of a fault, and writing the
// generated source only when it changed.
#pragma once

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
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

// The CODE of a `glyph CODE ...` header: hexadecimal, 00h..FFh; nothing for any other text.
inline std::optional<int> glyph_code(const std::string& text)
{
    std::size_t used = 0;
    int code = -1;
    try {
        code = std::stoi(text, &used, 16);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size() || code < 0 || code > 255) return std::nullopt;
    return code;
}

// Writes `text` to `path` unless the file already holds it, so an unchanged source rebuilds
// nothing. False when the file cannot be written.
inline bool write_if_changed(const std::string& path, const std::string& text)
{
    {
        std::ifstream old(path, std::ios::binary);
        std::stringstream had;
        had << old.rdbuf();
        if (old && had.str() == text) return true;
    }
    std::ofstream o(path, std::ios::binary);
    o << text;
    return static_cast<bool>(o);
}

}  // namespace marvo::gen
