// The setup program's menu screen: the three framed boxes and the four menu items.
#pragma once

#include <array>
#include <string>

#include "setup/text_screen.h"
#include "shared/config.h"

namespace marvo::setup {

// The values being chosen, the texts of the four items (Kamenický) and the marked item.
struct SetupMenu {
    SetupConfig config{1, 1};
    std::array<std::string, 4> items;
    int marked = 1;
};

// The name of a value as the menu shows it, padded to 18 characters.
std::string monitor_name(std::uint8_t monitor);
std::string control_name(std::uint8_t control);

// Items 1 and 2 from their labels and the current values; 3 and 4 fixed, each 63 characters.
void build_item_texts(SetupMenu& menu);

// A frame around (x, y, w, h) in the current colours, with its dark grey shadow.
void draw_frame(TextScreen& screen, int x, int y, int w, int h);

// Item n (1..4): white on blue, or white on cyan when marked; value names in yellow.
void draw_item(TextScreen& screen, const SetupMenu& menu, int n, bool marked);

// The whole screen from the shaded background on, with every item unmarked.
void draw_setup_screen(TextScreen& screen, const SetupMenu& menu);

}  // namespace marvo::setup
