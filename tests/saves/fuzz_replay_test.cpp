// The saved-game fuzz target's entry over its committed corpus, so every test run goes through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/saves/save_fuzz_entry.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SaveFuzzCorpus, EveryInputRunsThroughTheReaders)
{
    test_support::TempDir dir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MARVO_SAVE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        marvo::fuzz::run_save_input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), dir.path);
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is missing";
}

}  // namespace
