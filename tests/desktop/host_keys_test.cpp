/*
 * Pins down how SDL keyboard input becomes the scan codes and keystrokes of a PC.
 * classify_key_press turns a key event into a keystroke, an action of the machine itself such as
 * fullscreen, or nothing. Nothing is also the answer for plain printable keys, whose characters
 * come as text and are turned into keystrokes by strokes_for_text. text_suppressed tells from the
 * held modifiers when such text is to be dropped. The functions are called directly with tables of
 * input, so no window or event loop is needed.
 */
#include "platform/desktop/host_keys.h"

#include <gtest/gtest.h>

namespace marvo::desktop {
namespace {

// Several host keys may share a code: the Up arrow and keypad 8 both give 0x48. A key without a PC
// counterpart gives 0.
TEST(PcScanCode, MapsHostKeysToSetOneMakeCodes)
{
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},   {SDL_SCANCODE_1, 0x02},     {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_Q, 0x10},        {SDL_SCANCODE_P, 0x19},     {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_X, 0x2D},        {SDL_SCANCODE_Z, 0x2C},     {SDL_SCANCODE_M, 0x32},
        {SDL_SCANCODE_RETURN, 0x1C},   {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_F1, 0x3B},       {SDL_SCANCODE_F10, 0x44},   {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_UP, 0x48},       {SDL_SCANCODE_KP_8, 0x48},  {SDL_SCANCODE_PAGEDOWN, 0x51},
        {SDL_SCANCODE_DELETE, 0x53},   {SDL_SCANCODE_LALT, 0x38},  {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_APPLICATION, 0}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [sc, make] : cases) EXPECT_EQ(pc_scan_code(sc), make) << SDL_GetScancodeName(sc);
    // SDL_NUM_SCANCODES is a count, one past the last usable index, so it must be answered with 0
    // like any other unknown key.
    EXPECT_EQ(pc_scan_code(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
    // The largest value the enumeration can hold (its values fit in ten bits).
    EXPECT_EQ(pc_scan_code(static_cast<SDL_Scancode>(1023)), 0);
}

struct PressCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode sc;
    std::uint16_t mod;
    bool repeat;
    KeyPress expected;
};

// An ascii of 0 marks a key with no character, which the program then tells by its scan code: Up
// is stroke(0, 0x48), Enter is stroke(13, 0x1C).
KeyPress stroke(int ascii, int scan)
{
    return KeyPress{KeyPress::Kind::Stroke,
                    KeyStroke{static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)}};
}
// A default-constructed KeyPress has to mean "nothing to do", since the table relies on it for
// ignored keys.
constexpr KeyPress kNone{};

