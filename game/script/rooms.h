// Room records: reading a room's text and exits, writing its exits back into the script,
// and the picture table taken from the records.
#pragma once

#include <array>
#include <cstdint>

#include "game/script/script_store.h"
#include "game/script/world.h"

namespace marvo {

// Room records start at 7600, so the usual search skips the texts before them.
inline constexpr std::uint16_t kRoomRecordsStart = 7600;
// The exits field after `S` and its separator: six groups of three and two spare characters.
inline constexpr unsigned kExitsFieldLength = 25;

enum class RoomStart { kFrom7600, kContinue };

// Text number and exits of room record `room`; a room that is not found reads as text 0
// with no exits.
RoomRecord read_room(ScriptStore& s, std::uint16_t room, RoomStart start);

// One group of the exits field ("  5", "012"): a right-aligned number, else 0.
std::uint16_t parse_exit_group(std::uint8_t a, std::uint8_t b, std::uint8_t c);

// Writes the six exits into the record of `room`, searched from the cursor, over the first
// 23 characters of its exits field (right-aligned, space-padded). A value that does not fit
// three characters is written as 0.
void write_room_exits(ScriptStore& s, std::uint16_t room, const std::array<std::uint16_t, kDirectionCount>& exits);

// Fills the picture table from the `O` fields of room records 1, 2, 3 ... in script order.
void build_picture_table(ScriptStore& s, World& w);

// picture table[room] := picture, for rooms 1..155.
void set_picture(World& w, unsigned room, std::uint16_t picture);

}  // namespace marvo
