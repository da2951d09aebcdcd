/*
 * Writes the input to disk, then has one fresh game show five picture numbers, two of them derived
 * from the input's first two bytes.
 */
#include "fuzz/pictures/picture_fuzz_entry.h"

#include <fstream>
#include <initializer_list>

#include "game/game.h"
#include "game/graphics/room_picture.h"
#include "platform/headless/headless_pc.h"
#include "platform/runtime_error.h"

namespace marvo::fuzz {

void run_picture_input(const std::uint8_t* data, std::size_t size, const std::filesystem::path& dir)
{
    {
        std::ofstream f(dir / "MARVODAT.FIL", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    HeadlessPc pc;
    pc.dir = dir;
    Game game(pc);
    game.config.monitor = size % 2 ? 2 : 1;
    // Bytes 34 12 give 0x1234; after FF FF the next number wraps to 0.
    const std::uint16_t top = size >= 2 ? static_cast<std::uint16_t>(data[0] | data[1] << 8) : 0;
    for (std::uint16_t picture :
         {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{2}, top, static_cast<std::uint16_t>(top + 1)}) {
        // Caught per picture, so an error in one still lets the later ones run.
        try {
            show_picture(game, picture);
        } catch (const RuntimeError&) {}
    }
}

}  // namespace marvo::fuzz
