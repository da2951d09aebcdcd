// The per-frame input: mouse samples and keys become the current action (the framed
// icon of the action bar) and confirm; and the two small waits the rest of the game uses.
#pragma once

#include <cstdint>

namespace marvo {

struct InputParts;

// A click performs its icon once. Kept down, the button performs it again first after
// kRepeatDelayUs and then every kRepeatIntervalUs, whatever the speed of the machine.
constexpr std::uint64_t kRepeatDelayUs = 500'000;
constexpr std::uint64_t kRepeatIntervalUs = 250'000;

// Returns when the game loop has something to do: confirm set (a click or, in keyboard
// mode, Enter, Space or a hot key), or in mouse mode a key left waiting. With `flush` the
// keys already waiting are read away first.
void input_poll(InputParts& g, bool flush);

// Reads and discards every key waiting.
void flush_keys(InputParts& g);

// Waits for a key or a fresh click (a button still down from before must be released
// first). The key stays in the buffer. The click, like every press that a routine other
// than input_poll sees first, performs no icon in the input loop.
void wait_key_or_click(InputParts& g);

// The press that is down now counts as new again: the next input_poll performs it at once.
// For a routine that judges a click and then wants the action bar to have it.
void press_hand_on(InputParts& g);

}  // namespace marvo
