// libFuzzer target: arbitrary bytes as the headless runner's event list.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/events/event_list_fuzz_entry.h"
#include "fuzz/scratch_folder.h"

using marvo::fuzz::scratch_folder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& dir = scratch_folder().path();
    if (dir.empty()) return 0;
    marvo::fuzz::run_event_list_input(data, size, dir);
    return 0;
}
