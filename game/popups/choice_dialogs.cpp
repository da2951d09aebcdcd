#include "game/popups/choice_dialogs.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/pictures.h"
#include "game/input/input_loop.h"
#include "game/input/input_parts.h"
#include "game/input/pointer.h"
#include "platform/kamenicky.h"
#include "platform/key_codes.h"

namespace marvo {

namespace {

// A button: where the pointer chooses it (w x h pixels at x, y) and the rectangle that is
// inverted to show it chosen, one pixel wider and taller.
struct Button {
    std::uint16_t x, y, w, h;
};

struct Dialog {
    int left, top, right, bottom;  // the saved background
    std::span<const Button> buttons;
    std::string_view question;  // the words of the picture, for the transcript
    std::span<const std::string_view> labels;
};

constexpr Button kEndButtons[] = {
    {122, 177, 20, 10},  // Load
    {158, 177, 39, 10},  // Nová hra
    {213, 177, 25, 10},  // Konec
};
constexpr Button kQuitButtons[] = {
    {171, 100, 55, 10},  // Néééééééé!!!
    {166, 119, 65, 10},  // To se ví, že jo!
};
constexpr auto kNewGame = kamenicky::kam("Nová hra");
constexpr auto kNo = kamenicky::kam("Néééééééé!!!");
constexpr auto kYes = kamenicky::kam("To se ví, že jo!");
constexpr auto kEndQuestion = kamenicky::kam("Chceš hrát od začátku nebo rozehranou hru ?");
constexpr auto kQuitQuestion = kamenicky::kam("Skutečně chceš hru ukončit?");
constexpr std::string_view kEndLabels[] = {"Load", kNewGame.view(), "Konec"};
constexpr std::string_view kQuitLabels[] = {kNo.view(), kYes.view()};
constexpr Dialog kEndDialog{68, 150, 251, 199, kEndButtons, kEndQuestion.view(), kEndLabels};
constexpr Dialog kQuitDialog{76, 63, 244, 142, kQuitButtons, kQuitQuestion.view(), kQuitLabels};

// The transcript hears the question and the buttons as it hears a picker's offer.
void tell_offer(InputParts& g, const Dialog& d)
{
    if (g.transcript) g.transcript->pick(d.question, std::vector<std::string>(d.labels.begin(), d.labels.end()));
}
void tell_choice(InputParts& g, const Dialog& d, unsigned state)
{
    if (g.transcript && state >= 1 && state <= d.labels.size()) g.transcript->chose(d.labels[state - 1]);
}

// Inverts button k (1..); 0 is no button.
void toggle(InputParts& g, const Dialog& d, unsigned k)
{
    if (k == 0 || k > d.buttons.size()) return;
    const Button& b = d.buttons[k - 1];
    xor_rect(g.pc, b.x, b.y, static_cast<std::uint16_t>(b.x + b.w), static_cast<std::uint16_t>(b.y + b.h), kButtonXor);
}

bool over(InputParts& g, const Button& b) { return mouse_over(g, b.x, b.y, b.w, b.h); }

// Follows the pointer over the buttons until one is under it while a button of the
// mouse is down; returns when that button is let go. `update_first`: the end-of-game
// dialog moves the cross before it reads the mouse, the quit dialog after.
unsigned choose_with_mouse(InputParts& g, const Dialog& d, bool update_first)
{
    MouseState& m = g.mouse;
    unsigned state = 0;
    do {
        if (update_first) pointer_update(g);
        mouse_read(g, m.read_x, m.read_y, m.read_buttons);
        if (!update_first) pointer_update(g);
        bool on_any = false;
        for (unsigned k = 1; k <= d.buttons.size(); ++k) {
            if (!over(g, d.buttons[k - 1])) continue;
            on_any = true;
            if (state == k) continue;
            pointer_hide(g);
            toggle(g, d, state);
            state = k;
            toggle(g, d, state);
            pointer_show(g);
        }
        if (state != 0 && !on_any) {
            pointer_hide(g);
            toggle(g, d, state);
            state = 0;
            pointer_show(g);
        }
    } while (state == 0 || m.read_buttons == 0);
    std::uint16_t x = 0, y = 0, buttons = 0;
    do mouse_read(g, x, y, buttons);
    while (buttons != 0);
    pointer_hide(g);
    return state;
}

// Arrow keys move between the buttons without wrapping; Enter or Space chooses.
unsigned choose_with_keys(InputParts& g, const Dialog& d, std::uint8_t back, std::uint8_t on)
{
    unsigned state = 1;
    toggle(g, d, state);
    std::uint8_t key = 0;
    do {
        key = g.pc.read_key();
        if (key == 0) {
            key = g.pc.read_key();
            unsigned to = state;
            if (key == back && state > 1) to = state - 1;
            if (key == on && state < d.buttons.size()) to = state + 1;
            if (to != state) {
                toggle(g, d, state);
                state = to;
                toggle(g, d, state);
            }
        }
        g.input.last_key = key;
    } while (key != ascii::Enter && key != ascii::Space);
    flush_keys(g);
    return state;
}

void close(InputParts& g, const Dialog& d, std::span<const std::uint8_t> saved)
{
    pointer_hide(g);
    g.bgi.putimage(d.left, d.top, saved, bgi::COPY_PUT);
    pointer_show(g);
}

}  // namespace

void xor_rect(Pc& pc, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t colour)
{
    for (unsigned y = y1; y <= y2 && y < static_cast<unsigned>(kScreenHeight); ++y)
        for (unsigned x = x1; x <= x2 && x < static_cast<unsigned>(kScreenWidth); ++x)
            pc.vga.pixel(static_cast<int>(x), static_cast<int>(y)) ^= colour;
}

EndChoice end_game_dialog(InputParts& g)
{
    const Dialog& d = kEndDialog;
    pointer_hide(g);
    const std::vector<std::uint8_t> saved = g.bgi.getimage(d.left, d.top, d.right, d.bottom);
    g.bgi.putimage(68, 150, assets::end_game_dialog_image(), bgi::COPY_PUT);
    tell_offer(g, d);
    unsigned state = 0;
    if (g.pointer.present) {
        pointer_show(g);
        state = choose_with_mouse(g, d, true);
    } else {
        flush_keys(g);
        state = choose_with_keys(g, d, scan::Left, scan::Right);
    }
    close(g, d, saved);
    tell_choice(g, d, state);
    return state == 1 ? EndChoice::load : state == 2 ? EndChoice::new_game : EndChoice::end;
}

bool quit_dialog(InputParts& g)
{
    const Dialog& d = kQuitDialog;
    pointer_hide(g);
    const std::vector<std::uint8_t> saved = g.bgi.getimage(d.left, d.top, d.right, d.bottom);
    g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
    g.bgi.bar(d.left, d.top, d.right, d.bottom);
    g.bgi.putimage(78, 65, assets::quit_dialog_image(), bgi::COPY_PUT);
    pointer_show(g);
    tell_offer(g, d);
    const unsigned state =
        g.pointer.present ? choose_with_mouse(g, d, false) : choose_with_keys(g, d, scan::Up, scan::Down);
    close(g, d, saved);
    tell_choice(g, d, state);
    return state == 2;
}

}  // namespace marvo
