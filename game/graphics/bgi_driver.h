// VGA256.BGI, the graphics driver file that the kernel loads at initgraph.
// Our own small format, 64 bytes:
//   0  "MARVOBGI"            signature
//   8  u16 version (1)       12 name "VGA256" padded with zeros to 8 bytes
//   10 u16 header size (64)  20 u16 mode count (1), then per mode u16 width, height, colours
//   28 32 bytes of description text, zero-padded
//   60 u32 CRC-32 of bytes 0..59
// All numbers little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marvo {

struct BgiDriverInfo {
    std::string name;
    int width = 0, height = 0, colours = 0;
    std::string description;
};

constexpr std::uint16_t kBgiDriverVersion = 1;
constexpr std::size_t kBgiDriverSize = 64;

std::vector<std::uint8_t> make_vga256_driver();

enum class BgiDriverProblem { None, TooShort, Signature, Version, Checksum, Mode };
// Checks the bytes of a driver file; the driver's details when it is sound.
BgiDriverProblem check_bgi_driver(std::span<const std::uint8_t> bytes, BgiDriverInfo* info = nullptr);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace marvo
