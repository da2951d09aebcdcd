/*
 * Builds and checks the 64-byte driver record that initgraph reads. The maker fills in the fields
 * and seals the first 60 bytes with a checksum; the checker goes through the same offsets and
 * returns the first problem it meets.
 */
#include "game/graphics/bgi_driver.h"

#include <array>
#include <cstring>

namespace marvo {

namespace {

constexpr char kSignature[8] = {'M', 'A', 'R', 'V', 'O', 'B', 'G', 'I'};
// Must stay within the 32 bytes before the checksum at byte 60; this text takes 25.
constexpr const char* kDescription = "Marvo Lex VGA 320x200x256";

// Low byte first whatever the host's order: 320 is stored as 40h 01h. The caller must make sure
// both bytes exist.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::vector<std::uint8_t> make_vga256_driver()
{
    std::vector<std::uint8_t> b(kBgiDriverSize, 0);
    std::memcpy(b.data(), kSignature, 8);
    put16(b, 8, kBgiDriverVersion);
    put16(b, 10, static_cast<std::uint16_t>(kBgiDriverSize));
    std::memcpy(b.data() + 12, "VGA256", 6);
    put16(b, 20, 1);
    put16(b, 22, 320);
    put16(b, 24, 200);
    put16(b, 26, 256);
    std::memcpy(b.data() + 28, kDescription, std::strlen(kDescription));
    // Computed last, as it covers every field written above.
    std::uint32_t crc = crc32(std::span<const std::uint8_t>(b.data(), 60));
    for (int i = 0; i < 4; ++i) b[60 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return b;
}

BgiDriverProblem check_bgi_driver(std::span<const std::uint8_t> b, BgiDriverInfo* info)
{
    // Must come first, because the later checks read fixed offsets up to byte 63. Bytes beyond the
    // 64th are ignored.
    if (b.size() < kBgiDriverSize) return BgiDriverProblem::TooShort;
    if (std::memcmp(b.data(), kSignature, 8) != 0) return BgiDriverProblem::Signature;
    // Tested before the checksum, so a file of another version is reported as such even if its
    // checksum differs too.
    if (get16(b, 8) != kBgiDriverVersion || get16(b, 10) != kBgiDriverSize) return BgiDriverProblem::Version;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(b[60 + i]) << (8 * i);
    if (crc32(b.first(60)) != stored) return BgiDriverProblem::Checksum;
    if (get16(b, 20) < 1 || get16(b, 22) != 320 || get16(b, 24) != 200 || get16(b, 26) != 256)
        return BgiDriverProblem::Mode;
    // Filled only when every check has passed; otherwise the caller's details stay as they were.
    if (info) {
        info->name.assign(reinterpret_cast<const char*>(b.data() + 12), 8);
        // A name using all 8 bytes has no closing zero, hence the fallback to 8; "VGA256" is cut
        // to 6.
        info->name.resize(info->name.find('\0') == std::string::npos ? 8 : info->name.find('\0'));
        info->width = 320;
        info->height = 200;
        info->colours = 256;
        info->description.assign(reinterpret_cast<const char*>(b.data() + 28), 32);
        info->description.resize(info->description.find('\0') == std::string::npos ? 32 : info->description.find('\0'));
    }
    return BgiDriverProblem::None;
}

}  // namespace marvo
