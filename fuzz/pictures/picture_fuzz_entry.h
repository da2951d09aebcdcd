// One fuzz input as the room picture file: shared by the libFuzzer target and the corpus
// replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace marvo::fuzz {

// Writes the bytes as MARVODAT.FIL into `dir` and shows pictures of it on a headless
// machine: 0, 1, 2, the highest the index names and the one after it, on a colour or a
// mono monitor (chosen by the size). A run-time error report is a fair end for a file
// the reader cannot read; anything outside a buffer is not.
void run_picture_input(const std::uint8_t* data, std::size_t size, const std::filesystem::path& dir);

}  // namespace marvo::fuzz
