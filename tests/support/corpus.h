// A fuzz target's committed corpus replayed in an ordinary test run: every input given to the
// target's entry under a trace that names its file, so an input that once found a fault keeps
// guarding against it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace test_support {

// Runs `entry` on the bytes of every file in `corpus`; how many there were.
inline int replay_corpus(const std::filesystem::path& corpus,
                         const std::function<void(const std::uint8_t* data, std::size_t size)>& entry)
{
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(file.path().filename().string());
        entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    return inputs;
}

}  // namespace test_support
