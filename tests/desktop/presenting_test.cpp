// Presenting without a display: SDL's dummy video driver gives the window a surface in
// memory, so the picture drawn into it and the number of pictures shown can be checked.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/desktop_pc.h"
#include "platform/desktop/presenter.h"
#include "platform/screenshot.h"

namespace marvo {
namespace {

using desktop::Aspect;

class DummyVideo : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

// A picture with detail in every row and column, and a palette of distinct colours.
void fill(Vga& v, int seed)
{
    for (int i = 0; i < 256; ++i)
        v.set_register(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i & 63),
                       static_cast<std::uint8_t>((i * 5 + seed) & 63), static_cast<std::uint8_t>(i >> 2));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) v.pixel(x, y) = static_cast<std::uint8_t>((x * 7 + y * 13 + seed) & 255);
}

// The window surface, as RGB, against `vga` scaled the way the presenter promises.
std::string surface_mismatch(SDL_Window* w, const Vga& vga, Aspect aspect)
{
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (!s) return "no surface";
    desktop::Rect r = desktop::screen_rect(s->w, s->h, aspect);
    auto cols = desktop::column_samples(r.w);
    auto screen = screen_rgb(vga);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            auto px = *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                              static_cast<std::size_t>(y) * s->pitch + x * 4);
            std::uint8_t got[3];
            SDL_GetRGB(px, s->format, &got[0], &got[1], &got[2]);
            bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 0, hi = 0;
                if (inside) {
                    int sy = desktop::source_row(y - r.y, r.h);
                    const auto& c = cols[static_cast<std::size_t>(x - r.x)];
                    int a = screen[(static_cast<std::size_t>(sy) * 320 + c.src) * 3 + ch];
                    int b = c.weight == 256 ? a : screen[(static_cast<std::size_t>(sy) * 320 + c.src + 1) * 3 + ch];
                    lo = std::min(a, b);
                    hi = std::max(a, b);
                }
                if (got[ch] < lo || got[ch] > hi)
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                           std::to_string(ch) + " is " + std::to_string(got[ch]);
            }
        }
    }
    return "";
}

struct Window {
    SDL_Window* w = nullptr;
    Window(int width, int height)
    {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) w = SDL_CreateWindow("t", 0, 0, width, height, 0);
    }
    ~Window()
    {
        if (w) SDL_DestroyWindow(w);
        SDL_Quit();
    }
};

TEST_F(DummyVideo, ThePictureFillsItsRectangleAndOnlyChangedRowsAreRedrawnRight)
{
    for (Aspect aspect : {Aspect::Monitor, Aspect::Square}) {
        Window win(1000, 700);
        ASSERT_NE(win.w, nullptr) << SDL_GetError();
        desktop::Presenter p(win.w);
        p.set_aspect(aspect);
        Vga vga;
        fill(vga, 0);
        ASSERT_TRUE(p.stale(vga));
        ASSERT_TRUE(p.present(vga));
        EXPECT_FALSE(p.stale(vga));
        EXPECT_EQ(surface_mismatch(win.w, vga, aspect), "");

        // A few rows, the first and the last among them: drawn as a band.
        for (int x = 0; x < 320; ++x) {
            vga.pixel(x, 0) ^= 0x55;
            vga.pixel(x, 117) ^= 0x0F;
            vga.pixel(x, 199) ^= 0xF0;
        }
        ASSERT_TRUE(p.stale(vga));
        ASSERT_TRUE(p.present(vga));
        EXPECT_EQ(surface_mismatch(win.w, vga, aspect), "");

        // One colour register: every pixel of that colour changes.
        vga.set_register(vga.pixel(5, 5), 63, 0, 63);
        ASSERT_TRUE(p.stale(vga));
        ASSERT_TRUE(p.present(vga));
        EXPECT_EQ(surface_mismatch(win.w, vga, aspect), "");

        // Writing a register with the value it has is no change.
        Rgb6 c = vga.colour(9);
        vga.set_register(9, c.r, c.g, c.b);
        EXPECT_FALSE(p.stale(vga));
    }
}

// The window's pixels, to tell which of them a picture changed.
std::vector<std::uint32_t> window_pixels(SDL_Window* w)
{
    SDL_Surface* s = SDL_GetWindowSurface(w);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 static_cast<std::size_t>(y) * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

TEST_F(DummyVideo, ASmallChangeIsDrawnAndSentAsASmallRectangle)
{
    struct Change {
        const char* what;
        int x0, y0, x1, y1;  // the changed screen pixels, corners included
    };
    // The pointer's cross in the middle; single pixels in the corners, where a blended window
    // column or the picture's edge may be missed; two pixels far apart.
    const Change changes[] = {
        {"cross", 153, 93, 167, 107},
        {"top left pixel", 0, 0, 0, 0},
        {"bottom right pixel", 319, 199, 319, 199},
        {"pixel beside a blended column", 100, 50, 100, 50},
        {"two far apart", 10, 20, 300, 180},
    };
    // 1000 x 700 with the monitor's shape blends columns; square pixels scale by a whole 3.
    for (Aspect aspect : {Aspect::Monitor, Aspect::Square}) {
        Window win(1000, 700);
        ASSERT_NE(win.w, nullptr) << SDL_GetError();
        desktop::Presenter p(win.w);
        p.set_aspect(aspect);
        Vga vga;
        fill(vga, 2);
        ASSERT_TRUE(p.present(vga));
        const int width = SDL_GetWindowSurface(win.w)->w;
        const desktop::Rect picture = desktop::screen_rect(width, SDL_GetWindowSurface(win.w)->h, aspect);
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            if (c.x1 - c.x0 > 100) {
                vga.pixel(c.x0, c.y0) ^= 0x80;
                vga.pixel(c.x1, c.y1) ^= 0x80;
            } else {
                for (int y = c.y0; y <= c.y1; ++y)
                    for (int x = c.x0; x <= c.x1; ++x) vga.pixel(x, y) ^= 0x80;
            }
            const auto before = window_pixels(win.w);
            ASSERT_TRUE(p.present(vga));
            EXPECT_EQ(surface_mismatch(win.w, vga, aspect), "");
            // Every window pixel that changed is inside what was sent, and what was sent is
            // the change's own rectangle scaled up (a window column on either side at most).
            const auto after = window_pixels(win.w);
            const desktop::Rect sent = p.last_sent();
            for (std::size_t i = 0; i < after.size(); ++i) {
                if (after[i] == before[i]) continue;
                const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
                ASSERT_TRUE(x >= sent.x && x < sent.x + sent.w && y >= sent.y && y < sent.y + sent.h)
                    << "window pixel (" << x << ", " << y << ") changed outside the rectangle sent";
            }
            const double sx = picture.w / 320.0, sy = picture.h / 200.0;
            EXPECT_LE(sent.w, (c.x1 - c.x0 + 1) * sx + 2);
            EXPECT_LE(sent.h, (c.y1 - c.y0 + 1) * sy + 1);
        }
        // Nothing changed: nothing is sent.
        ASSERT_TRUE(p.present(vga));
        EXPECT_EQ(p.last_sent(), desktop::Rect{});
    }
}

