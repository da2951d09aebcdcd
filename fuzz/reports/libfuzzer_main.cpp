// libFuzzer target: arbitrary bytes as a script and a few player actions, then the reports.
#include <cstddef>
#include <cstdint>

#include "fuzz/rules/rules_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marvo::fuzz::run_reports_input(data, size);
    return 0;
}
