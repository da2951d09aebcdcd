// The animation fuzz target's entry over its committed corpus, so every test run goes through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/animation/animation_fuzz_entry.h"

namespace {

TEST(AnimationFuzzCorpus, EveryInputPlaysWithoutLeavingItsBuffers)
{
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MARVO_ANIMATION_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        marvo::fuzz::run_animation_input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is missing";
}

}  // namespace
