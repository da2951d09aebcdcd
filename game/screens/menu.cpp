/*
 * Shows the title picture and lets the Up and Down keys move an arrow among three buttons until
 * one is chosen. The picture and its palette come from one built-in block; the palette is copied
 * once into the shared screen state and kept there. The arrow saves the pixels it covers and puts
 * them back before each move, so the picture is never redrawn.
 */
#include "game/screens/menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/pictures.h"
#include "game/data/screens.h"
#include "game/input/input_loop.h"
#include "game/screens/pixel_blocks.h"
#include "game/screens/screens_parts.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

constexpr int kArrowX = 70;
constexpr int kArrowW = 20, kArrowH = 18;
// The arrow's top row for each item, 35 pixels apart.
constexpr std::array<int, 3> kArrowY = {76, 111, 146};

// The words of the picture, for the transcript: the title and the three buttons.
constexpr std::string_view kTitle = "MARVO LEX";
// Indexed by the MenuChoice value, so the order here must match that enum.
constexpr std::array<std::string_view, 3> kLabels = {"informace", "hra", "konec"};

// Filled on the first call from the bytes that follow the picture in the block. Callers get a
// reference to the kept copy, so turning it grey lasts; greying it again changes nothing, as the
// mean of three equal values is that value.
PaletteBlock& menu_palette(ScreensParts& g)
{
    if (!g.screens.menu_palette) {
        PaletteBlock p{};
        const auto block = assets::menu_block();
        std::copy_n(block.begin() + assets::kScreenBytes, kPaletteBytes, p.begin());
        g.screens.menu_palette = p;
    }
    return *g.screens.menu_palette;
}

// The whole DAC from the menu palette: start index 0 to port 3C8h, then the 768 bytes to 3C9h.
void load_dac(Pc& pc, const PaletteBlock& p)
{
    pc.vga.out_3c8(0);
    for (std::uint8_t b : p) pc.vga.out_3c9(b);
}

struct Arrow {
    Pc& pc;
    // Four header bytes, then 20 * 18 = 360 pixels. get_block leaves the header alone, hence its
    // presetting here.
    std::array<std::uint8_t, 4 + kArrowW * kArrowH> under{kArrowW, 0, kArrowH, 0};

    // Saves before drawing. A second show without a hide between would save the arrow's own pixels
    // as background.
    void show(int item)
    {
        get_block(pc, kArrowX, kArrowY[static_cast<std::size_t>(item)], kArrowW, kArrowH, under);
        put_block_transparent(pc, kArrowX, kArrowY[static_cast<std::size_t>(item)], kArrowW, kArrowH,
                              assets::menu_arrow_image());
    }
    void hide(int item)
    {
        put_block_opaque(pc, kArrowX, kArrowY[static_cast<std::size_t>(item)], kArrowW, kArrowH, under);
    }
};

}  // namespace

MenuChoice main_menu(ScreensParts& g)
{
    std::uint8_t item = 0;
    const auto picture = assets::menu_block().first<assets::kScreenBytes>();
    std::copy(picture.begin(), picture.end(), g.pc.vga.frame.all().begin());
    PaletteBlock& palette = menu_palette(g);
    if (is_mono(g.config)) turn_palette_grey(palette);
    load_dac(g.pc, palette);

    Arrow arrow{g.pc};
    arrow.show(item);
    flush_keys(g);
    if (g.transcript) g.transcript->pick(kTitle, std::vector<std::string>(kLabels.begin(), kLabels.end()));

    std::uint8_t key;
    for (;;) {
        key = g.pc.read_key();
        // A zero byte announces an extended key, whose scan code is the next byte; both must be
        // read to keep the two in step.
        if (key == 0) {
            const std::uint8_t scan = g.pc.read_key();
            if (scan == scan::Up || scan == scan::Down) {
                arrow.hide(item);
                if (scan == scan::Up)
                    item = item == 0 ? 2 : static_cast<std::uint8_t>(item - 1);
                else
                    item = item == 2 ? 0 : static_cast<std::uint8_t>(item + 1);
                arrow.show(item);
            }
            continue;
        }
        if (key == ascii::Enter || key == ascii::Space || key == ascii::Esc) break;
    }
    arrow.hide(item);
    // Esc quits wherever the arrow stands; otherwise item, kept in 0..2 by the wrapping above, is
    // the choice itself.
    const auto choice = key == ascii::Esc ? MenuChoice::quit : static_cast<MenuChoice>(item);
    if (g.transcript) g.transcript->chose(kLabels[static_cast<std::size_t>(choice)]);
    return choice;
}

}  // namespace marvo
