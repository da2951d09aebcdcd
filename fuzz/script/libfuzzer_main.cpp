// libFuzzer target: arbitrary bytes as a script.
#include <cstddef>
#include <cstdint>

#include "fuzz/script/script_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marvo::fuzz::run_script_input(data, size);
    return 0;
}
