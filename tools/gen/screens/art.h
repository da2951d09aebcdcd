// Shared pieces of the screen generators: masks of text drawn in the game's fonts, and an
// indexed picture with its palette.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace screens_gen {

// A field of on/off pixels.
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> on;

    Mask() = default;
    Mask(int width, int height) : w(width), h(height), on(static_cast<std::size_t>(width * height), 0) {}
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<std::size_t>(y * w + x)];
    }
    void set(int x, int y, bool v = true)
    {
        if (x >= 0 && y >= 0 && x < w && y < h) on[static_cast<std::size_t>(y * w + x)] = v ? 1 : 0;
    }
};

// One font read from its text art: a mask per Kamenický code and the advance of each glyph.
struct Font {
    std::array<Mask, 256> glyph;
    std::array<int, 256> advance{};
    std::array<bool, 256> drawn{};
};

// The intro font's art: `glyph CODE [name]` then 8 rows of at most 8 characters.
Font read_intro_font(const std::string& path);
// The message font's art: `glyph CODE WIDTH [name]` then 8 rows of WIDTH characters.
Font read_message_font(const std::string& path);

// Kamenický bytes of a UTF-8 text; stops the generator on a character the code page lacks.
std::string kam(std::string_view utf8);

// The text set in a font: glyph after glyph, each `advance + extra` apart. With `ink_width`
// a glyph's advance is its ink's width plus one (the intro font is monospaced otherwise).
Mask text_mask(const Font& f, std::string_view text, int extra, bool ink_width);
// Twice the size, with diagonal steps smoothed (the EPX rule), so large letters stay round.
Mask scale2x(const Mask& m);

// 320 x 200 pixels of palette indices and the 256-entry palette (six-bit components).
struct Picture {
    static constexpr int W = 320, H = 200;
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(W * H, 0);
    std::array<std::uint8_t, 768> pal{};

    std::uint8_t& at(int x, int y) { return px[static_cast<std::size_t>(y * W + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    void put(int x, int y, int index)
    {
        if (inside(x, y)) at(x, y) = static_cast<std::uint8_t>(index);
    }
    void colour(int index, int r, int g, int b);
    // Entries first..last from (r0, g0, b0) to (r1, g1, b1).
    void ramp(int first, int last, int r0, int g0, int b0, int r1, int g1, int b1);
};

// The 4 x 4 ordered-dither threshold at (x, y), 0..15.
int bayer(int x, int y);

// A small fixed random sequence, so every build draws the same picture.
struct Random {
    std::uint32_t s;
    explicit Random(std::uint32_t seed) : s(seed) {}
    std::uint32_t next()
    {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    double unit() { return (next() & 0xFFFF) / 65536.0; }
};

Picture draw_menu(const Font& intro, const Font& message);
Picture draw_story();

}  // namespace screens_gen