TEST_F(DummyVideo, ResizingRedrawsTheWholeWindow)
{
    Window win(800, 600);
    ASSERT_NE(win.w, nullptr) << SDL_GetError();
    desktop::Presenter p(win.w);
    Vga vga;
    fill(vga, 3);
    ASSERT_TRUE(p.present(vga));
    SDL_SetWindowSize(win.w, 1200, 700);
    SDL_PumpEvents();
    p.invalidate();
    ASSERT_TRUE(p.present(vga));
    SDL_Surface* s = SDL_GetWindowSurface(win.w);
    ASSERT_EQ(s->w, 1200);
    EXPECT_EQ(surface_mismatch(win.w, vga, Aspect::Monitor), "");
}

// A program that only asks the mouse driver, polls keys and waits (as the start-up does
// before its checks) never opens a window; the first pixel or colour it changes does.
TEST_F(DummyVideo, TheWindowOpensWhenTheProgramFirstDraws)
{
    struct Case {
        const char* what;
        void (*draw)(Vga&);
    };
    const Case cases[] = {
        {"a pixel", [](Vga& v) { v.pixel(319, 199) = 1; }},
        {"a colour register", [](Vga& v) { v.set_register(0, 10, 20, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopPc pc("t");
        MouseRegs reset{};
        pc.int33(reset);
        pc.delay(30);
        for (int i = 0; i < 20; ++i) pc.key_waiting();
        EXPECT_FALSE(pc.window_open());
        EXPECT_EQ(pc.pictures_shown(), 0u);
        c.draw(pc.vga);
        pc.delay(30);
        EXPECT_TRUE(pc.window_open());
        EXPECT_EQ(pc.pictures_shown(), 1u);
    }
}

// Switching to graphics opens the window at the program's next sleep with its first picture,
// black as a monitor after the switch: the switch itself returns at once, so what the program
// times from it runs while the window is being made. The card's black colour registers change
// nothing, so waiting on shows nothing more. Back in text mode the window stays until the
// program ends.
TEST_F(DummyVideo, SwitchingToGraphicsOpensTheWindowAtTheNextSleepWithABlackPicture)
{
    DesktopPc pc("t");
    pc.set_video_mode(Pc::kTextMode);
    pc.delay(1);
    EXPECT_FALSE(pc.window_open());
    pc.vga.pixel(5, 5) = 7;  // what the card held before: the switch clears it
    pc.set_video_mode(Pc::kGraphicsMode);
    EXPECT_FALSE(pc.window_open());
    pc.delay(1);
    EXPECT_TRUE(pc.window_open());
    EXPECT_EQ(pc.pictures_shown(), 1u);
    EXPECT_EQ(pc.vga.pixel(5, 5), 0);
    for (int i = 0; i < 256; ++i) pc.vga.set_register(static_cast<std::uint8_t>(i), 0, 0, 0);
    pc.delay(50);
    EXPECT_EQ(pc.pictures_shown(), 1u);
    pc.set_video_mode(Pc::kTextMode);
    EXPECT_TRUE(pc.window_open());
}

TEST_F(DummyVideo, TheMachineShowsAPictureAtMostOnceARetraceAndOnlyOnAChange)
{
    DesktopPc pc("t");
    fill(pc.vga, 1);
    // A still screen while the program waits: the window's first pictures, then none.
    auto start = pc.clock_us();
    while (pc.clock_us() - start < 100'000) pc.key_waiting();
    std::uint64_t before = pc.pictures_shown();
    EXPECT_GE(before, 1u);
    start = pc.clock_us();
    while (pc.clock_us() - start < 300'000) pc.key_waiting();
    EXPECT_EQ(pc.pictures_shown(), before);

    // A pixel changed at every poll of a tight loop: one picture a retrace, no more.
    start = pc.clock_us();
    before = pc.pictures_shown();
    std::uint8_t n = 0;
    while (pc.clock_us() - start < 500'000) {
        pc.vga.pixel(10, 10) = ++n;
        pc.key_waiting();
    }
    // The retrace periods the loop touched, the two partial ones at its ends included.
    std::uint64_t retraces = (pc.clock_us() - start) * 70086 / 1'000'000'000 + 2;
    EXPECT_LE(pc.pictures_shown() - before, retraces);
    EXPECT_GE(pc.pictures_shown() - before, retraces / 2);
}

}  // namespace
}  // namespace marvo