TEST(ClassifyKeyPress, GivesTheBiosKeystrokeOrTheMachinesOwnAction)
{
    // Alt with a letter follows the letter, not the position: on QWERTZ the z sits on
    // SDL_SCANCODE_Y, yet the result is 0x2C, the code of Z. Right Alt is left to typing, except
    // with Enter, where either Alt switches to fullscreen. Holding a key repeats a keystroke such
    // as Up but not an action such as fullscreen or a screenshot, which would otherwise fire again
    // and again.
    const PressCase cases[] = {
        {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, false, stroke(0, 0x48)},
        {"Up held", SDLK_UP, SDL_SCANCODE_UP, 0, true, stroke(0, 0x48)},
        {"End", SDLK_END, SDL_SCANCODE_END, 0, false, stroke(0, 0x4F)},
        {"F2", SDLK_F2, SDL_SCANCODE_F2, 0, false, stroke(0, 0x3C)},
        {"F5", SDLK_F5, SDL_SCANCODE_F5, 0, false, stroke(0, 0x3F)},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, false, stroke(13, 0x1C)},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, false, stroke(13, 0x1C)},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, false, stroke(27, 0x01)},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, false, stroke(9, 0x0F)},
        {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, false, stroke(0, 0x0F)},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, false, stroke(8, 0x0E)},
        {"Alt+P", SDLK_p, SDL_SCANCODE_P, KMOD_LALT, false, stroke(0, 0x19)},
        {"Alt+X", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, false, stroke(0, 0x2D)},
        {"Alt+Z on a QWERTZ layout", SDLK_z, SDL_SCANCODE_Y, KMOD_LALT, false, stroke(0, 0x2C)},
        {"AltGr+X types", SDLK_x, SDL_SCANCODE_X, KMOD_RALT, false, kNone},
        {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, false, kNone},
        {"a comes as text", SDLK_a, SDL_SCANCODE_A, 0, false, kNone},
        {"Space comes as text", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, false, kNone},
        {"keypad 8, Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, false, stroke(0, 0x48)},
        {"keypad 8, Num Lock on", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, false, kNone},
        {"keypad 5, Num Lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, false, kNone},
        {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, false, kNone},
        {"Ctrl+Break", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_RCTRL, false, kNone},
        {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, false, kNone},
        {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false, {KeyPress::Kind::Fullscreen}},
        {"right Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, false, {KeyPress::Kind::Fullscreen}},
        {"Alt+Enter held", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, kNone},
        {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, false, {KeyPress::Kind::Aspect}},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, false, {KeyPress::Kind::Screenshot}},
        {"F12 held", SDLK_F12, SDL_SCANCODE_F12, 0, true, kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_key_press(c.sym, c.sc, c.mod, c.repeat), c.expected) << c.what;
}

// Right Alt must let text through because it serves as AltGr, which national layouts need for
// typing characters. Either Ctrl suppresses text, also together with Shift, while Shift and the
// lock keys alone do not.
TEST(TextSuppressed, DropsTextOfLeftAltAndCtrlOnly)
{
    EXPECT_TRUE(text_suppressed(KMOD_LALT));
    EXPECT_TRUE(text_suppressed(KMOD_LCTRL));
    EXPECT_TRUE(text_suppressed(KMOD_RCTRL | KMOD_SHIFT));
    EXPECT_FALSE(text_suppressed(KMOD_RALT));
    EXPECT_FALSE(text_suppressed(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
    EXPECT_FALSE(text_suppressed(0));
}

TEST(StrokesForText, TypesCzechLettersInTheKamenickyCodePage)
{
    using V = std::vector<KeyStroke>;
    EXPECT_EQ(strokes_for_text("a", 0x1E), (V{{'a', 0x1E}}));
    // A scan code of 0 means the key is unknown. It is then looked up on the US layout, where 'A'
    // sits on the same key as 'a', 0x1E.
    EXPECT_EQ(strokes_for_text("A", 0), (V{{'A', 0x1E}}));  // no key given: the US layout's
    EXPECT_EQ(strokes_for_text(" ", 0x39), (V{{' ', 0x39}}));
    // ě on the 2 key of a Czech keyboard; the second letter of the text has no key of its own.
    EXPECT_EQ(strokes_for_text("ěš", 0x03), (V{{0x88, 0x03}, {0xA8, 0}}));
    // These letters have no key on the US layout, so their scan code stays 0 and only the code
    // page byte identifies them.
    EXPECT_EQ(strokes_for_text("Řý", 0), (V{{0x9E, 0}, {0x98, 0}}));
    // A character that cannot be converted is skipped by itself, and the letters around it still
    // arrive in order.
    EXPECT_EQ(strokes_for_text("a€b", 0), (V{{'a', 0x1E}, {'b', 0x30}}));  // no € in the code page
    // Control characters are dropped here: Esc already comes as a keystroke from
    // classify_key_press and would otherwise be typed twice.
    EXPECT_EQ(strokes_for_text("\x1B", 0x01), V{});
    // These bytes can never occur in UTF-8; malformed text gives no keystrokes.
    EXPECT_EQ(strokes_for_text("\xFF\xFE", 0), V{});
    EXPECT_EQ(strokes_for_text("", 0), V{});
}

}  // namespace
}  // namespace marvo::desktop
