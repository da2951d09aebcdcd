// What the engine's own lookups give for one text, description, room or object, and the
// rooms and exits as a Graphviz graph: the authors' views of a script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/script/script_store.h"

namespace marvo {

// "text", "description", "room" or "object" and a number, in UTF-8:
//   text N         the text through its ending `;`
//   description N  the description's characters
//   room R         "room R text T exits N S E W U D" (read_room from 7600)
//   object N       "object N name "NAME" takeable 0|1 count C carry-only 0|1 location L"
// Empty when there is no such record.
std::optional<std::string> show_script_item(ScriptStore& s, std::string_view what, std::uint16_t n);

// The rooms (labelled with their number and the first words of their text) and exits, in
// DOT. An exit whose room leads back is one line; an exit without a way back is an arrow.
std::string room_map_dot(ScriptStore& s);

}  // namespace marvo
