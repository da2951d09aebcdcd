// The saved-game fuzz target's entry over its committed corpus, so every test run goes through it.
#include <gtest/gtest.h>

#include <cstdint>

#include "fuzz/saves/save_fuzz_entry.h"
#include "tests/support/corpus.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SaveFuzzCorpus, EveryInputRunsThroughTheReaders)
{
    test_support::TempDir dir;
    EXPECT_GT(test_support::replay_corpus(MARVO_SAVE_CORPUS,
                                          [&](const std::uint8_t* data, std::size_t size) {
                                              marvo::fuzz::run_save_input(data, size, dir.path);
                                          }),
              0)
        << "the corpus is missing";
}

}  // namespace
