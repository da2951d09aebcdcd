// Helpers of the text tests: a fresh game on the headless machine and Kamenický strings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/headless/headless_pc.h"
#include "platform/kamenicky.h"

namespace text_test {

struct Machine {
    marvo::HeadlessPc pc;
    marvo::Game game{pc};
    explicit Machine(std::uint8_t monitor = 1) { game.config.monitor = monitor; }
};

inline std::string kam(std::string_view utf8) { return marvo::kamenicky::from_utf8(utf8).bytes; }

// Rows y..y+n-1 of the frame as one string of bytes, to compare screen bands.
inline std::string band(const marvo::Vga& vga, int y, int n)
{
    return std::string(reinterpret_cast<const char*>(&vga.frame[static_cast<std::size_t>(y) * 320]),
                       static_cast<std::size_t>(n) * 320);
}

}  // namespace text_test

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/screenshot.h"

namespace text_test {

// Compares the screen with the golden picture `name` in tests/text/golden/. With
// MARVO_UPDATE_GOLDEN=1 in the environment the golden picture is written instead (look at
// it before committing it). A mismatch leaves the screen as NAME.actual.png in the build.
inline ::testing::AssertionResult matches_golden(const marvo::Vga& vga, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(MARVO_TEXT_TESTS) / "golden" / name;
    if (const char* u = std::getenv("MARVO_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        marvo::write_screen_png(vga, golden);
        return ::testing::AssertionSuccess() << "written " << golden;
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> want;
    if (!marvo::read_png_rgb(golden, w, h, want)) return ::testing::AssertionFailure() << "no golden " << golden;
    if (w == 320 && h == 200 && want == marvo::screen_rgb(vga)) return ::testing::AssertionSuccess();
    const auto actual = std::filesystem::path(MARVO_TEXT_OUT) / (name + ".actual.png");
    marvo::write_screen_png(vga, actual);
    return ::testing::AssertionFailure() << "the screen differs from " << golden << "; see " << actual;
}

}  // namespace text_test
