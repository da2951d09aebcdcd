// The rule fuzz target's entry over its committed corpus, so every test run goes through it.
#include <gtest/gtest.h>

#include <cstdint>

#include "fuzz/rules/rules_fuzz_entry.h"
#include "tests/support/corpus.h"

namespace {

TEST(RulesFuzzCorpus, EveryInputPlaysThrough)
{
    EXPECT_GT(test_support::replay_corpus(
                  MARVO_RULES_CORPUS,
                  [](const std::uint8_t* data, std::size_t size) { marvo::fuzz::run_rules_input(data, size); }),
              0)
        << "the corpus is missing";
}

}  // namespace
