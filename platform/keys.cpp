/*
 * Turns characters and key names into keystrokes by finding a character's position in strings laid
 * out like the keyboard's rows. A name is tried against a fixed table, then as F1 to F9, as Alt
 * with a letter, and last as a single character; the last two both end in scan_for_char. The
 * tables are constant and nothing is remembered between calls.
 */
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <string>

namespace marvo {

namespace {

// Scan codes of the US layout, by row.
constexpr std::string_view kRowDigits = "1234567890-=";  // 0x02..0x0D
constexpr std::string_view kRowQ = "qwertyuiop[]";       // 0x10..0x1B
constexpr std::string_view kRowA = "asdfghjkl;'`";       // 0x1E..0x29
constexpr std::string_view kRowZ = "\\zxcvbnm,./";       // 0x2B..0x35
// Each shifted string must list its keys in the same order as the plain row, because a position in
// either is added to the same first scan code.
constexpr std::string_view kShiftDigits = "!@#$%^&*()_+";
constexpr std::string_view kShiftQ = "QWERTYUIOP{}";
constexpr std::string_view kShiftA = "ASDFGHJKL:\"~";
constexpr std::string_view kShiftZ = "|ZXCVBNM<>?";

// The position is the offset from the row's first code: 'e' stands at 2 in kRowQ, so 0x10 + 2
// gives 0x12. No row starts at 0, which leaves 0 free to mean not found.
std::uint8_t find_in(std::string_view row, std::string_view shifted, char c, std::uint8_t first)
{
    auto p = row.find(c);
    if (p == std::string_view::npos) p = shifted.find(c);
    return p == std::string_view::npos ? 0 : static_cast<std::uint8_t>(first + p);
}

}  // namespace

std::uint8_t scan_for_char(std::uint8_t c)
{
    if (c == ' ') return scan::Space;
    if (c == '\r') return scan::Enter;
    if (c == '\t') return scan::Tab;
    if (c == 8) return scan::Backspace;
    if (c == 27) return scan::Esc;
    if (c >= 128) return 0;
    char ch = static_cast<char>(c);
    if (auto s = find_in(kRowDigits, kShiftDigits, ch, 0x02)) return s;
    if (auto s = find_in(kRowQ, kShiftQ, ch, 0x10)) return s;
    if (auto s = find_in(kRowA, kShiftA, ch, 0x1E)) return s;
    if (auto s = find_in(kRowZ, kShiftZ, ch, 0x2B)) return s;
    return 0;
}

KeyStroke key_for_char(std::uint8_t c) { return KeyStroke{c, scan_for_char(c)}; }

std::optional<KeyStroke> key_alt_letter(char letter)
{
    // std::tolower is undefined for negative values, so the letter goes through unsigned char
    // first.
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (l < 'a' || l > 'z') return std::nullopt;
    return KeyStroke{0, scan_for_char(static_cast<std::uint8_t>(l))};
}

std::optional<KeyStroke> key_by_name(std::string_view name)
{
    struct Named {
        std::string_view name;
        KeyStroke key;
    };
    static constexpr std::array<Named, 16> kNamed{{
        {"Enter", {13, scan::Enter}},
        {"Esc", {27, scan::Esc}},
        {"Space", {32, scan::Space}},
        {"Tab", {9, scan::Tab}},
        {"Backspace", {8, scan::Backspace}},
        {"Up", {0, scan::Up}},
        {"Down", {0, scan::Down}},
        {"Left", {0, scan::Left}},
        {"Right", {0, scan::Right}},
        {"Home", {0, scan::Home}},
        {"End", {0, scan::End}},
        {"PgUp", {0, scan::PgUp}},
        {"PgDn", {0, scan::PgDn}},
        {"Ins", {0, scan::Ins}},
        {"Del", {0, scan::Del}},
        {"F10", {0, scan::F10}},
    }};
    for (const auto& n : kNamed)
        if (n.name == name) return n.key;
    // "F5" gives 0x3B + 4 = 0x3F. F10 has three characters and so stands in the table.
    if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9')
        return KeyStroke{0, static_cast<std::uint8_t>(scan::F1 + (name[1] - '1'))};
    if (name.size() == 5 && name.substr(0, 4) == "Alt+") return key_alt_letter(name[4]);
    if (name.size() == 1) return key_for_char(static_cast<std::uint8_t>(name[0]));
    return std::nullopt;
}

}  // namespace marvo
