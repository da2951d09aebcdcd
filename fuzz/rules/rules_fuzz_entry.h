// One fuzz input as a script with a few player actions: shared by the libFuzzer targets
// (fuzz_rules, fuzz_reports) and the corpus replay tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace marvo::fuzz {

// The first byte k says how many of the following bytes (k % 16) are actions; the rest is
// the script text. A fresh game on the headless machine plays the actions over the script:
// take, put down, use, examine, walking, the interpreter called directly and the names the
// reports read. The action's byte says which entry of an offer is chosen; nothing is drawn
// and nothing waits for a key.
void run_rules_input(const std::uint8_t* data, std::size_t size);

// The same game and actions, then the reports the player asks for (inventory, steps, the
// room) printed on the screen: the script's names and texts through the printers.
void run_reports_input(const std::uint8_t* data, std::size_t size);

}  // namespace marvo::fuzz
