// PNG pictures of the screen as the monitor shows it (the frame buffer through the colour registers).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/vga.h"

namespace marvo {

// 320 x 200 RGB, 8 bits a component, row by row.
std::vector<std::uint8_t> screen_rgb(const Vga& vga);

// An RGB PNG of `w` x `h` pixels, made in memory; nothing (with the reason in `error`) when
// the size is wrong.
std::optional<std::vector<std::uint8_t>> encode_png_rgb(int w, int h, const std::vector<std::uint8_t>& rgb,
                                                        std::string* error = nullptr);
// Writes an RGB PNG of `w` x `h` pixels through `replace_file`: the file is whole or as it
// was; false (with the reason in `error`) on failure.
bool write_png_rgb(const std::filesystem::path& p, int w, int h, const std::vector<std::uint8_t>& rgb,
                   std::string* error = nullptr);
bool write_screen_png(const Vga& vga, const std::filesystem::path& p, std::string* error = nullptr);

// Reads any PNG as 8-bit RGB; false when the file is missing or not a PNG.
bool read_png_rgb(const std::filesystem::path& p, int& w, int& h, std::vector<std::uint8_t>& rgb);

// Indexed pictures (palette-based PNG, 8 bits a pixel): pixels and a palette of 8-bit RGB.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::array<std::uint8_t, 3>> palette;  // up to 256 entries
};
std::optional<std::vector<std::uint8_t>> encode_png_indexed(const IndexedImage& img, std::string* error = nullptr);
bool write_png_indexed(const std::filesystem::path& p, const IndexedImage& img, std::string* error = nullptr);
// Fails (with a reason) when the file is not an 8-bit (or smaller) palette PNG.
bool read_png_indexed(const std::filesystem::path& p, IndexedImage& img, std::string* error = nullptr);
// The width and height a PNG's header claims, read without decoding anything.
bool read_png_size(const std::filesystem::path& p, int& w, int& h, std::string* error = nullptr);

}  // namespace marvo
