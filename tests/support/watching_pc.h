// A headless machine that keeps every screen the player could see while the game waited for
// input: each time the machine has to wait, the screen is kept if it differs from the one
// kept before.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/headless_pc.h"
#include "platform/vga.h"

namespace test_support {

class WatchingPc : public marvo::HeadlessPc {
public:
    std::vector<marvo::Vga> screens;
    bool watch = true;  // off where the mouse keeps the pointer's colour changing for long

protected:
    void wait_events(std::uint64_t until_us) override
    {
        if (watch && (screens.empty() || screens.back().frame != vga.frame)) screens.push_back(vga);
        HeadlessPc::wait_events(until_us);
    }
};

}  // namespace test_support
