// One rule for every committed expected file a test compares with (a screen picture, a
// transcript, a world state):
//   - MARVO_RECORD_GOLDENS=1 in the environment writes what the test got in the golden
//     file's place (look at the picture or read the diff before committing it);
//   - a missing golden file is a failure, so a deleted one cannot go unnoticed;
//   - a mismatch leaves what the test got under the same name in `actual_dir`.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/vga.h"

namespace test_support {

bool recording_goldens();

// The first line where two texts differ, for a failure message.
std::string first_difference(const std::string& want, const std::string& got);

::testing::AssertionResult matches_golden_text(const std::string& got, const std::filesystem::path& golden,
                                               const std::filesystem::path& actual_dir);

// The screen as the monitor shows it, compared with a 320 x 200 PNG.
::testing::AssertionResult matches_golden_screen(const marvo::Vga& screen, const std::filesystem::path& golden,
                                                 const std::filesystem::path& actual_dir);

// A picture file a program wrote (a screenshot), compared pixel for pixel with a PNG.
::testing::AssertionResult matches_golden_picture(const std::filesystem::path& got, const std::filesystem::path& golden,
                                                  const std::filesystem::path& actual_dir);

}  // namespace test_support
