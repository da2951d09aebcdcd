// A fresh game on a headless machine for the menu and intro tests. The machine keeps every
// screen the player could see while the game waited, and can type keys the moment the
// game first waits or when its clock passes a given time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tests/support/golden.h"

namespace screens_test {

class WatchingPc : public marvo::HeadlessPc {
public:
    std::vector<marvo::Vga> screens;
    // Typed when the game first has to wait for a key.
    std::deque<marvo::KeyStroke> at_first_wait;
    // Typed as soon as the clock reaches their time (microseconds), whatever the game does.
    std::deque<std::pair<std::uint64_t, marvo::KeyStroke>> timed;

    // When each delay began, on the machine's clock.
    std::vector<std::uint64_t> delays;

    void delay(unsigned ms) override
    {
        delays.push_back(clock_us());
        HeadlessPc::delay(ms);
        type_due();
    }

protected:
    void wait_events(std::uint64_t until_us) override
    {
        if (screens.empty() || screens.back().frame != vga.frame || screens.back().dac() != vga.dac())
            screens.push_back(vga);
        while (!at_first_wait.empty()) {
            type_key(at_first_wait.front());
            at_first_wait.pop_front();
        }
        HeadlessPc::wait_events(until_us);
        type_due();
        // A screen that waits on past every key the test gives ends the run instead of the test hanging.
        if (clock_us() > kGiveUpUs) throw marvo::ProgramExit{kEventsExhausted};
    }

private:
    static constexpr std::uint64_t kGiveUpUs = 300'000'000;

    void type_due()
    {
        while (!timed.empty() && timed.front().first <= clock_us()) {
            type_key(timed.front().second);
            timed.pop_front();
        }
    }
};

struct Machine {
    WatchingPc pc;
    marvo::Game g{pc};

    explicit Machine(std::uint8_t monitor = 1)
    {
        g.config.monitor = monitor;
        g.config.control = 1;
    }
    // The player's keys, the first one a moment after the screen is up (a key already
    // there when a screen opens is one pressed before it and is dropped).
    void events(const std::string& list) { pc.set_events(marvo::parse_event_list("wait 100\n" + list)); }
};

// Writes the screen into the build folder (for a look) and compares it with a golden
// picture in tests/screens/golden/ (the rules of tests/support/golden.h).
inline ::testing::AssertionResult matches_golden(const marvo::Vga& screen, const std::string& name)
{
    marvo::write_screen_png(screen, std::filesystem::path(MARVO_SHOTS_DIR) / (name + ".png"));
    return test_support::matches_golden_screen(screen, std::filesystem::path(MARVO_GOLDEN_DIR) / (name + ".png"),
                                               std::filesystem::path(MARVO_SHOTS_DIR) / "actual");
}

}  // namespace screens_test
