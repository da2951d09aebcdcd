#include "platform/web/web_pc.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/kamenicky.h"
#include "platform/web/page_keys.h"
#include "platform/web/screen_rect.h"

// The page's side (web_machine.js): an event queue, a wait that any event ends, the canvas,
// the speaker and the console.
extern "C" {
int marvo_web_take_event(int* ints, char* code, int code_size, char* key, int key_size);
void marvo_web_wait(double ms);
void marvo_web_present(const std::uint8_t* rgba, int x, int y, int w, int h);
void marvo_web_sound(int hz);
void marvo_web_console(const char* utf8);
}

namespace marvo {

namespace {

// What the page sends, in the first of the four numbers.
enum EventKind { kKeyDown = 1, kKeyUp = 2, kPointer = 3, kButtons = 4, kFocusLost = 5 };
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

}  // namespace

WebPc::WebPc() : start_ms_(emscripten_get_now()) {}

// ---- Time ----

std::uint64_t WebPc::now_us() const
{
    const double ms = emscripten_get_now() - start_ms_;
    return ms <= 0 ? 0 : static_cast<std::uint64_t>(ms * 1000.0);
}

std::uint64_t WebPc::clock_us()
{
    keeping_time();
    return now_us();
}

std::uint32_t WebPc::clock_seed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void WebPc::delay(unsigned ms)
{
    pump_events();
    sleep_until(now_us() + ms * 1000ull);
}

// ---- Sound and console ----

void WebPc::sound(unsigned hz) { marvo_web_sound(static_cast<int>(std::min(hz, 20000u))); }
void WebPc::nosound() { marvo_web_sound(0); }

void WebPc::console_write(std::string_view text) { marvo_web_console(kamenicky::to_utf8(text).c_str()); }

// ---- Events ----

void WebPc::pump_events()
{
    std::array<int, 4> e{};
    std::array<char, 32> code{};
    std::array<char, 16> key{};
    while (marvo_web_take_event(e.data(), code.data(), static_cast<int>(code.size()), key.data(),
                                static_cast<int>(key.size())))
        take_event(e, code.data(), key.data());
}

void WebPc::take_event(const std::array<int, 4>& e, std::string_view code, std::string_view key)
{
    switch (e[0]) {
    case kKeyDown: {
        const web::KeyMods mods{(e[1] & kShift) != 0, (e[1] & kCtrl) != 0, (e[1] & kAlt) != 0};
        if (auto k = web::keystroke_for(code, key, mods)) keyboard_.push(*k);
        if (std::uint8_t s = web::pc_scan_code(code)) keyboard_.set_port_60(s);
        break;
    }
    case kKeyUp:
        if (std::uint8_t s = web::pc_scan_code(code)) keyboard_.set_port_60(static_cast<std::uint8_t>(s | 0x80));
        break;
    case kPointer:
        mouse_.host_move_to_pixel(std::clamp(e[1], 0, kScreenWidth - 1), std::clamp(e[2], 0, kScreenHeight - 1));
        break;
    case kButtons: mouse_.host_buttons(static_cast<std::uint16_t>(e[1] & 7)); break;
    case kFocusLost:
        // Keys held while the page loses the keyboard are let go, as far as port 60h can tell.
        keyboard_.set_port_60(static_cast<std::uint8_t>(keyboard_.port_60() | 0x80));
        mouse_.host_buttons(0);
        break;
    default: break;
    }
}

void WebPc::wait_events(std::uint64_t until_us)
{
    // The browser paints only while the program waits, so the screen is shown just before a wait.
    std::uint64_t wake = until_us;
    if (!present_if_due()) wake = std::min(wake, next_retrace_us(now_us()));
    const std::uint64_t now = now_us();
    if (wake != kUntilHostEvent && wake <= now) return;
    marvo_web_wait(wake == kUntilHostEvent ? -1.0 : static_cast<double>(wake - now) / 1000.0);
}

void WebPc::wait_host_events() { wait_events(kUntilHostEvent); }

// ---- The screen ----

bool WebPc::stale() const { return !shown_any_ || shown_frame_ != vga.frame.bytes() || shown_dac_ != vga.dac(); }

bool WebPc::present_if_due()
{
    if (!stale()) return true;
    const std::uint64_t period = next_retrace_us(now_us());
    if (period == presented_period_) return false;
    presented_period_ = period;
    present();
    return true;
}

void WebPc::present_now()
{
    if (stale()) present();
}

void WebPc::present()
{
    // With the colours as they were, only the rectangle round the changed pixels goes to the
    // canvas: a resting pointer's cross is 13 x 13 of them, seventy times a second.
    web::ScreenRect r{0, 0, kScreenWidth, kScreenHeight};
    if (shown_any_ && shown_dac_ == vga.dac()) r = web::changed_rect(shown_frame_, vga.frame.bytes());
    const auto& dac = vga.dac();
    std::size_t o = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Rgb6 c = dac[vga.pixel(x, y)];
            rgba_[o++] = six_to_eight(c.r);
            rgba_[o++] = six_to_eight(c.g);
            rgba_[o++] = six_to_eight(c.b);
            rgba_[o++] = 255;
        }
    }
    if (r.w > 0 && r.h > 0) marvo_web_present(rgba_.data(), r.x, r.y, r.w, r.h);
    shown_frame_ = vga.frame.bytes();
    shown_dac_ = vga.dac();
    shown_any_ = true;
}

}  // namespace marvo
