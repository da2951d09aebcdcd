/*
 * Patches header bytes in a copy of the input, puts it in animation slot 1 of a fresh headless
 * game and plays it, with an Esc queued to end a loop.
 */
#include "fuzz/animation/animation_fuzz_entry.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "game/screens/animation.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"

namespace marvo::fuzz {

void run_animation_input(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> image(data, data + size);
    if (image.size() >= 18) {
        // The count is stored low byte first: FF FF reads as 65535, is cut to 300 and goes back as
        // 2C 01.
        const unsigned frames = std::min(image[6] | image[7] << 8, 300);
        image[6] = static_cast<std::uint8_t>(frames);
        image[7] = static_cast<std::uint8_t>(frames >> 8);
        image[16] = static_cast<std::uint8_t>(1 + (image[16] & 1));
        image[17] = 0;
    }
    HeadlessPc pc;
    pc.set_events(parse_event_list("wait 400\nkey Esc\n"));
    Game game(pc);
    try {
        clear_animation_slots(game);
        put_animation(game, 1, image);
        play_animation(game, static_cast<std::uint8_t>(size % 2), 1);
        clear_animation_slots(game);
    } catch (const ProgramExit&) {}
}

}  // namespace marvo::fuzz
