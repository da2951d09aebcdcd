// A small room picture file for tests: night scenes (sky, moon, a house with a lit window)
// that differ from picture to picture, with the interface colours in every palette as the
// build writes them into the game's own pictures. Tests use it so that what they compare
// does not change when the game's room pictures do.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/data/assets.h"

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

constexpr int kNightWidth = 138, kNightHeight = 78;  // the room picture area (9, 0)-(146, 77)

// Colour indices of the scenes (the interface keeps 234..255 and a few low ones).
enum NightColour : std::uint8_t {
    kSky = 100,  // 100..115, darkest at the top
    kMoon = 120,
    kStar = 121,
    kHouse = 122,
    kWindow = 123,
    kGround = 124,
    kRoof = 125,
};

inline std::array<std::uint8_t, 768> night_palette()
{
    std::array<std::uint8_t, 768> pal{};
    auto set = [&](int i, int r, int g, int b) {
        pal[3 * i] = static_cast<std::uint8_t>(r);
        pal[3 * i + 1] = static_cast<std::uint8_t>(g);
        pal[3 * i + 2] = static_cast<std::uint8_t>(b);
    };
    for (int k = 0; k < 16; ++k) set(kSky + k, 2 + k / 3, 4 + k / 2, 12 + k);
    set(kMoon, 60, 58, 44);
    set(kStar, 50, 50, 56);
    set(kHouse, 4, 4, 8);
    set(kWindow, 63, 44, 12);
    set(kGround, 3, 8, 5);
    set(kRoof, 8, 6, 10);
    for (const auto& c : marvo::assets::interface_colours()) set(c.index, c.r, c.g, c.b);
    return pal;
}

// Picture p (1, 2, ...): the house and the moon stand elsewhere in each.
inline Bytes night_pixels(int p)
{
    Bytes px(static_cast<std::size_t>(kNightWidth * kNightHeight));
    auto at = [&](int x, int y) -> std::uint8_t& { return px[static_cast<std::size_t>(y * kNightWidth + x)]; };
    const int horizon = 60;
    for (int y = 0; y < kNightHeight; ++y)
        for (int x = 0; x < kNightWidth; ++x)
            at(x, y) =
                y >= horizon ? std::uint8_t{kGround} : static_cast<std::uint8_t>(kSky + std::min(15, y * 16 / horizon));
    for (int s = 0; s < 12; ++s) at((s * 37 + p * 11) % kNightWidth, (s * 13 + p * 5) % 40) = kStar;
    const int mx = 20 + (p * 29) % 100, my = 14, mr = 7;
    for (int y = my - mr; y <= my + mr; ++y)
        for (int x = mx - mr; x <= mx + mr; ++x)
            if ((x - mx) * (x - mx) + (y - my) * (y - my) <= mr * mr) at(x, y) = kMoon;
    const int hx = 8 + (p * 23) % 80, hw = 44, top = 36;
    for (int y = top; y < horizon + 4; ++y)
        for (int x = hx; x < hx + hw; ++x) at(x, y) = kHouse;
    for (int y = top - 14; y < top; ++y)  // the roof narrows to its ridge
        for (int x = hx + (top - y); x < hx + hw - (top - y); ++x) at(x, y) = kRoof;
    for (int w = 0; w < 1 + p % 3; ++w)
        for (int y = top + 8; y < top + 16; ++y)
            for (int x = hx + 6 + w * 13; x < hx + 12 + w * 13; ++x) at(x, y) = kWindow;
    return px;
}

// A record: marker 0 (no scene colour is 0) and runs of one colour as 0 n v.
inline Bytes night_record(int p)
{
    const auto pal = night_palette();
    Bytes raw(pal.begin(), pal.end());
    for (int v : {kNightWidth, kNightHeight}) {
        raw.push_back(static_cast<std::uint8_t>(v & 0xFF));
        raw.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    const Bytes px = night_pixels(p);
    raw.insert(raw.end(), px.begin(), px.end());
    Bytes out{0};
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t run = 1;
        while (i + run < raw.size() && raw[i + run] == raw[i] && run < 255) ++run;
        if (run >= 4 || raw[i] == 0) {
            out.insert(out.end(), {0, static_cast<std::uint8_t>(run), raw[i]});
        } else {
            out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(i),
                       raw.begin() + static_cast<std::ptrdiff_t>(i + run));
        }
        i += run;
    }
    return out;
}

// MARVODAT.FIL with pictures 1..count.
inline Bytes night_picture_file(int count)
{
    std::vector<Bytes> records;
    for (int p = 1; p <= count; ++p) records.push_back(night_record(p));
    Bytes f(2 + 6 * records.size());
    f[0] = static_cast<std::uint8_t>((records.size() - 1) & 0xFF);
    f[1] = static_cast<std::uint8_t>((records.size() - 1) >> 8);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const auto offset = static_cast<std::uint32_t>(f.size());
        const auto size = static_cast<std::uint16_t>(records[k].size());
        for (int b = 0; b < 4; ++b)
            f[2 + 6 * k + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(offset >> (8 * b));
        f[2 + 6 * k + 4] = static_cast<std::uint8_t>(size & 0xFF);
        f[2 + 6 * k + 5] = static_cast<std::uint8_t>(size >> 8);
        f.insert(f.end(), records[k].begin(), records[k].end());
    }
    return f;
}

}  // namespace test_support
