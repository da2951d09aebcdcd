// The game's script as the program carries it, made by the build from game/data/marvolex.txt:
// the length L big-endian in bytes 0-1, bytes 2..L the text exclusive-or the script key.
// Only the game programs link it (library marvo_script_data); the engine gets the bytes
// through `load_stored_script`.
#pragma once

#include <cstdint>
#include <span>

namespace marvo::assets {

std::span<const std::uint8_t> stored_script();

}  // namespace marvo::assets
