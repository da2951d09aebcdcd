// roomc: turns a room picture rendered from its SVG source (an RGB or RGBA PNG) into the
// indexed PNG that `marvolex-tool pics pack` takes, with the colours of the rooms' palette.
//
//   roomc PALETTE.txt IN.png OUT.png
//
// PALETTE.txt lists the colours the rooms are painted in, one a line: `INDEX #rrggbb NAME`,
// `#` starting a comment line. Every pixel becomes the palette entry nearest to its colour
// (no dithering: a pixel never looks at its neighbours), so a picture drawn in the palette's
// own colours comes out exact and an edge or a stray shade snaps to the closest colour.
// Transparent pixels count as black. The indices the interface keeps for itself (0, 8, 12,
// 23, 234..255) may not appear in the palette; the packer writes their colours.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    int index = 0;
    std::array<int, 3> rgb{};
};

bool reserved(int index) { return index == 0 || index == 8 || index == 12 || index == 23 || index >= 234; }

bool read_palette(const char* path, std::vector<Colour>& out)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", path);
        return false;
    }
    std::string line;
    std::array<bool, 256> seen{};
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream s(line);
        std::string first, hex;
        if (!(s >> first) || first[0] == '#') continue;
        int index = -1;
        unsigned value = 0;
        try {
            std::size_t used = 0;
            index = std::stoi(first, &used);
            if (used != first.size()) index = -1;
        } catch (...) {
            index = -1;
        }
        if (index < 0 || index > 255 || !(s >> hex) || hex.size() != 7 || hex[0] != '#' ||
            std::sscanf(hex.c_str() + 1, "%6x", &value) != 1) {
            std::fprintf(stderr, "%s:%d: expected INDEX #rrggbb NAME\n", path, n);
            return false;
        }
        if (reserved(index)) {
            std::fprintf(stderr, "%s:%d: index %d belongs to the interface (0, 8, 12, 23, 234..255)\n", path, n, index);
            return false;
        }
        if (seen[static_cast<std::size_t>(index)]) {
            std::fprintf(stderr, "%s:%d: index %d is given twice\n", path, n, index);
            return false;
        }
        seen[static_cast<std::size_t>(index)] = true;
        out.push_back({index, {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)}});
    }
    if (out.empty()) {
        std::fprintf(stderr, "%s: no colours\n", path);
        return false;
    }
    return true;
}

struct Rgb {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel
};

bool read_png(const char* path, Rgb& img)
{
    png_image im{};
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&im, path)) {
        std::fprintf(stderr, "%s: %s\n", path, im.message);
        return false;
    }
    im.format = PNG_FORMAT_RGB;  // transparent pixels are composited on the background below
    img.width = static_cast<int>(im.width);
    img.height = static_cast<int>(im.height);
    img.rgb.assign(PNG_IMAGE_SIZE(im), 0);
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&im, &black, img.rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path, im.message);
        png_image_free(&im);
        return false;
    }
    return true;
}

bool write_png(const char* path, int w, int h, const std::vector<std::uint8_t>& pixels,
               const std::vector<Colour>& palette)
{
    png_image im{};
    im.version = PNG_IMAGE_VERSION;
    im.width = static_cast<png_uint_32>(w);
    im.height = static_cast<png_uint_32>(h);
    im.format = PNG_FORMAT_RGB_COLORMAP;
    im.colormap_entries = 256;
    std::vector<std::uint8_t> map(256 * 3, 0);
    for (const Colour& c : palette)
        for (std::size_t k = 0; k < 3; ++k)
            map[3 * static_cast<std::size_t>(c.index) + k] = static_cast<std::uint8_t>(c.rgb[k]);
    if (!png_image_write_to_file(&im, path, 0, pixels.data(), w, map.data())) {
        std::fprintf(stderr, "%s: %s\n", path, im.message);
        return false;
    }
    return true;
}

// The nearest palette colour by squared distance, the first listed on a tie.
int nearest(const std::vector<Colour>& palette, const std::array<int, 3>& rgb)
{
    int best = palette.front().index;
    long best_d = -1;
    for (const Colour& c : palette) {
        long d = 0;
        for (std::size_t k = 0; k < 3; ++k) d += long(c.rgb[k] - rgb[k]) * (c.rgb[k] - rgb[k]);
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = c.index;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: roomc PALETTE.txt IN.png OUT.png\n", stderr);
        return 2;
    }
    std::vector<Colour> palette;
    Rgb img;
    if (!read_palette(argv[1], palette) || !read_png(argv[2], img)) return 1;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    std::map<std::array<int, 3>, int> known;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::array<int, 3> rgb{img.rgb[3 * i], img.rgb[3 * i + 1], img.rgb[3 * i + 2]};
        auto it = known.find(rgb);
        if (it == known.end()) it = known.emplace(rgb, nearest(palette, rgb)).first;
        pixels[i] = static_cast<std::uint8_t>(it->second);
    }
    return write_png(argv[3], img.width, img.height, pixels, palette) ? 0 : 1;
}
