// The intro's background: a dark speckled texture like moonlit granite, in the indices
// 0-4 (the ground) and 168-181 (the speckles), so the glowing letters read well on it.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace screens_gen {

namespace {

constexpr int kSpeckle = 168, kSpeckles = 14;

// Smooth noise on a grid of `cell` pixels, 0..1.
struct Noise {
    int cell;
    std::vector<double> grid;
    int gw, gh;

    Noise(int cell_size, std::uint32_t seed) : cell(cell_size)
    {
        gw = Picture::W / cell + 2;
        gh = Picture::H / cell + 2;
        Random r(seed);
        grid.resize(static_cast<std::size_t>(gw * gh));
        for (auto& v : grid) v = r.unit();
    }
    double at(int x, int y) const
    {
        const double fx = double(x) / cell, fy = double(y) / cell;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = fx - ix, ty = fy - iy;
        auto g = [&](int a, int b) { return grid[static_cast<std::size_t>(b * gw + a)]; };
        auto s = [](double t) { return t * t * (3 - 2 * t); };
        const double top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * s(tx);
        const double bottom = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * s(tx);
        return top + (bottom - top) * s(ty);
    }
};

}  // namespace

Picture draw_story()
{
    Picture p;
    p.colour(0, 0, 0, 0);
    p.colour(1, 2, 2, 4);
    p.colour(2, 3, 3, 6);
    p.colour(3, 4, 5, 8);
    p.colour(4, 6, 6, 10);
    p.ramp(kSpeckle, kSpeckle + 6, 7, 7, 11, 12, 12, 17);
    p.ramp(kSpeckle + 7, kSpeckle + kSpeckles - 1, 9, 10, 15, 19, 20, 27);

    const Noise coarse(40, 0xC0A45E), mid(12, 0x0B1D), fine(4, 0xF1AE);
    Random r(0x57A2);
    for (int y = 0; y < Picture::H; ++y)
        for (int x = 0; x < Picture::W; ++x) {
            // Darker towards the corners, so the page seems lit from its middle.
            const double dx = (x - 160) / 160.0, dy = (y - 100) / 100.0;
            const double vignette = 1.0 - 0.45 * (dx * dx + dy * dy);
            const double n = 0.5 * coarse.at(x, y) + 0.32 * mid.at(x, y) + 0.18 * fine.at(x, y);
            const double v = std::clamp(n * vignette, 0.0, 1.0);
            int index = std::clamp(static_cast<int>(v * 6.2 - 0.6 + bayer(x, y) / 16.0), 0, 4);
            const int roll = r.below(1000);
            if (roll < 70 + static_cast<int>(v * 90)) {
                // A speckle: the brighter ones are rarer, and more where the stone is lighter.
                const int level =
                    std::clamp(static_cast<int>(v * 9 + r.below(6) - (roll < 12 ? -4 : 0)), 0, kSpeckles - 1);
                index = kSpeckle + level;
            }
            p.at(x, y) = static_cast<std::uint8_t>(index);
        }
    return p;
}

}  // namespace screens_gen
