// Replays every file of a fuzz corpus through the picture file reader.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz/pictures/picture_fuzz_entry.h"
#include "tests/support/read_text.h"

// Feeds the entries of one corpus directory to the fuzz entry point in a single run and counts
// them. The exit status is 2 for wrong usage, 1 when the directory held nothing, 0 otherwise.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fputs("usage: picture_fuzz_replay CORPUS_DIR\n", stderr);
        return 2;
    }
    // The process id keeps two runs at once out of each other's scratch directory.
    const fs::path scratch = fs::temp_directory_path() / ("marvo-picture-replay-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    int count = 0;
    for (const auto& e : fs::directory_iterator(argv[1])) {
        const std::vector<std::uint8_t> data = test_support::read_bytes(e.path());
        marvo::fuzz::run_picture_input(data.data(), data.size(), scratch);
        ++count;
    }
    fs::remove_all(scratch);
    std::printf("%d inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
