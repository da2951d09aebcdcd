// The state of the mouse, the pointer and the per-frame input that the game loop reads.
#pragma once

#include <cstdint>
#include <functional>

namespace marvo {

// The INT 33h register block and what the driver said last (the cross on the screen is the
// graphics' PointerState).
struct MouseState {
    std::uint16_t read_x = 0, read_y = 0, read_buttons = 0;  // the pointer update's last reading
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;            // the register block of the last call

    // Every reading of the driver watches the buttons, so that a press is noticed by the
    // first routine that reads it, whichever that is.
    std::uint16_t last_buttons = 0;
};

// One mouse sample: screen pixel and the buttons word (bit 0 left, 1 right, 2 middle).
struct InputSample {
    std::uint16_t x = 0, y = 0, buttons = 0;
};

// What has become of the press that is down now. A press performs its icon once when the
// input loop first sees it; kept down, it repeats at a steady rate. A press that some other
// waiting routine saw first (a picker row, a dialog button, "press to continue") has done
// its work there and is spent: it performs nothing.
enum class PressUse : std::uint8_t { fresh, performed, spent };

struct ClickState {
    PressUse use = PressUse::fresh;
    std::uint64_t repeat_at_us = 0;  // when a held press performs its icon again
};

// Keys the action bar does not handle in keyboard mode (Tab and every extended key other
// than the four arrows) go here: the game loop plugs its hot keys in (the handler holds what
// it works on). First byte 9 for Tab, 0 for an extended key with its scan code. Left empty,
// such keys are ignored.
using HotKeyHandler = std::function<void(std::uint8_t key, std::uint8_t scan)>;

// What a hot key asks the game loop to do on its next pass.
enum class Request : std::uint8_t { none, save, load, redisplay, inventory };

struct InputState {
    InputSample sample;                      // written by the waiting routines, read by sample_in
    std::uint16_t click_x = 0, click_y = 0;  // where the last action was clicked
    std::uint8_t current_action = 0;         // 0 none, 1..15 the framed icon
    std::uint16_t confirm = 0;               // not 0: perform the current action now
    Request request = Request::none;         // a hot key's, taken and cleared by the game loop
    std::uint8_t last_key = 0;               // the last key byte the input routines read
    std::uint8_t blink = 0;                  // the name editor's cursor clock (wraps, never reset)
    ClickState click;
    bool polling = false;  // input_poll is running: a press seen now is its own
    HotKeyHandler keyboard_hot_key;
};

}  // namespace marvo
