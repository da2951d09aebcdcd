// The game's script as the world tests see it: loaded into a script store the way the
// game carries it (its rules are read with tools/script/rule_reader.h), and a small player that gives the player's
// commands to a game on the headless machine, whose own rule interpreter and actions answer them, so that a walkthrough
// can be followed without the game loop, without a key typed and without a pixel drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/rules/text_display.h"
#include "game/script/script_store.h"
#include "game/script/world.h"
#include "platform/headless/headless_pc.h"

namespace marvo::world_test {

std::string read_file(const std::string& path);

// The game's script (game/data/marvolex.txt), unscrambled, ready for the scans.
ScriptStore load_game_script();

// A game in progress, played by commands: objects are named instead of picked, and the
// game's `go` and `run_rules` do the rest (one use spent on a matching use rule). A rule
// that waits for the player to read (R) goes on at once.
class Player {
public:
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Each returns an error message when the command cannot be given.
    std::optional<std::string> go(const std::string& direction);  // north, south, ... down
    std::optional<std::string> take(const std::string& name);     // UTF-8 object names
    std::optional<std::string> put_down(const std::string& name);
    std::optional<std::string> use(const std::string& name);
    std::optional<std::string> examine(const std::string& name);
    // "go north", "take lano", ...
    std::optional<std::string> command(const std::string& line);

    std::uint16_t room() const { return game_.world.current_room; }
    const World& world() const { return game_.world; }
    bool game_over() const { return game_.flags.game_over; }
    bool game_won() const { return game_.flags.end_of_game; }
    // The message window's next line (1: the window is empty).
    unsigned window_line() const { return game_.text.line_counter; }

private:
    bool run_rules(std::uint16_t n, char trigger);
    std::optional<std::uint16_t> find(const std::string& name, bool (Player::*test)(unsigned) const) const;
    bool takeable_here(unsigned i) const;
    bool carried(unsigned i) const;
    bool usable(unsigned i) const;
    bool visible(unsigned i) const;

    HeadlessPc pc_;
    Game game_{pc_};
    TextDisplay display_{game_};  // the window's lines are the player's, counted and not drawn
};

}  // namespace marvo::world_test
