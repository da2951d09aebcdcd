// Object records: name, takeable sign, count, carry-only mark, description and location.
#pragma once

#include <cstdint>
#include <optional>

#include "game/script/script_store.h"
#include "game/script/world.h"

namespace marvo {

enum class ObjectStart { kFromStart, kContinue };

// Reads object record n into the object tables (name, takeable flag, count, carry-only
// flag) and gives its location; without a record nothing changes and nothing is given.
// Records of numbers outside 1..98 are read but change no table.
std::optional<std::uint16_t> read_object(ScriptStore& s, World& w, std::uint16_t n, ObjectStart start);

// The objects of a new game: records 1..98 in script order, each location into the table.
void load_objects(ScriptStore& s, World& w);

}  // namespace marvo
