#include "platform/desktop/scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace marvo::desktop {
namespace {

struct RectCase {
    int win_w, win_h;
    Aspect aspect;
    Rect expected;
};

TEST(ScreenRect, PlacesThePictureInCommonWindows)
{
    const RectCase cases[] = {
        {800, 600, Aspect::Monitor, {80, 60, 640, 480}},  // 2.5 columns a column would blur: twice
        {960, 720, Aspect::Monitor, {0, 0, 960, 720}},
        {1600, 1200, Aspect::Monitor, {0, 0, 1600, 1200}},    // 5 x 6: whole window pixels both ways
        {1920, 1080, Aspect::Monitor, {320, 60, 1280, 960}},  // four columns a column, letterboxed
        {1000, 600, Aspect::Monitor, {180, 60, 640, 480}},
        {300, 150, Aspect::Monitor, {50, 0, 200, 150}},  // smaller than the 1x picture
        {640, 400, Aspect::Square, {0, 0, 640, 400}},
        {1920, 1080, Aspect::Square, {160, 40, 1600, 1000}},
        {800, 600, Aspect::Square, {80, 100, 640, 400}},
        {300, 150, Aspect::Square, {30, 0, 240, 150}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen_rect(c.win_w, c.win_h, c.aspect), c.expected)
            << c.win_w << "x" << c.win_h << (c.aspect == Aspect::Monitor ? " 4:3" : " square");
    }
}

// Over a sweep of window sizes: inside the window, every screen column the same whole
// number of window columns, the monitor's shape exact, square pixels at a whole scale.
TEST(ScreenRect, RowsAreEvenAndTheShapeHoldsForAnyWindow)
{
    for (int h = 200; h <= 1300; h += 7) {
        for (int w = 320; w <= 2000; w += 11) {
            Rect m = screen_rect(w, h, Aspect::Monitor);
            ASSERT_GE(m.x, 0);
            ASSERT_GE(m.y, 0);
            ASSERT_LE(m.x + m.w, w);
            ASSERT_LE(m.y + m.h, h);
            if (h >= 240) {
                ASSERT_EQ(m.w % 320, 0) << w << "x" << h;
                ASSERT_EQ(m.w * 3, m.h * 4) << w << "x" << h;
            }

            Rect s = screen_rect(w, h, Aspect::Square);
            ASSERT_EQ(s.w % 320, 0);
            ASSERT_EQ(s.w / 320, s.h / 200);
            ASSERT_EQ(s.h % 200, 0);
            ASSERT_LE(s.x + s.w, w);
            ASSERT_LE(s.y + s.h, h);
        }
    }
}

// The default window is sharp: the largest whole multiple of the 1x picture that fits.
TEST(InitialWindowSize, TakesTheLargestWholeScaleThatFits)
{
    EXPECT_EQ(initial_window_size(1920, 1050, Aspect::Monitor), (Size{1280, 960}));
    EXPECT_EQ(initial_window_size(800, 600, Aspect::Monitor), (Size{640, 480})) << "not 800 x 600, 2.5 times";
    EXPECT_EQ(initial_window_size(960, 720, Aspect::Monitor), (Size{960, 720}));
    EXPECT_EQ(initial_window_size(300, 180, Aspect::Monitor), (Size{320, 240})) << "never below 1x";
    EXPECT_EQ(initial_window_size(1920, 1050, Aspect::Square), (Size{1600, 1000}));
    EXPECT_EQ(picture_size(Aspect::Monitor, 1), (Size{320, 240}));
    EXPECT_EQ(picture_size(Aspect::Square, 1), (Size{320, 200}));
}

TEST(ColumnSamples, WholeScalesAreNeverBlended)
{
    for (int scale : {1, 2, 3, 5}) {
        auto cols = column_samples(320 * scale);
        ASSERT_EQ(cols.size(), 320u * scale);
        for (int j = 0; j < 320 * scale; ++j) {
            EXPECT_EQ(cols[j].src, j / scale);
            EXPECT_EQ(cols[j].weight, 256);
        }
    }
}

// Each screen column covers the same width of the window (to a 256th of a pixel per
// blended edge), so no column shows wider than another.
TEST(ColumnSamples, EveryColumnGetsTheSameShare)
{
    for (int w : {400, 533, 800, 1000, 1333, 1777}) {
        auto cols = column_samples(w);
        ASSERT_EQ(static_cast<int>(cols.size()), w);
        std::map<int, int> share;
        int prev = 0;
        for (const auto& c : cols) {
            ASSERT_GE(c.src, prev);
            ASSERT_LE(c.src, 319);
            prev = c.src;
            share[c.src] += c.weight;
            if (c.weight < 256) share[c.src + 1] += 256 - c.weight;
        }
        ASSERT_EQ(share.size(), 320u);
        const double exact = w * 256.0 / 320.0;
        for (const auto& [src, total] : share) EXPECT_NEAR(total, exact, 2.0) << "width " << w << " column " << src;
    }
}

TEST(PointerMapping, WindowPointsFindTheirScreenPixel)
{
    const Rect r{293, 40, 1333, 1000};  // 4:3 in a 1920 x 1080 window
    const std::pair<Point, Point> cases[] = {
        {{293, 40}, {0, 0}},                              // the picture's first window pixel
        {{297, 44}, {0, 0}},        {{298, 45}, {1, 1}},  // 1333 / 320 = 4.17 columns, 5 rows a row
        {{1625, 1039}, {319, 199}},                       // its last
        {{0, 0}, {0, 0}},                                 // over the black border: the nearest edge
        {{1919, 1079}, {319, 199}}, {{1000, 20}, {169, 0}},
    };
    for (const auto& [win, screen] : cases)
        EXPECT_EQ(window_to_screen(r, win.x, win.y), screen) << win.x << "," << win.y;
}

TEST(PointerMapping, AProgramsPointerComesBackToTheSamePixel)
{
    for (Rect r : {Rect{0, 0, 800, 600}, Rect{293, 40, 1333, 1000}, Rect{80, 100, 640, 400}, Rect{0, 0, 320, 200}}) {
        for (int y = 0; y < 200; y += 3) {
            for (int x = 0; x < 320; x += 7) {
                Point w = screen_to_window(r, x, y);
                Point back = window_to_screen(r, w.x, w.y);
                ASSERT_EQ(back, (Point{x, y})) << r.w << " " << x << "," << y;
                ASSERT_GE(w.x, r.x);
                ASSERT_LT(w.x, r.x + r.w);
            }
        }
    }
}

TEST(SourceRow, RepeatsEachRowEquallyAtWholeScales)
{
    for (int k : {1, 2, 3, 5}) {
        for (int dy = 0; dy < 200 * k; ++dy) ASSERT_EQ(source_row(dy, 200 * k), dy / k);
    }
    // Shrunk: rows are dropped evenly and stay in range.
    EXPECT_EQ(source_row(0, 150), 0);
    EXPECT_EQ(source_row(149, 150), 199);
}

}  // namespace
}  // namespace marvo::desktop
