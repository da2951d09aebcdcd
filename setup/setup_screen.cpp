/*
 * Composes the menu's texts and paints them into a TextScreen's cells, which Terminal::show later
 * sends out. build_item_texts has to run before the drawing, and again after a value changes,
 * because draw_item prints the stored strings and does not look at the config. Painting goes from
 * back to front, background, boxes, then items, as later cells overwrite earlier ones. The current
 * colours are state shared through the screen, so they are set before each box.
 */
#include "setup/setup_screen.h"

#include <stdexcept>

#include "platform/kamenicky.h"

namespace marvo::setup {

namespace {

// The Kamenický code of one character.
template <std::size_t N>
consteval std::uint8_t code_of(const char (&utf8)[N])
{
    // Only the first byte is kept, so the argument must be a single character.
    return static_cast<std::uint8_t>(kamenicky::kam(utf8).bytes[0]);
}

// The line-drawing and shading characters.
constexpr std::uint8_t kShade = code_of("▒");
constexpr std::uint8_t kVertical = code_of("│");
constexpr std::uint8_t kHorizontal2 = code_of("═");
constexpr std::uint8_t kTopLeft = code_of("╒");
constexpr std::uint8_t kTopRight = code_of("╕");
constexpr std::uint8_t kBottomLeft = code_of("╘");
constexpr std::uint8_t kBottomRight = code_of("╛");
// The rules across the item box: their left end, what they are drawn with, their right end.
constexpr auto kDoubleRule = kamenicky::kam("╞═╡");
constexpr auto kSingleRule = kamenicky::kam("├─┤");

// The menu's texts, in the screen's code page.
constexpr auto kMonitorLabel = kamenicky::kam("         Typ Vašeho monitoru:                ~");
constexpr auto kControlLabel = kamenicky::kam("         Způsob ovládání:                    ~");
constexpr auto kSaveItem = kamenicky::kam("         Uložení a konec");
constexpr auto kLeaveItem = kamenicky::kam("         Zpět do DOSu (bez uložení)");
constexpr auto kMouse = kamenicky::kam("Myš");
constexpr auto kKeyboard = kamenicky::kam("Klávesnice");
constexpr auto kChooseLine = kamenicky::kam("         Proveďte nastavení pomocí následujících voleb:        ");
constexpr std::size_t kItemWidth = 63;
// A label fills 45 columns, its ~ none, so 18 more make up the 63 of kItemWidth.
constexpr std::size_t kNameWidth = 18;

// The banner's last two lines are this port's: its rights line and its author line.
constexpr const char* kBannerLines[3] = {
    "    Kolvarin Install Tools v.2.51   ",
    "    (c) 2026 Marvo Lex port authors ",
    "    Ported to C++ by the port team  ",
};

std::string padded(std::string s, std::size_t width)
{
    // A longer string comes back uncut. The spaces matter when a value changes: the 3 characters
    // of the mouse's name must cover the 10 of the keyboard's.
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// A rule across: its left end, `width` characters of its middle one, its right end.
std::string rule_across(std::string_view rule, std::size_t width)
{
    // Width 63 gives 65 characters: drawn from column 8 they end at 72, so both ends replace cells
    // of the box's side lines.
    return rule[0] + std::string(width, rule[1]) + rule[2];
}

}  // namespace

std::string monitor_name(std::uint8_t monitor)
{
    return padded(monitor == kMonoMonitor ? "VGA mono" : "VGA color", kNameWidth);
}

std::string control_name(std::uint8_t control)
{
    // Any value but 2 shows as the keyboard.
    return padded(std::string(control == 2 ? kMouse.view() : kKeyboard.view()), kNameWidth);
}

void build_item_texts(SetupMenu& menu)
{
    menu.items[0] = std::string(kMonitorLabel.view()) + monitor_name(menu.config.monitor);
    menu.items[1] = std::string(kControlLabel.view()) + control_name(menu.config.control);
    // Padded so that the mark's cyan bar runs the full width of the box, as it does for items 1
    // and 2.
    menu.items[2] = padded(std::string(kSaveItem.view()), kItemWidth);
    menu.items[3] = padded(std::string(kLeaveItem.view()), kItemWidth);
}

// w counts the columns between the sides, but h includes the bottom line, leaving h - 1 rows
// inside. With (8, 8, 63, 8) the lines stand at columns 8 and 72 and rows 8 and 16, and text fits
// in rows 9 to 15. The inside is not painted; the caller's text has to cover it.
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
    // The shadow falls one row below and two columns to the right: for that same box, row 17 from
    // column 10 to 74, and columns 73 and 74.
    for (int c = x + 2; c <= x + w + 3; ++c) screen.put(c, y + h + 1, kShade, shadow);
    for (int r = y + 1; r <= y + h; ++r) {
        screen.put(x + w + 2, r, kShade, shadow);
        screen.put(x + w + 3, r, kShade, shadow);
    }
}

void draw_item(TextScreen& screen, const SetupMenu& menu, int n, bool marked)
{
    // Other numbers would index outside the four items.
    if (n < 1 || n > 4) return;
    // These colours stay set on the screen after the call.
    screen.set_colours(colour::kWhite, marked ? colour::kCyan : colour::kBlue);
    // Items 1 and 2 go to rows 11 and 12, items 3 and 4 to 14 and 15; row 13 holds the single
    // rule.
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
    for (int i = 0; i < 3; ++i) screen.write(40, 20 + i, kBannerLines[i]);

    screen.set_colours(colour::kWhite, colour::kBlue);
    draw_frame(screen, 8, 8, 63, 8);
    screen.write(9, 9, kChooseLine.view());
    screen.write(8, 10, rule_across(kDoubleRule.view(), kItemWidth));
    draw_item(screen, menu, 1, false);
    draw_item(screen, menu, 2, false);
    screen.set_colours(colour::kWhite, colour::kBlue);
    screen.write(8, 13, rule_across(kSingleRule.view(), kItemWidth));
    draw_item(screen, menu, 3, false);
    draw_item(screen, menu, 4, false);
}

}  // namespace marvo::setup
