#include "game/screens/animation.h"

#include "game/data/animation.h"
#include "game/screens/fli_frame.h"
#include "game/screens/screens_parts.h"

namespace marvo {

namespace {

// Waits for the start of a vertical retrace: while the bit is set, then until it is set.
void wait_retrace_start(Pc& pc)
{
    while (pc.port_3da() & 8) {}
    while (!(pc.port_3da() & 8)) {}
}

// One pass through the file. False when playback must end: a key, or the file ended
// before its last frame (looping it again would show nothing new).
bool play_once(ScreensParts& game, std::span<const std::uint8_t> image)
{
    if (!fli_magic_ok(image)) return false;
    const unsigned frames = fli_frame_count(image);
    const unsigned speed = fli_speed(image);
    std::size_t at = kFliHeaderBytes;
    for (unsigned f = 0; f < frames; ++f) {
        if (image.size() < at || image.size() - at < kFliFrameHeaderBytes) return false;
        for (unsigned r = 0; r < speed; ++r) wait_retrace_start(game.pc);
        at = *decode_fli_frame(game.pc.vga, image, at);
        // The last scan code the keyboard sent: a key going down stops the animation.
        if (!(game.pc.port_60() & 0x80)) return false;
    }
    return true;
}

}  // namespace

void clear_animation_slots(ScreensParts& game) { game.animation = AnimationSlots{}; }

void put_animation(ScreensParts& game, int slot, std::span<const std::uint8_t> image)
{
    if (slot < 1 || slot > kAnimationSlots) return;
    game.animation.slot[static_cast<std::size_t>(slot - 1)] = image;
}

void play_animation(ScreensParts& game, std::uint8_t loop, int slot)
{
    if (slot < 1 || slot > kAnimationSlots) return;
    const std::span<const std::uint8_t> image = game.animation.slot[static_cast<std::size_t>(slot - 1)];
    while (play_once(game, image) && loop != 0) {}
}

void play_logo_animation(ScreensParts& game)
{
    clear_animation_slots(game);
    put_animation(game, 1, assets::logo_animation());
    play_animation(game, 0, 1);
    clear_animation_slots(game);
}

}  // namespace marvo
