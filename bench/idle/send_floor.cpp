// send_floor: what the pointer's cross at rest costs the game in sleeps and pictures alone.
// Like sleep_floor it wakes at every retrace (70 a second); then, as the game's window does,
// it changes a 39 x 39 square (the cross at three window pixels a screen pixel) in memory
// shared with the X server and sends that rectangle, without waiting for the server. No
// emulation, no game, no SDL: whatever this costs on a machine is the least the game can pay
// with the pointer at rest there, since its picture changes at every retrace. A measurement
// tool for bench-idle, not part of the game. Runs until SIGTERM.
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "retrace_sleep.h"

namespace {

constexpr std::uint16_t kWidth = 960, kHeight = 600;  // the game's window at three times
constexpr std::uint16_t kSquare = 39;

using bench_idle::now_ns;
using bench_idle::sleep_until;

}  // namespace

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("send_floor: no X display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);

    const std::size_t bytes = std::size_t{kWidth} * kHeight * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    auto* pixels = static_cast<std::uint32_t*>(id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0));
    if (pixels == reinterpret_cast<void*>(-1)) {
        std::fputs("send_floor: no shared memory\n", stderr);
        return 1;
    }
    std::memset(pixels, 0, bytes);
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<std::uint32_t>(id), 0));
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::fputs("send_floor: the server shares no memory\n", stderr);
        return 1;
    }

    constexpr std::int64_t kRetraceNs = 1'000'000'000 / 70;
    constexpr std::uint16_t x0 = (kWidth - kSquare) / 2, y0 = (kHeight - kSquare) / 2;
    const std::int64_t start = now_ns();
    for (std::uint32_t k = 1;; ++k) {
        sleep_until(start + k * kRetraceNs);
        const std::uint32_t colour = (k * 0x010203u) & 0xFFFFFFu;
        for (int y = y0; y < y0 + kSquare; ++y)
            for (int x = x0; x < x0 + kSquare; ++x) pixels[static_cast<std::size_t>(y) * kWidth + x] = colour;
        xcb_shm_put_image(c, window, gc, kWidth, kHeight, x0, y0, kSquare, kSquare, static_cast<std::int16_t>(x0),
                          static_cast<std::int16_t>(y0), screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        xcb_flush(c);  // the window asked for no events: the connection is never read
    }
}
