// The page's keys as the PC sees them: physical keys to scan codes, and which presses become
// which BIOS keystrokes (characters in Kamenický, Alt with a letter, the extended keys).
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/web/page_keys.h"

namespace marvo::web {
namespace {

TEST(PageKeys, ScanCodesOfPhysicalKeys)
{
    struct Case {
        const char* code;
        std::uint8_t scan;
    } cases[] = {
        {"KeyA", 0x1E},      {"KeyZ", 0x2C},      {"KeyQ", 0x10},
        {"Digit1", 0x02},    {"Digit0", 0x0B},    {"F1", 0x3B},
        {"F10", 0x44},       {"F11", 0x57},       {"Escape", 0x01},
        {"Enter", 0x1C},     {"Space", 0x39},     {"ArrowUp", 0x48},
        {"ArrowDown", 0x50}, {"ArrowLeft", 0x4B}, {"ArrowRight", 0x4D},
        {"Numpad8", 0x48},   {"AltLeft", 0x38},   {"IntlBackslash", 0x56},
        {"MetaLeft", 0},     {"Key", 0},          {"Keya", 0},
        {"F13", 0},          {"Digit", 0},        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pc_scan_code(c.code), c.scan) << c.code;
}

TEST(PageKeys, KeystrokesOfPresses)
{
    const KeyMods none{}, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};
    struct Case {
        const char* code;
        const char* key;
        KeyMods mods;
        std::optional<KeyStroke> stroke;
    } cases[] = {
        {"KeyA", "a", none, KeyStroke{'a', 0x1E}},
        {"KeyA", "A", shift, KeyStroke{'A', 0x1E}},
        {"Digit2", "ě", none, KeyStroke{0x88, 0x03}},  // a Czech layout types ě on the 2
        {"KeyR", "ř", none, KeyStroke{0xA9, 0x13}},
        {"Space", " ", none, KeyStroke{' ', scan::Space}},
        {"Enter", "Enter", none, KeyStroke{ascii::Enter, scan::Enter}},
        {"NumpadEnter", "Enter", none, KeyStroke{ascii::Enter, scan::Enter}},
        {"Escape", "Escape", none, KeyStroke{ascii::Esc, scan::Esc}},
        {"Backspace", "Backspace", none, KeyStroke{ascii::Backspace, scan::Backspace}},
        {"Tab", "Tab", none, KeyStroke{ascii::Tab, scan::Tab}},
        {"Tab", "Tab", shift, KeyStroke{0, scan::Tab}},
        {"ArrowUp", "ArrowUp", none, KeyStroke{0, scan::Up}},
        {"F5", "F5", none, KeyStroke{0, scan::F5}},
        {"F10", "F10", none, KeyStroke{0, scan::F10}},
        {"Numpad4", "ArrowLeft", none, KeyStroke{0, scan::Left}},  // Num Lock off: it moves
        {"Numpad4", "4", none, KeyStroke{'4', 0x4B}},              // Num Lock on: it types
        {"KeyX", "x", alt, KeyStroke{0, 0x2D}},                    // Alt+X
        {"KeyP", "π", alt, KeyStroke{0, 0x19}},                    // Alt+P whatever the layout types
        {"Digit1", "1", alt, std::nullopt},
        {"KeyC", "c", ctrl, std::nullopt},
        {"KeyE", "€", none, std::nullopt},      // not in the code page
        {"Quote", "Dead", none, std::nullopt},  // a dead key types later
        {"ShiftLeft", "Shift", shift, std::nullopt},
        {"F11", "F11", none, std::nullopt},
        {"F12", "F12", none, std::nullopt},
        {"KeyA", "ab", none, std::nullopt},
        {"KeyA", "", none, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = keystroke_for(c.code, c.key, c.mods);
        EXPECT_EQ(got.has_value(), c.stroke.has_value()) << c.code << " " << c.key;
        if (got && c.stroke) {
            EXPECT_EQ(got->ascii, c.stroke->ascii) << c.code << " " << c.key;
            EXPECT_EQ(got->scan, c.stroke->scan) << c.code << " " << c.key;
        }
    }
}

}  // namespace
}  // namespace marvo::web
