// A game screen on a headless machine for the dialog tests: a stand-in room picture (a
// night sky over a dark garden, drawn here with its own palette entries), the action bar,
// a line in the message window, and the interface colours.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/assets.h"
#include "game/game.h"
#include "game/graphics/palette.h"
#include "game/graphics/text.h"
#include "game/input/action_bar.h"
#include "game/input/pointer.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/kamenicky.h"
#include "platform/screenshot.h"
#include "tests/support/golden.h"
#include "tests/support/watching_pc.h"

namespace dialog_test {

inline std::string kam(std::string_view utf8) { return marvo::kamenicky::from_utf8(utf8).bytes; }

// The palette of every room picture as the game loads it: the colours of
// game/rooms/palette.txt (six-bit), the interface colours, black everywhere else.
inline std::array<std::array<std::uint8_t, 3>, 256> room_palette()
{
    std::array<std::array<std::uint8_t, 3>, 256> p{};
    std::ifstream in(MARVO_ROOM_PALETTE);
    for (std::string line; std::getline(in, line);) {
        unsigned index = 0, rgb = 0;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%u #%6x", &index, &rgb) != 2 || index > 255)
            continue;
        p[index] = {static_cast<std::uint8_t>((rgb >> 16 & 255) >> 2), static_cast<std::uint8_t>((rgb >> 8 & 255) >> 2),
                    static_cast<std::uint8_t>((rgb & 255) >> 2)};
    }
    for (const auto& c : marvo::assets::interface_colours()) p[c.index] = {c.r, c.g, c.b};
    return p;
}

using test_support::WatchingPc;

struct Screen {
    WatchingPc pc;
    marvo::Game g{pc};

    explicit Screen(bool mouse)
    {
        pc.set_mouse_installed(mouse);
        g.pointer.present = mouse;
        // Sky 16..47 from deep blue to a lighter blue, ground 48..55, lit windows 56.
        for (int i = 0; i < 32; ++i)
            marvo::set_palette_entry(pc, static_cast<std::uint8_t>(16 + i), static_cast<std::uint8_t>(2 + i / 4),
                                     static_cast<std::uint8_t>(3 + i / 3), static_cast<std::uint8_t>(10 + i / 2));
        for (int i = 0; i < 8; ++i)
            marvo::set_palette_entry(pc, static_cast<std::uint8_t>(48 + i), static_cast<std::uint8_t>(3 + i),
                                     static_cast<std::uint8_t>(5 + i), static_cast<std::uint8_t>(4 + i));
        marvo::set_palette_entry(pc, 56, 63, 48, 20);
        // The rest of a room's colours: those the rooms are painted in, black where they
        // have none, so that an inverted button shows as it does over a picture.
        const auto rooms = room_palette();
        for (int i = 57; i < 234; ++i) {
            const auto& c = rooms[static_cast<std::size_t>(i)];
            marvo::set_palette_entry(pc, static_cast<std::uint8_t>(i), c[0], c[1], c[2]);
        }
        for (const auto& c : marvo::assets::interface_colours()) marvo::set_palette_entry(pc, c.index, c.r, c.g, c.b);
        marvo::set_palette_entry(pc, 253, 50, 50, 48);  // message text already shown
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) pc.vga.pixel(x, y) = room_pixel(x, y);
        marvo::action_bar_draw(g);
        marvo::draw_text(g, 8, 85, kam("Stojíš před vilou. Okna v přízemí svítí."), 253);
        marvo::draw_text(g, 8, 95, kam("Vidíš: rezavou branku, popelnici."), 253);
        if (mouse) marvo::pointer_start(g);
    }

    // The stand-in picture: 160 x 78 at (9, 0), the sky, a moon, a villa with lit windows.
    static std::uint8_t room_pixel(int x, int y)
    {
        if (y >= 80 || x < 9 || x >= 169) return 0;
        const int px = x - 9;
        if (y >= 60 - (px % 37 == 0 ? 1 : 0)) return static_cast<std::uint8_t>(48 + (px * 7 + y) % 5);
        if (px >= 60 && px < 120 && y >= 30) {
            if ((px - 66) % 14 < 5 && (y - 36) % 12 < 6 && px < 114) return 56;
            return 49;
        }
        if (px >= 55 && px < 125 && y >= 30 - (px < 90 ? px - 55 : 125 - px) / 3 && y >= 18) return 48;
        if ((px - 130) * (px - 130) + (y - 14) * (y - 14) < 40) return 241;
        if ((px * 31 + y * 17) % 97 == 0) return 251;
        return static_cast<std::uint8_t>(16 + std::min(31, y / 2));
    }

    void events(const std::string& list) { pc.set_events(marvo::parse_event_list(list)); }
};

// The screen with the frame buffer's pointer cross taken out: `a` as it would be if the
// pixels where it differs from `b` only by the cross were b's. Used to compare screens
// taken with the pointer on them.
inline bool same_rect(const marvo::Vga& a, const marvo::Vga& b, int x1, int y1, int x2, int y2, std::uint8_t xor_with)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.pixel(x, y) != (b.pixel(x, y) ^ xor_with)) return false;
    return true;
}

// Writes the screen into the build folder, also four times as large (for a look at the
// details), and compares it with a golden PNG in tests/dialogs/golden/ (the rules of
// tests/support/golden.h).
inline ::testing::AssertionResult matches_golden(const marvo::Vga& vga, const std::string& name)
{
    marvo::write_screen_png(vga, std::filesystem::path(MARVO_DIALOG_OUT) / name);
    const std::vector<std::uint8_t> rgb1 = marvo::screen_rgb(vga);
    std::vector<std::uint8_t> big(static_cast<std::size_t>(1280 * 800 * 3));
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x)
            for (int c = 0; c < 3; ++c)
                big[static_cast<std::size_t>((y * 1280 + x) * 3 + c)] =
                    rgb1[static_cast<std::size_t>(((y / 4) * 320 + x / 4) * 3 + c)];
    marvo::write_png_rgb(std::filesystem::path(MARVO_DIALOG_OUT) / ("x4-" + name), 1280, 800, big);
    return test_support::matches_golden_screen(vga, std::filesystem::path(MARVO_DIALOG_TESTS) / "golden" / name,
                                               std::filesystem::path(MARVO_DIALOG_OUT) / "actual");
}

}  // namespace dialog_test

namespace dialog_test {

// Writes what the game tells its transcript as UTF-8 lines: "pick TITLE: A | B", "chose X", "box X".
class Lines : public marvo::Transcript {
public:
    std::string text;
    void window_line(std::string_view line) override { text += "line " + u(line) + "\n"; }
    void window_block_end() override {}
    void box(std::string_view notice) override { text += "box " + u(notice) + "\n"; }
    void pick(std::string_view title, const std::vector<std::string>& items) override
    {
        text += "pick " + u(title) + ":";
        for (std::size_t i = 0; i < items.size(); ++i) text += (i ? " | " : " ") + u(items[i]);
        text += "\n";
    }
    void chose(std::string_view item) override { text += "chose " + u(item) + "\n"; }

private:
    static std::string u(std::string_view k) { return marvo::kamenicky::to_utf8(k); }
};

}  // namespace dialog_test
