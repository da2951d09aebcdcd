// The desktop's window shows only the rows of the frame marked as written since its last
// picture. A way of writing that does not mark its rows would leave a stale band on the
// player's screen that no headless test sees, so here the whole program plays the program
// sessions (start-up, logo, menu, the walkthrough by keys and by mouse, saving, loading,
// closing) on a machine that checks, wherever the desktop's window may show the frame (a
// wait, a delay, a poll of the keys, the mouse or the retrace bit), that every row not
// marked since the last such point still holds what it held then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "game/shell/program.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "tests/program_sessions/session_support.h"
#include "tests/support/read_text.h"

namespace {

namespace fs = std::filesystem;
using marvo::Frame;
using marvo::kScreenHeight;

class MarkCheckingPc : public marvo::HeadlessPc {
public:
    int waits = 0;
    int checks = 0;
    std::string unmarked;  // the first row written without its mark, and when

    void delay(unsigned ms) override
    {
        check("delay");
        HeadlessPc::delay(ms);
    }

protected:
    void wait_events(std::uint64_t until_us) override
    {
        ++waits;
        check("wait");
        HeadlessPc::wait_events(until_us);
    }
    // Every poll of the keys, the mouse and the retrace bit comes here: the desktop shows a
    // due picture then.
    void pump_events() override
    {
        check("poll");
        HeadlessPc::pump_events();
    }

private:
    void check(const char* where)
    {
        ++checks;
        const Frame& now = vga.frame;
        if (!unmarked.empty()) return;
        if (now.bytes() != seen_.bytes()) {
            for (int y = 0; y < kScreenHeight && unmarked.empty(); ++y)
                if (!now.row_marked_since(y, seen_writes_) &&
                    !std::equal(now.row(y).begin(), now.row(y).end(), seen_.bytes().begin() + y * marvo::kScreenWidth))
                    unmarked = "row " + std::to_string(y) + " at the " + where + " of check " + std::to_string(checks) +
                               ", " + std::to_string(clock_us() / 1000) + " ms";
            seen_ = now;
        }
        seen_writes_ = now.writes();
    }

    Frame seen_;
    std::uint64_t seen_writes_ = 0;
};

TEST(FrameMarks, EveryRowTheProgramWritesIsMarked)
{
    // save_half_way leaves the saved game that load_and_finish loads.
    const char* const sessions[] = {"program_keyboard", "program_mouse", "save_half_way", "load_and_finish",
                                    "close_in_a_game"};
    test_support::TempDir dir;
    session_test::put_game_files(dir, 1);
    fs::copy_file(fs::path(MARVO_DIST) / "MARVODAT.FIL", dir.path / "MARVODAT.FIL",
                  fs::copy_options::overwrite_existing);
    for (const char* name : sessions) {
        SCOPED_TRACE(name);
        const std::string events =
            test_support::read_text(fs::path(MARVO_SESSIONS_DIR) / (std::string(name) + ".events"));
        ASSERT_FALSE(events.empty());
        const bool mouse = events.find("#: control mouse") != std::string::npos;
        dir.write("SETUP.CFG", std::string{1, static_cast<char>(mouse ? 2 : 1)});
        MarkCheckingPc pc;
        pc.dir = dir.path;
        pc.set_events(marvo::parse_event_list(events));
        marvo::Game game(pc);
        try {
            marvo::run_program(game);
        } catch (const marvo::ProgramExit&) {
            // the program's own end, or the events ran out
        }
        EXPECT_GT(pc.waits, 1000) << "the session did not play";
        EXPECT_EQ(pc.unmarked, "");
    }
}

}  // namespace
