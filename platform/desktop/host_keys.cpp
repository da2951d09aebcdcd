/*
 * Turns SDL key presses and typed text into what a PC program reads: scan codes for port 60h, and
 * BIOS keystrokes of a character and a scan code. One table, indexed by physical key position,
 * gives the scan codes. A press goes first to classify_key_press, which picks out the machine's
 * own keys, the Alt letters and keys that type no character; a printable key gets no stroke there,
 * as its character follows as SDL text through strokes_for_text. text_suppressed keeps out the
 * text of presses already dealt with.
 */
#include "platform/desktop/host_keys.h"

#include <array>
#include <cctype>

#include "platform/kamenicky.h"
#include "platform/keys.h"

namespace marvo::desktop {

namespace {

using Table = std::array<std::uint8_t, SDL_NUM_SCANCODES>;

// Entries not set stay 0, which callers read as a key without a PC code. One byte a key leaves no
// room for an E0 prefix, so the separate cursor keys share their codes with the keypad.
constexpr Table make_table()
{
    Table t{};
    // Letters by their US position.
    constexpr std::uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                          0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = letters[i];
    // SDL numbers the 0 key after 9, as the PC does: i = 9 gives 0x0B.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>(0x02 + i);  // 1..9, 0
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(0x3B + i);
    // F11 and F12 do not continue the run above, which ends at 0x44 for F10.
    t[SDL_SCANCODE_F11] = 0x57;
    t[SDL_SCANCODE_F12] = 0x58;
    t[SDL_SCANCODE_ESCAPE] = 0x01;
    t[SDL_SCANCODE_MINUS] = 0x0C;
    t[SDL_SCANCODE_EQUALS] = 0x0D;
    t[SDL_SCANCODE_BACKSPACE] = 0x0E;
    t[SDL_SCANCODE_TAB] = 0x0F;
    t[SDL_SCANCODE_LEFTBRACKET] = 0x1A;
    t[SDL_SCANCODE_RIGHTBRACKET] = 0x1B;
    t[SDL_SCANCODE_RETURN] = 0x1C;
    t[SDL_SCANCODE_KP_ENTER] = 0x1C;
    t[SDL_SCANCODE_LCTRL] = 0x1D;
    t[SDL_SCANCODE_RCTRL] = 0x1D;
    t[SDL_SCANCODE_SEMICOLON] = 0x27;
    t[SDL_SCANCODE_APOSTROPHE] = 0x28;
    t[SDL_SCANCODE_GRAVE] = 0x29;
    t[SDL_SCANCODE_LSHIFT] = 0x2A;
    t[SDL_SCANCODE_BACKSLASH] = 0x2B;
    t[SDL_SCANCODE_COMMA] = 0x33;
    t[SDL_SCANCODE_PERIOD] = 0x34;
    t[SDL_SCANCODE_SLASH] = 0x35;
    t[SDL_SCANCODE_KP_DIVIDE] = 0x35;
    t[SDL_SCANCODE_RSHIFT] = 0x36;
    t[SDL_SCANCODE_KP_MULTIPLY] = 0x37;
    t[SDL_SCANCODE_PRINTSCREEN] = 0x37;
    t[SDL_SCANCODE_LALT] = 0x38;
    t[SDL_SCANCODE_RALT] = 0x38;
    t[SDL_SCANCODE_SPACE] = 0x39;
    t[SDL_SCANCODE_CAPSLOCK] = 0x3A;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = 0x45;
    t[SDL_SCANCODE_SCROLLLOCK] = 0x46;
    t[SDL_SCANCODE_KP_7] = 0x47;
    t[SDL_SCANCODE_HOME] = 0x47;
    t[SDL_SCANCODE_KP_8] = 0x48;
    t[SDL_SCANCODE_UP] = 0x48;
    t[SDL_SCANCODE_KP_9] = 0x49;
    t[SDL_SCANCODE_PAGEUP] = 0x49;
    t[SDL_SCANCODE_KP_MINUS] = 0x4A;
    t[SDL_SCANCODE_KP_4] = 0x4B;
    t[SDL_SCANCODE_LEFT] = 0x4B;
    t[SDL_SCANCODE_KP_5] = 0x4C;
    t[SDL_SCANCODE_KP_6] = 0x4D;
    t[SDL_SCANCODE_RIGHT] = 0x4D;
    t[SDL_SCANCODE_KP_PLUS] = 0x4E;
    t[SDL_SCANCODE_KP_1] = 0x4F;
    t[SDL_SCANCODE_END] = 0x4F;
    t[SDL_SCANCODE_KP_2] = 0x50;
    t[SDL_SCANCODE_DOWN] = 0x50;
    t[SDL_SCANCODE_KP_3] = 0x51;
    t[SDL_SCANCODE_PAGEDOWN] = 0x51;
    t[SDL_SCANCODE_KP_0] = 0x52;
    t[SDL_SCANCODE_INSERT] = 0x52;
    t[SDL_SCANCODE_KP_PERIOD] = 0x53;
    t[SDL_SCANCODE_DELETE] = 0x53;
    t[SDL_SCANCODE_NONUSBACKSLASH] = 0x56;
    return t;
}

constexpr Table kPcScan = make_table();

KeyPress stroke(std::uint8_t ascii, std::uint8_t scan)
{
    return KeyPress{KeyPress::Kind::Stroke, KeyStroke{ascii, scan}};
}

// Keys that type no character: their BIOS keystroke is 0 and the scan code.
std::uint8_t extended_scan(SDL_Keycode sym, SDL_Scancode sc, std::uint16_t mod)
{
    // The cursor keys go by keycode, the function and keypad keys below by position.
    switch (sym) {
    case SDLK_UP: return scan::Up;
    case SDLK_DOWN: return scan::Down;
    case SDLK_LEFT: return scan::Left;
    case SDLK_RIGHT: return scan::Right;
    case SDLK_HOME: return scan::Home;
    case SDLK_END: return scan::End;
    case SDLK_PAGEUP: return scan::PgUp;
    case SDLK_PAGEDOWN: return scan::PgDn;
    case SDLK_INSERT: return scan::Ins;
    case SDLK_DELETE: return scan::Del;
    default: break;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return static_cast<std::uint8_t>(scan::F1 + (sc - SDL_SCANCODE_F1));
    // The keypad without Num Lock moves the cursor; with it, its digits come as text.
    if ((mod & KMOD_NUM) == 0) {
        // Keypad 5 is left out, so without Num Lock it gives no stroke.
        switch (sc) {
        case SDL_SCANCODE_KP_7:
        case SDL_SCANCODE_KP_8:
        case SDL_SCANCODE_KP_9:
        case SDL_SCANCODE_KP_4:
        case SDL_SCANCODE_KP_6:
        case SDL_SCANCODE_KP_1:
        case SDL_SCANCODE_KP_2:
        case SDL_SCANCODE_KP_3:
        case SDL_SCANCODE_KP_0:
        case SDL_SCANCODE_KP_PERIOD: return kPcScan[sc];
        default: break;
        }
    }
    // 0 means no keystroke from here; keypad digits under Num Lock must end here, or they would
    // arrive twice, as a stroke and as text.
    return 0;
}

}  // namespace

std::uint8_t pc_scan_code(SDL_Scancode sc)
{
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return 0;
    return kPcScan[sc];
}

// The order of the tests matters: the machine's own keys come before the Ctrl and Alt tests, which
// would otherwise swallow Alt+Enter or Ctrl+F12.
KeyPress classify_key_press(SDL_Keycode sym, SDL_Scancode sc, std::uint16_t mod, bool repeat)
{
    bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
    // The machine's own keys; held down they do not repeat.
    if (enter && (mod & KMOD_ALT)) return repeat ? KeyPress{} : KeyPress{KeyPress::Kind::Fullscreen};
    if (sc == SDL_SCANCODE_F11) return repeat ? KeyPress{} : KeyPress{KeyPress::Kind::Aspect};
    if (sc == SDL_SCANCODE_F12) return repeat ? KeyPress{} : KeyPress{KeyPress::Kind::Screenshot};
    // Ctrl+Break, Ctrl+C and the rest: the game takes over Ctrl-Break and uses no Ctrl keys.
    if (mod & KMOD_CTRL) return {};
    // Left Alt only: right Alt is AltGr on many layouts and must still type its characters.
    if (mod & KMOD_LALT) {
        char letter = 0;
        // The layout's letter wins: on AZERTY the key at the US Q position is Alt+A. The position
        // serves where the layout has no Latin letter there, as on a Cyrillic one.
        if (sym >= 'a' && sym <= 'z')
            letter = static_cast<char>(sym);
        else if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
            letter = static_cast<char>('a' + (sc - SDL_SCANCODE_A));
        if (letter) {
            if (auto k = key_alt_letter(letter)) return stroke(k->ascii, k->scan);
        }
        // Left Alt with anything but a known letter is dropped, function keys included.
        return {};
    }
    if (enter) return stroke(13, scan::Enter);
    switch (sc) {
    case SDL_SCANCODE_ESCAPE: return stroke(27, scan::Esc);
    case SDL_SCANCODE_BACKSPACE: return stroke(8, scan::Backspace);
    case SDL_SCANCODE_TAB: return (mod & KMOD_SHIFT) ? stroke(0, scan::Tab) : stroke(9, scan::Tab);
    default: break;
    }
    // Reached by printable keys too, which fall through to the empty result.
    if (std::uint8_t s = extended_scan(sym, sc, mod)) return stroke(0, s);
    return {};
}

// Must match the Ctrl and left Alt tests in classify_key_press: Alt+X is already a stroke there,
// and its text would add a second one.
bool text_suppressed(std::uint16_t mod) { return (mod & (KMOD_LALT | KMOD_CTRL)) != 0; }

std::vector<KeyStroke> strokes_for_text(std::string_view utf8, std::uint8_t first_scan)
{
    std::vector<KeyStroke> out;
    std::size_t pos = 0;
    bool first = true;
    while (pos < utf8.size()) {
        // Only this call moves pos on, so the loop relies on it to consume input.
        char32_t cp = kamenicky::decode_utf8(utf8, pos);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters come as keys, not text
        auto byte = kamenicky::from_unicode(cp);
        // A character without a Kamenicky byte is dropped and leaves `first` set, so the next one
        // kept takes the pressed key's scan code.
        if (!byte) continue;
        KeyStroke k = key_for_char(*byte);
        // The stroke carries the key really pressed: an AZERTY "a" gets 0x10. Later characters of
        // the same text keep the code from key_for_char, as does the first when first_scan is 0.
        if (first && first_scan != 0) k.scan = first_scan;
        first = false;
        out.push_back(k);
    }
    return out;
}

}  // namespace marvo::desktop
