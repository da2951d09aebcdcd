// Fetching text records and object descriptions out of the script.
#pragma once

#include <array>
#include <cstdint>

#include "game/script/script_store.h"

namespace marvo {

// The texts the engine prints by number whatever the rules say: a reply to using an object
// that no rule takes, drawn at random from these nine, and the text at the end of the game.
inline constexpr std::array<std::uint16_t, 9> kUseReplies{9942, 9943, 9944, 9945, 9946, 9947, 9948, 9949, 9999};
inline constexpr std::uint16_t kEndText = 9997;

// Fetches text record n into `buffer` from index 2, through its ending `;`, control codes
// dropped; bytes 0-1 get the number of bytes fetched. When there is no record n, bytes 0-1
// become 0 and the rest is left as it was. A text too long for the buffer is cut so that
// it still ends with `;`.
bool lookup_text(ScriptStore& s, std::uint16_t n, TextBuffer& buffer);

// Fetches the description of object n into the store's description buffer: the count c
// (little-endian) in bytes 0-1, the characters at 2..c. Without a record the description
// is empty (c = 1).
bool lookup_description(ScriptStore& s, std::uint16_t n);

// The description's characters, as the buffer holds them after `lookup_description`.
std::uint16_t description_count(const ScriptStore& s);

}  // namespace marvo
