// sleep_floor: what the pointer's cross at rest costs the game in sleeps alone. Like the
// game's pointer loop it wakes at every retrace (70 a second) and sleeps to the next one (the
// loop's 2 ms pause after drawing the cross is slept in the same sleep); it draws nothing and
// talks to no display. A measurement tool for bench-idle, not part of the game: whatever a
// program pays for a wakeup a retrace on this machine is the least the game can pay with the
// pointer at rest. With the argument 2 it sleeps the pause apart, twice a retrace, as the
// game did before. Runs until SIGTERM.
#include <cstdint>
#include <string_view>

#include "retrace_sleep.h"

using bench_idle::now_ns;
using bench_idle::sleep_until;

int main(int argc, char** argv)
{
    const bool pause_apart = argc > 1 && std::string_view(argv[1]) == "2";
    constexpr std::int64_t kRetraceNs = 1'000'000'000 / 70;
    const std::int64_t start = now_ns();
    for (std::int64_t k = 1;; ++k) {
        sleep_until(start + k * kRetraceNs);
        if (pause_apart) sleep_until(now_ns() + 2'000'000);
    }
}
