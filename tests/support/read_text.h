// Reading a whole file in a test: a golden, a fixture, a program's output, a corpus input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// Every byte of the file as it stands; empty when it is missing or cannot be read (a test
// that needs the file to be there checks that itself).
inline std::string read_text(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& p)
{
    const std::string text = read_text(p);
    return {text.begin(), text.end()};
}

}  // namespace test_support
