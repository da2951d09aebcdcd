// The VGA card in the 320 x 200 x 256 mode: frame buffer and colour registers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/frame.h"

namespace marvo {

constexpr double kRetraceHz = 70.086;

struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;  // six-bit components, 0..63
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

class Vga {
public:
    Frame frame;

    std::uint8_t& pixel(int x, int y) { return frame[static_cast<std::size_t>(y) * kScreenWidth + x]; }
    std::uint8_t pixel(int x, int y) const { return frame[static_cast<std::size_t>(y) * kScreenWidth + x]; }

    // Colour registers. Only the low six bits of a written component are kept.
    void set_register(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    Rgb6 colour(std::uint8_t index) const { return dac_[index]; }
    const std::array<Rgb6, 256>& dac() const { return dac_; }

    // Port 3C8h: DAC write index; port 3C9h: red, green, blue, the index advancing by itself.
    void out_3c8(std::uint8_t index);
    void out_3c9(std::uint8_t value);

    // Bumped on every change of a colour register, so a presenter can tell a palette change.
    std::uint64_t palette_generation() const { return palette_generation_; }

private:
    std::array<Rgb6, 256> dac_{};
    std::uint8_t write_index_ = 0;
    std::uint8_t component_ = 0;
    std::array<std::uint8_t, 3> pending_{};
    std::uint64_t palette_generation_ = 0;
};

// 8-bit RGB of a six-bit register as a VGA monitor shows it (0..63 -> 0..255).
inline std::uint8_t six_to_eight(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace marvo
