// Small FLI files written byte by byte for the player's tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace fli_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A chunk: its size (header included), its type, its data.
inline Bytes chunk(unsigned type, const Bytes& data)
{
    Bytes b;
    put32(b, static_cast<std::uint32_t>(6 + data.size()));
    put16(b, type);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A frame of these chunks; `size_override` replaces the size field when nonzero.
inline Bytes frame(std::initializer_list<Bytes> chunks, std::uint32_t size_override = 0)
{
    Bytes body;
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    put32(b, size_override ? size_override : static_cast<std::uint32_t>(16 + body.size()));
    put16(b, 0xF1FA);
    put16(b, static_cast<unsigned>(chunks.size()));
    b.resize(16, 0);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The 128-byte file header followed by the frames.
inline Bytes file(unsigned frames, unsigned speed, const Bytes& body, unsigned magic = 0xAF11)
{
    Bytes b;
    put32(b, static_cast<std::uint32_t>(128 + body.size()));
    put16(b, magic);
    put16(b, frames);
    put16(b, 320);
    put16(b, 200);
    put16(b, 8);
    put16(b, 0);
    put16(b, speed);
    b.resize(128, 0);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A BRUN chunk's data that fills the whole screen with one colour: 200 lines of three runs.
inline Bytes brun_fill(std::uint8_t colour)
{
    Bytes d;
    for (int y = 0; y < 200; ++y) d.insert(d.end(), {3, 127, colour, 127, colour, 66, colour});
    return d;
}

// A colour chunk's data that makes all 256 colours black.
inline Bytes colour_all_black()
{
    Bytes d;
    put16(d, 1);
    d.insert(d.end(), {0, 0});
    d.resize(d.size() + 768, 0);
    return d;
}

}  // namespace fli_bytes
