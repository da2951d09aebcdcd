// A fuzz target's committed corpus replayed in an ordinary test run: every input given to the
// target's entry under a trace that names its file, so an input that once found a fault keeps
// guarding against it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/read_text.h"

namespace test_support {

// Runs `entry` on the bytes of every file in `corpus`; how many there were.
inline int replay_corpus(const std::filesystem::path& corpus,
                         const std::function<void(const std::uint8_t* data, std::size_t size)>& entry)
{
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        const std::vector<std::uint8_t> bytes = read_bytes(file.path());
        SCOPED_TRACE(file.path().filename().string());
        entry(bytes.data(), bytes.size());
        ++inputs;
    }
    return inputs;
}

}  // namespace test_support
