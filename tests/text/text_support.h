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
    const auto from = vga.frame.begin() + static_cast<std::ptrdiff_t>(y) * marvo::kScreenWidth;
    return std::string(from, from + static_cast<std::ptrdiff_t>(n) * marvo::kScreenWidth);
}

}  // namespace text_test

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/screenshot.h"
#include "tests/support/golden.h"

namespace text_test {

// Compares the screen with the golden picture `name` in tests/text/golden/ (the rules of
// tests/support/golden.h).
inline ::testing::AssertionResult matches_golden(const marvo::Vga& vga, const std::string& name)
{
    return test_support::matches_golden_screen(vga, std::filesystem::path(MARVO_TEXT_TESTS) / "golden" / name,
                                               std::filesystem::path(MARVO_TEXT_OUT) / "actual");
}

}  // namespace text_test
