// The animation fuzz target's entry over its committed corpus, so every test run goes through it.
#include <gtest/gtest.h>

#include <cstdint>

#include "fuzz/animation/animation_fuzz_entry.h"
#include "tests/support/corpus.h"

namespace {

TEST(AnimationFuzzCorpus, EveryInputPlaysWithoutLeavingItsBuffers)
{
    EXPECT_GT(test_support::replay_corpus(
                  MARVO_ANIMATION_CORPUS,
                  [](const std::uint8_t* data, std::size_t size) { marvo::fuzz::run_animation_input(data, size); }),
              0)
        << "the corpus is missing";
}

}  // namespace
