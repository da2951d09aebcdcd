// One fuzz input as an event list: shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace marvo::fuzz {

// Parses the bytes as the headless runner's event list. A list that parses is played on a
// headless machine that reads every key (shots go to `shots`) until its events run out; one
// that does not parse must say so on a line of its own, with a short message. Anything else
// stops the fuzzer.
void run_event_list_input(const std::uint8_t* data, std::size_t size, const std::filesystem::path& shots);

}  // namespace marvo::fuzz
