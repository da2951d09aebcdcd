// Replays every file of a fuzz corpus through a libFuzzer target's entry, in an ordinary
// build: the target's own checks abort on a wrong result, so a corpus input that once found
// a fault keeps guarding against it in every test run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/support/read_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    int count = 0;
    for (const auto& e : fs::directory_iterator(argv[1])) {
        const std::vector<std::uint8_t> data = test_support::read_bytes(e.path());
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++count;
    }
    std::printf("%d inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
