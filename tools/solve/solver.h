// The solver: a breadth-first search over every state a player can bring a game into with
// the six directions and take, put down, use and examine of every object an action offers,
// played by the game's own actions and rules, for which the solver chooses the objects and
// shows nothing. It tells whether the game can be won, the shortest way, the deadly ends and
// the dead ends: states not ended from which the end can no longer be reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marvo::solve {

struct Options {
    std::size_t max_states = 2'000'000;
    // Worker threads that play the moves; the result does not depend on their number.
    unsigned threads = 1;
    // Count states that differ only in what no rule reads (inert objects, decorative states,
    // the number of uses left where it never decides) as one.
    bool merge_inert = true;
    // Let the scans of the script use an index of its markers and remember their record
    // searches (the answers are the same; off only to compare).
    bool index = true;
    // Called now and then on long searches with the states seen and still to expand.
    std::function<void(std::size_t seen, std::size_t queued)> progress;
};

// A reachable situation and the shortest command sequence that leads there.
struct Finding {
    std::vector<std::string> commands;  // UTF-8, as "sever", "vezmi klíč"
    std::uint16_t room = 0;             // where the player stands
    std::vector<std::string> causes;    // what the last command changed, for dead ends
};

struct Result {
    bool won = false;                  // the end (S) is reachable
    std::vector<std::string> winning;  // the shortest winning sequence
    std::vector<Finding> deadly;       // deadly ends (K), one a room and command that ends there
    std::size_t deadly_states = 0;
    // Dead ends: the first state of each way into one (its parent could still win).
    std::vector<Finding> dead;
    std::size_t dead_states = 0;      // every state that is a dead end
    std::size_t states = 0;           // distinct states seen
    std::size_t expanded = 0;         // states whose every move was tried
    std::size_t moves = 0;            // moves played
    std::size_t blocked_moves = 0;    // moves that chose an object without a name: no command says them
    bool complete = false;            // every reachable state was expanded
    std::size_t merged = 0;           // moves to a state equal to one seen but for what no rule reads
    std::vector<std::string> merges;  // each kind of merging made, with its reason
};

// Searches the game of `script` (the UTF-8 source). Throws std::runtime_error when the
// script is too long to load.
Result solve(std::string_view script, const Options& options = {});

// The report as the tool prints it.
std::string format_result(const Result& r);

}  // namespace marvo::solve
