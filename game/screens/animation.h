// The player of the built-in FLI animation: frames into the screen and the colour
// registers, paced by the vertical retrace, stopped by a key.
#pragma once

#include <cstdint>
#include <span>

namespace marvo {

struct ScreensParts;

// Sets all 20 slots to nothing; done before and after each playback.
void clear_animation_slots(ScreensParts& game);
// Puts an animation image into slot 1..20 (others are ignored). The bytes must outlive the slot.
void put_animation(ScreensParts& game, int slot, std::span<const std::uint8_t> image);
// Plays the animation in `slot`: each frame `speed` retraces after the one before, decoded
// straight into the screen and the palette, until the last frame or a key press seen on
// port 60h (the key stays in the keyboard buffer). With `loop` nonzero it starts again
// after the last frame until a key. An image without the FLI magic plays nothing.
void play_animation(ScreensParts& game, std::uint8_t loop, int slot);

// The start-up's logo: clear the slot table, play the built-in animation once from slot 1,
// clear the slot table.
void play_logo_animation(ScreensParts& game);

}  // namespace marvo
