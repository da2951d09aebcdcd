// Saved games on the disk: slot n lives in SaveGame.00n of the current directory (found
// whatever the letter case of its name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/saves/saved_game.h"

namespace marvo {

class Pc;
struct SavesParts;
struct ScriptStore;

// "SaveGame.001" ... "SaveGame.005".
std::string slot_file_name(unsigned slot);

// True when the slot's file exists; `name` := its name (at most 22 characters), or empty
// when there is no file. The checksum is not tested: a damaged file still shows its name.
bool read_slot_name(Pc& pc, unsigned slot, std::string& name);

// The current game as the slot's file holds it, with the slot's entry of the name table.
SavedGame collect_saved_game(SavesParts& game, unsigned slot);

// Writes the current game into the slot's file, the slot's name taken from the name
// table. The file that was there is replaced only once the new one is wholly on the disk:
// false when that failed, and then the old file is as it was.
bool save_game(SavesParts& game, unsigned slot);

// Why a whole file cannot be taken into this game's world, or nullopt when it can: the
// current room must be one of 1..155 that the script has, record k must be room k's and
// every exit must fit the script's three-digit fields.
std::optional<std::string> saved_game_misfit(const SavedGame& saved, ScriptStore& script);

// What a load did.
enum class LoadResult : std::uint8_t {
    loaded,   // the world is the file's
    damaged,  // shorter than 3,914 bytes, a wrong checksum, or what the world cannot take
    no_file,  // no such slot or file
};

// Reads the slot's file into the world; unless it was loaded nothing of the world changes.
// Draws nothing.
LoadResult load_game(SavesParts& game, unsigned slot);

}  // namespace marvo
