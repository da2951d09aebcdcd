// The screens shown in docs/ are the golden pictures the tests compare with, so the docs
// cannot drift from what the game draws. MARVO_RECORD_GOLDENS=1 copies each golden over its
// picture in docs/ (after the goldens themselves were recorded and looked at).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/screenshot.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;

struct DocPicture {
    const char* doc;     // under docs/
    const char* golden;  // under tests/
};

constexpr DocPicture kDocPictures[] = {
    {"end-game-dialog.png", "dialogs/golden/end-game-dialog.png"},
    {"quit-dialog.png", "dialogs/golden/quit-dialog.png"},
    {"load-panel.png", "dialogs/golden/load-panel.png"},
    {"save-panel.png", "dialogs/golden/save-panel.png"},
    {"intro-story.png", "screens/golden/intro-story.png"},
    {"intro-credits.png", "screens/golden/intro-credits.png"},
    {"menu-colour.png", "screens/golden/menu-colour.png"},
    {"menu-mono.png", "screens/golden/menu-mono.png"},
    {"message-window.png", "text/golden/message-window.png"},
    {"logo.png", "animation/golden/logo-last-frame.png"},
    {"game.png", "program_sessions/golden/first-room.png"},
};

void PrintTo(const DocPicture& p, std::ostream* os) { *os << p.doc; }

class DocsPicture : public ::testing::TestWithParam<DocPicture> {};

TEST_P(DocsPicture, IsTheGoldenPicture)
{
    const fs::path source = MARVO_SOURCE_DIR;
    const fs::path doc = source / "docs" / GetParam().doc, golden = source / "tests" / GetParam().golden;
    if (test_support::recording_goldens()) fs::copy_file(golden, doc, fs::copy_options::overwrite_existing);
    int gw = 0, gh = 0, dw = 0, dh = 0;
    std::vector<std::uint8_t> want, got;
    ASSERT_TRUE(marvo::read_png_rgb(golden, gw, gh, want)) << golden;
    ASSERT_TRUE(marvo::read_png_rgb(doc, dw, dh, got)) << doc << " is missing: MARVO_RECORD_GOLDENS=1 copies it";
    EXPECT_TRUE(dw == gw && dh == gh && got == want)
        << doc << " is not " << golden << ": MARVO_RECORD_GOLDENS=1 copies the golden picture over it";
}

INSTANTIATE_TEST_SUITE_P(, DocsPicture, ::testing::ValuesIn(kDocPictures),
                         [](const ::testing::TestParamInfo<DocPicture>& p) {
                             std::string n = p.param.doc;
                             n = n.substr(0, n.find('.'));
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
