// The floors' clock: the monotonic time in nanoseconds, and a sleep to a moment of it. What
// bench-idle's floor programs share; a measurement tool's, not the game's.
#pragma once

#include <time.h>

#include <cstdint>

namespace bench_idle {

inline std::int64_t now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Sleeps until the clock reads ns; a signal that interrupts the sleep resumes it.
inline void sleep_until(std::int64_t ns)
{
    const timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {}
}

}  // namespace bench_idle
