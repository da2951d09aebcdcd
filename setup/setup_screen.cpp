#include "setup/setup_screen.h"

#include <stdexcept>

#include "platform/kamenicky.h"

namespace marvo::setup {

namespace {

// Kamenický codes of the line-drawing and shading characters.
constexpr std::uint8_t kShade = 0xB1;        // ▒
constexpr std::uint8_t kVertical = 0xB3;     // │
constexpr std::uint8_t kHorizontal2 = 0xCD;  // ═
constexpr std::uint8_t kTopLeft = 0xD5;      // ╒
constexpr std::uint8_t kTopRight = 0xB8;     // ╕
constexpr std::uint8_t kBottomLeft = 0xD4;   // ╘
constexpr std::uint8_t kBottomRight = 0xBE;  // ╛

constexpr const char* kMonitorLabel = "         Typ Vašeho monitoru:                ~";
constexpr const char* kControlLabel = "         Způsob ovládání:                    ~";
constexpr const char* kSaveItem = "         Uložení a konec";
constexpr const char* kLeaveItem = "         Zpět do DOSu (bez uložení)";
constexpr std::size_t kItemWidth = 63;
constexpr std::size_t kNameWidth = 18;

// The banner's last two lines are this port's: its rights line and its author line.
constexpr const char* kBannerLines[3] = {
    "    Kolvarin Install Tools v.2.51   ",
    "    (c) 2026 Marvo Lex port authors ",
    "    Ported to C++ by the port team  ",
};

std::string padded(std::string s, std::size_t width)
{
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

}  // namespace

std::string kamenicky_text(std::string_view utf8)
{
    auto converted = kamenicky::from_utf8(utf8);
    if (converted.error) throw std::logic_error("a text of the setup program has no Kamenický form");
    return converted.bytes;
}

std::string monitor_name(std::uint8_t monitor)
{
    return padded(kamenicky_text(monitor == kMonoMonitor ? "VGA mono" : "VGA color"), kNameWidth);
}

std::string control_name(std::uint8_t control)
{
    return padded(kamenicky_text(control == 2 ? "Myš" : "Klávesnice"), kNameWidth);
}

void build_item_texts(SetupMenu& menu)
{
    menu.items[0] = kamenicky_text(kMonitorLabel) + monitor_name(menu.config.monitor);
    menu.items[1] = kamenicky_text(kControlLabel) + control_name(menu.config.control);
    menu.items[2] = padded(kamenicky_text(kSaveItem), kItemWidth);
    menu.items[3] = padded(kamenicky_text(kLeaveItem), kItemWidth);
}

void draw_frame(TextScreen& screen, int x, int y, int w, int h)
{
    const std::uint8_t a = screen.colours();
    screen.put(x, y, kTopLeft, a);
    for (int c = x + 1; c <= x + w; ++c) screen.put(c, y, kHorizontal2, a);
    screen.put(x + w + 1, y, kTopRight, a);
    for (int r = y + 1; r <= y + h; ++r) {
        screen.put(x, r, kVertical, a);
        screen.put(x + w + 1, r, kVertical, a);
    }
    screen.put(x, y + h, kBottomLeft, a);
    for (int c = x + 1; c <= x + w; ++c) screen.put(c, y + h, kHorizontal2, a);
    screen.put(x + w + 1, y + h, kBottomRight, a);

    const std::uint8_t shadow = attribute(colour::kDarkGrey, colour::kBlack);
    for (int c = x + 2; c <= x + w + 3; ++c) screen.put(c, y + h + 1, kShade, shadow);
    for (int r = y + 1; r <= y + h; ++r) {
        screen.put(x + w + 2, r, kShade, shadow);
        screen.put(x + w + 3, r, kShade, shadow);
    }
}

void draw_item(TextScreen& screen, const SetupMenu& menu, int n, bool marked)
{
    if (n < 1 || n > 4) return;
    screen.set_colours(colour::kWhite, marked ? colour::kCyan : colour::kBlue);
    const int row = n <= 2 ? n + 10 : n + 11;
    screen.write_switching(9, row, menu.items[static_cast<std::size_t>(n - 1)]);
}

void draw_setup_screen(TextScreen& screen, const SetupMenu& menu)
{
    screen.set_colours(colour::kLightGrey, colour::kBlack);
    screen.clear();
    screen.fill(kShade, attribute(colour::kBlack, colour::kLightGrey));

    screen.set_colours(colour::kWhite, colour::kGreen);
    draw_frame(screen, 3, 2, 17, 3);
    screen.write(4, 3, "   MARVO  LEXA   ");
    screen.write(4, 4, "    adventure    ");

    screen.set_colours(colour::kWhite, colour::kRed);
    draw_frame(screen, 39, 19, 36, 4);
    for (int i = 0; i < 3; ++i) screen.write(40, 20 + i, kamenicky_text(kBannerLines[i]));

    screen.set_colours(colour::kWhite, colour::kBlue);
    draw_frame(screen, 8, 8, 63, 8);
    screen.write(9, 9, kamenicky_text("         Proveďte nastavení pomocí následujících voleb:        "));
    screen.write(8, 10, "\xC6" + std::string(63, '\xCD') + "\xB5");  // ╞═…═╡
    draw_item(screen, menu, 1, false);
    draw_item(screen, menu, 2, false);
    screen.set_colours(colour::kWhite, colour::kBlue);
    screen.write(8, 13, "\xC3" + std::string(63, '\xC4') + "\xB4");  // ├─…─┤
    draw_item(screen, menu, 3, false);
    draw_item(screen, menu, 4, false);
}

}  // namespace marvo::setup
