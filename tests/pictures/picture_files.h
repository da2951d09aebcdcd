// Building room picture files for the tests, independently of the pics tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/graphics/palette.h"

namespace picture_test {

using Bytes = std::vector<std::uint8_t>;

struct Picture {
    marvo::PaletteBlock palette{};
    std::uint16_t width = 0, height = 0;
    Bytes pixels;
};

// A picture whose pixel (x, y) is `base` + x + 3y and whose palette entry k is (k % 64, base % 64, 63 - k % 64).
inline Picture sample_picture(std::uint16_t w, std::uint16_t h, std::uint8_t base)
{
    Picture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels.push_back(static_cast<std::uint8_t>(base + x + 3 * y));
    for (int k = 0; k < 256; ++k) {
        p.palette[3 * k] = static_cast<std::uint8_t>(k % 64);
        p.palette[3 * k + 1] = static_cast<std::uint8_t>(base % 64);
        p.palette[3 * k + 2] = static_cast<std::uint8_t>(63 - k % 64);
    }
    return p;
}

inline Bytes unpacked(const Picture& p)
{
    Bytes b(p.palette.begin(), p.palette.end());
    for (std::uint16_t v : {p.width, p.height}) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    b.insert(b.end(), p.pixels.begin(), p.pixels.end());
    return b;
}

// Every byte as itself, the marker's own value as M 1 M.
inline Bytes literal_pack(const Bytes& data, std::uint8_t marker)
{
    Bytes out{marker};
    for (auto v : data) {
        if (v == marker)
            out.insert(out.end(), {marker, 1, marker});
        else
            out.push_back(v);
    }
    return out;
}

struct IndexEntry {
    std::uint32_t offset;
    std::uint16_t size;
};

// The index for these records, then the records in reverse order, so that no record sits
// where a reader that ignored the offsets would look.
inline Bytes picture_file(const std::vector<Bytes>& records, std::vector<IndexEntry>* entries = nullptr)
{
    Bytes f;
    const std::size_t n = records.size();
    f.resize(2 + 6 * n);
    f[0] = static_cast<std::uint8_t>((n - 1) & 0xFF);
    f[1] = static_cast<std::uint8_t>((n - 1) >> 8);
    for (std::size_t k = n; k-- > 0;) {
        const auto offset = static_cast<std::uint32_t>(f.size());
        const auto size = static_cast<std::uint16_t>(records[k].size());
        for (int b = 0; b < 4; ++b) f[2 + 6 * k + b] = static_cast<std::uint8_t>(offset >> (8 * b));
        f[2 + 6 * k + 4] = static_cast<std::uint8_t>(size & 0xFF);
        f[2 + 6 * k + 5] = static_cast<std::uint8_t>(size >> 8);
        f.insert(f.end(), records[k].begin(), records[k].end());
        if (entries) entries->insert(entries->begin(), {offset, size});
    }
    return f;
}

inline void write_file(const std::filesystem::path& p, const Bytes& b)
{
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace picture_test
