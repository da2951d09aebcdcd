// One fuzz input as a script: shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace marvo::fuzz {

// Runs the bytes through every scan, reader and the room-exit writer, twice: as a stored
// buffer whose length bytes may lie, and as script text with an honest length; and runs
// the checker on them as a source.
void run_script_input(const std::uint8_t* data, std::size_t size);

}  // namespace marvo::fuzz
