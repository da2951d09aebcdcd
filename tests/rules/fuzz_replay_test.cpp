// The rule and report fuzz targets' entries over their committed corpora, so every test run
// goes through them.
#include <gtest/gtest.h>

#include <cstdint>

#include "fuzz/rules/rules_fuzz_entry.h"
#include "tests/support/corpus.h"

namespace {

TEST(RulesFuzzCorpus, EveryInputPlaysThrough)
{
    struct Target {
        const char* corpus;
        void (*entry)(const std::uint8_t*, std::size_t);
    };
    for (const Target& t : {Target{MARVO_RULES_CORPUS, marvo::fuzz::run_rules_input},
                            Target{MARVO_REPORTS_CORPUS, marvo::fuzz::run_reports_input}}) {
        SCOPED_TRACE(t.corpus);
        EXPECT_GT(test_support::replay_corpus(t.corpus, t.entry), 0) << "the corpus is missing";
    }
}

}  // namespace
