// marvolex-headless: the game program on the headless machine in the current folder.
//   --events FILE      the event list (keys, mouse, waits, shots)
//   --shots DIR        where `shot NAME` writes NAME.png (default: the current folder)
//   --state FILE       the world at the end of the run, also when the events ran out
//   --seed N           the clock the random generator is seeded from
//   --play             a game at once: the set-up of a game in room 1, no start-up, logo or menu
//   --script FILE      a script source (UTF-8) instead of the one the game carries
//   --transcript FILE  every text the player read, one line each
//   --clock            at the end, the virtual time the run took (ms) on standard error
// The exit status is the program's own, 99 when the events ran out, 1 for a script with
// errors, 2 for a bad command line or event list.
#pragma once

#include <string>
#include <vector>

namespace marvo {

constexpr int kUsageError = 2;
constexpr int kScriptError = 1;

int run_headless(const std::vector<std::string>& args);

}  // namespace marvo
