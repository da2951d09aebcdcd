// Where the 320 x 200 screen goes in the window, and how its columns are spread.
// Pure arithmetic, so it can be checked without a display.
#pragma once

#include <cstdint>
#include <vector>

namespace marvo::desktop {

// The shape of the picture: as a VGA monitor shows the 320 x 200 mode (4:3, pixels
// 1.2 times taller than wide), or with square pixels (8:5).
enum class Aspect { Monitor, Square };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int w = 0, h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The picture at a whole scale: 320 x 200 times `scale` with square pixels, 320 x 240 times
// `scale` in the monitor's shape (each screen row 1.2 window rows at scale 1). The 1x
// picture is also the smallest window.
Size picture_size(Aspect aspect, int scale);

// The picture's rectangle in a window of `win_w` x `win_h`, centred, the rest black: the
// largest whole scale that fits, so every screen column gets the same whole number of
// window columns (a window smaller than the 1x picture gets the shape as well as it goes).
Rect screen_rect(int win_w, int win_h, Aspect aspect);

// The window size to open with: the largest whole scale that fits into the usable display
// area (the 1x picture when none does).
Size initial_window_size(int usable_w, int usable_h, Aspect aspect);

// One window column of the picture: the screen column it starts in and how much of
// that column it shows (in 256ths); the rest, if any, comes from the next column.
// A window column inside one screen column has weight 256, so at whole scales
// nothing is blended; where a column edge falls inside a window column, the two
// colours are mixed by their share instead of one column growing a pixel wider.
struct ColumnSample {
    int src = 0;
    int weight = 256;
};
std::vector<ColumnSample> column_samples(int dest_w, int src_w = 320);

// The screen pixel under a window point (clamped to the screen, so the pointer over the
// black border stays at the edge), and the window point in the middle of a screen pixel.
struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
Point window_to_screen(const Rect& picture, int wx, int wy);
Point screen_to_window(const Rect& picture, int x, int y);

// The screen row shown on window row `dest_row` of a picture `dest_h` rows high.
int source_row(int dest_row, int dest_h, int src_h = 200);

}  // namespace marvo::desktop
