// The game's script as the world tests see it: loaded into a script store the way the
// game carries it, its rules listed, and a small player that performs the player's
// actions and the rules' actions on the world tables, so that a walkthrough can be
// followed without the game loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/script/script_store.h"
#include "game/script/world.h"

namespace marvo::world_test {

std::string read_file(const std::string& path);

// The game's script (game/data/marvolex.txt), unscrambled, ready for the scans.
ScriptStore load_game_script();

struct Condition {
    char letter = 0;
    std::uint16_t state = 0;
};

// One rule as it stands in the script: its trigger, room (0: any), object (1 for
// entry rules), conditions and the text of its action list (without the `;`).
struct Rule {
    char trigger = 0;
    std::uint16_t room = 0;
    std::uint16_t object = 1;
    std::vector<Condition> conditions;
    std::string actions;
};

// Every rule of the script in script order; comments are skipped.
std::vector<Rule> list_rules(const ScriptStore& s);

// An action of a rule with its operands (as the interpreter reads them).
struct Action {
    char letter = 0;
    std::vector<std::uint16_t> operands;
};
std::vector<Action> parse_actions(const std::string& actions);

// A game in progress, played by commands: the engine's readers and writers for the
// script and the tables, and the rules performed as the game performs them (first match
// in script order, the condition flag carried from rule to rule, no conditions tested
// for objects 91..98, one use spent on a matching use rule).
class Player {
public:
    Player();

    // Each returns an error message when the command cannot be given.
    std::optional<std::string> go(const std::string& direction);  // north, south, ... down
    std::optional<std::string> take(const std::string& name);      // UTF-8 object names
    std::optional<std::string> put_down(const std::string& name);
    std::optional<std::string> use(const std::string& name);
    std::optional<std::string> examine(const std::string& name);
    // "go north", "take lano", ...
    std::optional<std::string> command(const std::string& line);

    std::uint16_t room() const { return world_.current_room; }
    const World& world() const { return world_; }
    bool game_over() const { return game_over_; }
    bool game_won() const { return game_won_; }
    // Text records printed by the rules since the last command.
    const std::vector<std::uint16_t>& printed() const { return printed_; }

private:
    bool run_rules(std::uint16_t n, char trigger);
    void perform(const Rule& r);
    void enter(std::uint16_t room);
    std::optional<std::uint16_t> find(const std::string& name, bool (Player::*test)(unsigned) const) const;
    bool takeable_here(unsigned i) const;
    bool carried(unsigned i) const;
    bool usable(unsigned i) const;
    bool visible(unsigned i) const;

    ScriptStore store_;
    World world_;
    std::vector<Rule> rules_;
    bool game_over_ = false;
    bool game_won_ = false;
    int depth_ = 0;
    std::vector<std::uint16_t> printed_;
};

}  // namespace marvo::world_test
