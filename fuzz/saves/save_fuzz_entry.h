// One fuzz input as a saved game: shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace marvo::fuzz {

// Writes the bytes as savegame.001 into `dir` and, on a headless game with a small script
// of three rooms: reads the slot's name, loads it, and when it loaded saves the game into
// slot 2 and loads that back (which must give the same world); `save show` describes the
// bytes with and without the script. Nothing may be read or written outside a buffer.
void run_save_input(const std::uint8_t* data, std::size_t size, const std::filesystem::path& dir);

}  // namespace marvo::fuzz
