// A prepared folder with the game's files, and marvolex-headless run in it on an event list.
#pragma once

#include <string>
#include <vector>

#include "game/graphics/bgi_driver.h"
#include "game/shell/shutdown.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace session_test {

inline std::string driver_bytes()
{
    auto d = marvo::make_vga256_driver();
    return std::string(d.begin(), d.end());
}

// SETUP.CFG (monitor, keyboard), our VGA256.BGI, and a MARVODAT.FIL that the start-up finds.
inline void put_game_files(const test_support::TempDir& dir, int monitor = 1)
{
    dir.write("SETUP.CFG", std::string{static_cast<char>(monitor), 1});
    dir.write("VGA256.BGI", driver_bytes());
    dir.write("MARVODAT.FIL", std::string(16, '\0'));
}

// Runs the whole program on `events`; shots are written into the folder.
inline test_support::ProcessResult run_session(const test_support::TempDir& dir, const std::string& events)
{
    dir.write("run.events", events);
    return test_support::run_with_input(std::string(MARVO_HEADLESS) + " --events run.events --shots . --seed 7", "",
                                         dir.path.string());
}

inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return out;
}

// The closing screen: an empty line, the thanks, the notice block and one of the slogans.
inline bool is_closing_screen(const std::string& out, std::string& why)
{
    const auto lines = lines_of(out);
    if (lines.size() != 12) {
        why = "12 lines expected:\n" + out;
        return false;
    }
    std::vector<std::string> head = {"", "Dekujeme za hrani hry MARVO LEXA - verze 2.1"};
    for (auto l : marvo::kNoticeBlock) head.emplace_back(l);
    for (std::size_t i = 0; i < head.size(); ++i)
        if (lines[i] != head[i]) {
            why = "line " + std::to_string(i + 1) + " is \"" + lines[i] + "\"";
            return false;
        }
    for (auto s : marvo::kSlogans)
        if (lines[11] == s) return true;
    why = "not a slogan: " + lines[11];
    return false;
}

}  // namespace session_test
