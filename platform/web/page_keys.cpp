/*
 * Turns the browser's key names into PC scan codes and BIOS keystrokes, from constant tables and
 * with no state kept between calls. The physical key gives the scan code and the typed text gives
 * the character, so a national layout keeps the PC's key positions. A keystroke is sought in a
 * fixed order: modifiers, keys with a set keystroke, keys that type nothing, and last the typed
 * text as one code page byte.
 */
#include "platform/web/page_keys.h"

#include <array>

#include "platform/kamenicky.h"
#include "platform/keys.h"

namespace marvo::web {

namespace {

struct Named {
    std::string_view code;
    std::uint8_t scan;
};

// Keys whose code is no letter, digit or function key.
constexpr std::array<Named, 55> kNamedKeys{{
    {"Escape", 0x01},        {"Minus", 0x0C},
    {"Equal", 0x0D},         {"Backspace", 0x0E},
    {"Tab", 0x0F},           {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},  {"Enter", 0x1C},
    {"NumpadEnter", 0x1C},   {"ControlLeft", 0x1D},
    {"ControlRight", 0x1D},  {"Semicolon", 0x27},
    {"Quote", 0x28},         {"Backquote", 0x29},
    {"ShiftLeft", 0x2A},     {"Backslash", 0x2B},
    {"Comma", 0x33},         {"Period", 0x34},
    {"Slash", 0x35},         {"NumpadDivide", 0x35},
    {"ShiftRight", 0x36},    {"NumpadMultiply", 0x37},
    {"PrintScreen", 0x37},   {"AltLeft", 0x38},
    {"AltRight", 0x38},      {"Space", 0x39},
    {"CapsLock", 0x3A},      {"NumLock", 0x45},
    {"ScrollLock", 0x46},    {"Numpad7", 0x47},
    {"Home", 0x47},          {"Numpad8", 0x48},
    {"ArrowUp", 0x48},       {"Numpad9", 0x49},
    {"PageUp", 0x49},        {"NumpadSubtract", 0x4A},
    {"Numpad4", 0x4B},       {"ArrowLeft", 0x4B},
    {"Numpad5", 0x4C},       {"Numpad6", 0x4D},
    {"ArrowRight", 0x4D},    {"NumpadAdd", 0x4E},
    {"Numpad1", 0x4F},       {"End", 0x4F},
    {"Numpad2", 0x50},       {"ArrowDown", 0x50},
    {"Numpad3", 0x51},       {"PageDown", 0x51},
    {"Numpad0", 0x52},       {"Insert", 0x52},
    {"NumpadDecimal", 0x53}, {"Delete", 0x53},
    {"IntlBackslash", 0x56}, {"F11", 0x57},
    {"F12", 0x58},
}};

// Letters by their US position.
constexpr std::array<std::uint8_t, 26> kLetters = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// "KeyQ" -> 'q', anything else -> 0.
char letter_of(std::string_view code)
{
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    return 0;
}

// F1 .. F10 -> 1 .. 10, anything else -> 0.
int function_key(std::string_view code)
{
    // "F10" is too long for this test and has its own line; F11 and F12 give 0 here and get their
    // scan codes from `kNamedKeys`.
    if (code.size() == 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') return code[1] - '0';
    if (code == "F10") return 10;
    return 0;
}

// The keys that type no character: their keystroke is 0 and the scan code. The keypad's
// digits move the cursor only when they type no digit (Num Lock off).
std::uint8_t extended_scan(std::string_view code, std::string_view key)
{
    // The name has to decide here, since the scan code cannot: "ArrowUp" and "Numpad8" are both
    // 0x48, yet the second may type a digit.
    for (std::string_view c :
         {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete"})
        if (code == c) return pc_scan_code(code);
    if (int f = function_key(code)) return static_cast<std::uint8_t>(scan::F1 + f - 1);
    // With Num Lock on, `key` is one character such as "7" and goes on to the character path; a
    // longer one, such as "Home", is a name.
    if (code.substr(0, 6) == "Numpad" && key.size() > 1) {
        const std::uint8_t s = pc_scan_code(code);
        // Within the range, keypad minus (0x4A), 5 (0x4C) and plus (0x4E) move no cursor. The
        // lower bound shuts out "NumpadEnter" (0x1C).
        if (s >= 0x47 && s <= 0x53 && s != 0x4A && s != 0x4C && s != 0x4E) return s;
    }
    return 0;
}

}  // namespace

std::uint8_t pc_scan_code(std::string_view code)
{
    // "KeyQ" gives 'q', index 16, and so 0x10.
    if (char l = letter_of(code)) return kLetters[static_cast<std::size_t>(l - 'a')];
    // The row runs 1 to 9, then 0: "Digit1" is 0x02, "Digit9" 0x0A and "Digit0" 0x0B.
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return code[5] == '0' ? std::uint8_t{0x0B} : static_cast<std::uint8_t>(0x02 + (code[5] - '1'));
    if (int f = function_key(code)) return static_cast<std::uint8_t>(0x3B + f - 1);
    for (const Named& n : kNamedKeys)
        if (n.code == code) return n.scan;
    return 0;
}

std::optional<KeyStroke> keystroke_for(std::string_view code, std::string_view key, KeyMods mods)
{
    // The game uses no Ctrl keys and takes over Ctrl-Break.
    if (mods.ctrl) return std::nullopt;
    if (mods.alt) {
        if (char l = letter_of(code)) return key_alt_letter(l);
        return std::nullopt;
    }
    // These four go before the character path, which would refuse them: their `key` is a name, not
    // one character.
    if (code == "Enter" || code == "NumpadEnter") return KeyStroke{ascii::Enter, scan::Enter};
    if (code == "Escape") return KeyStroke{ascii::Esc, scan::Esc};
    if (code == "Backspace") return KeyStroke{ascii::Backspace, scan::Backspace};
    if (code == "Tab") return mods.shift ? KeyStroke{0, scan::Tab} : KeyStroke{ascii::Tab, scan::Tab};
    if (std::uint8_t s = extended_scan(code, key)) return KeyStroke{0, s};
    // A character: exactly one, and one the code page has.
    std::size_t pos = 0;
    if (key.empty()) return std::nullopt;
    const char32_t cp = kamenicky::decode_utf8(key, pos);
    // Text left over after the first character means a name: "Dead" stops after its 'D' and makes
    // no keystroke, and so does "F11".
    if (pos != key.size() || cp < 0x20 || cp == 0x7F) return std::nullopt;
    const auto byte = kamenicky::from_unicode(cp);
    if (!byte) return std::nullopt;
    KeyStroke k = key_for_char(*byte);
    // The pressed key's own position wins: a 'z' typed on "KeyY" carries 0x15. A key without a
    // scan code keeps the one from `key_for_char`.
    if (std::uint8_t s = pc_scan_code(code)) k.scan = s;
    return k;
}

}  // namespace marvo::web
