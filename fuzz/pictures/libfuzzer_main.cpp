// libFuzzer target: arbitrary bytes as the room picture file.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/pictures/picture_fuzz_entry.h"
#include "fuzz/scratch_folder.h"

using marvo::fuzz::scratch_folder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& dir = scratch_folder().path();
    if (dir.empty()) return 0;
    marvo::fuzz::run_picture_input(data, size, dir);
    return 0;
}
