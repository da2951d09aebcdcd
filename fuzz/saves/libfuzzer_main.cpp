// libFuzzer target: arbitrary bytes as a saved game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "fuzz/saves/save_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One scratch folder per fuzzing process, made on the first input.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("marvo-fuzz-saves-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    marvo::fuzz::run_save_input(data, size, dir);
    return 0;
}
