// A terminal screen as tmux shows it: characters and colours read back from
// `capture-pane -p -e`, with the colours turned back into PC text attributes.
#pragma once

#include <string>
#include <vector>

namespace setup_test {

struct ScreenCell {
    std::string ch = " ";  // UTF-8
    int attr = -1;         // PC attribute (background << 4 | foreground); -1: the terminal's default colours
};

using ScreenRows = std::vector<std::vector<ScreenCell>>;

// Parses capture-pane output with escape sequences. `rows` and `columns` give the pane's
// size; cells tmux leaves out at the end of a row are blanks in the default colours.
ScreenRows parse_capture(const std::string& captured, int rows, int columns);

// The characters of each row, trailing blanks removed.
std::vector<std::string> screen_text(const ScreenRows& screen);

// One letter per cell for the attributes the setup screen uses ('?' for any other,
// ' ' for the default colours): see colour_legend().
std::vector<std::string> screen_colours(const ScreenRows& screen, int rows, int columns);
std::string colour_legend();

}  // namespace setup_test
