// A game of the fixture world (tests/sessions/fixtures/yard.txt) in a fresh folder with a
// small picture file, played in keyboard (or mouse) mode with an event list until the events
// run out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/script/world.h"
#include "game/shell/play.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "tests/support/night_pictures.h"
#include "tests/support/read_text.h"
#include "tests/support/temp_dir.h"
#include "tools/script/script_source.h"

namespace shell_test {

template <class Machine = marvo::HeadlessPc>
struct PlayedGame {
    test_support::TempDir dir;
    Machine pc;
    marvo::Game g{pc};
    bool ended = false;  // play returned: the game ended by itself

    // `files`: further files of the folder, by name and bytes; `mouse`: played with the mouse.
    explicit PlayedGame(const std::string& events, const std::vector<std::pair<std::string, std::string>>& files = {},
                        bool mouse = false)
    {
        for (const auto& [name, bytes] : files) dir.write(name, bytes);
        const auto pictures = test_support::night_picture_file(8);
        dir.write("MARVODAT.FIL", std::string(pictures.begin(), pictures.end()));
        pc.dir = dir.path;
        pc.set_mouse_installed(mouse);
        g.config = marvo::SetupConfig{1, static_cast<std::uint8_t>(mouse ? 2 : 1)};
        g.pointer.present = mouse;
        const auto source = marvo::convert_script_source(
            test_support::read_text(std::filesystem::path(MARVO_SESSIONS_DIR) / "fixtures/yard.txt"));
        g.script = marvo::make_script_store(source.text);
        marvo::clear_world_tables(g.world);
        // Keys typed before the game first waits are flushed by its set-up: the list starts
        // once it waits.
        pc.set_events(marvo::parse_event_list("wait 100\n" + events));
        try {
            marvo::play(g);
            ended = true;
        } catch (const marvo::ProgramExit& e) {
            EXPECT_EQ(e.code, marvo::HeadlessPc::kEventsExhausted);
        }
    }
};

}  // namespace shell_test
