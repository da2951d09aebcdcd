// The screens shown in docs/ are the golden pictures the tests compare with, so the docs
// cannot drift from what the game draws. A picture of the game's window is its golden screen
// enlarged to the window's size as the window scales it: whole window columns to a screen
// column, each window row the screen row under its middle. MARVO_RECORD_GOLDENS=1 writes each
// golden over its picture in docs/, enlarged to the size that picture has (after the goldens
// themselves were recorded and looked at).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/scaling.h"
#include "platform/screenshot.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;

struct DocPicture {
    const char* doc;     // under docs/
    const char* golden;  // under tests/
};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
};

// `p` enlarged to `w` x `h` by the window's own scaling; nothing when `w` is not a whole
// number of times as wide (where the window would blend columns) or the size is smaller.
std::optional<Picture> enlarged(const Picture& p, int w, int h)
{
    if (p.w <= 0 || p.h <= 0 || w < p.w || h < p.h || w % p.w != 0) return std::nullopt;
    const std::vector<marvo::desktop::ColumnSample> columns = marvo::desktop::column_samples(w, p.w);
    Picture out{w, h, {}};
    out.rgb.reserve(static_cast<std::size_t>(3 * w * h));
    for (int y = 0; y < h; ++y) {
        const auto row =
            static_cast<std::size_t>(marvo::desktop::source_row(y, h, p.h)) * static_cast<std::size_t>(p.w);
        for (const marvo::desktop::ColumnSample& c : columns) {
            const auto from = p.rgb.begin() + static_cast<std::ptrdiff_t>(3 * (row + static_cast<std::size_t>(c.src)));
            out.rgb.insert(out.rgb.end(), from, from + 3);
        }
    }
    return out;
}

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
    {"default-window.png", "program_sessions/golden/first-room-pointer.png"},
    {"pointer-over-message-window.png", "program_sessions/golden/first-room-pointer.png"},
    {"action-bar-picker.png", "boxes/golden/action-bar-picker.png"},
};

void PrintTo(const DocPicture& p, std::ostream* os) { *os << p.doc; }

class DocsPicture : public ::testing::TestWithParam<DocPicture> {};

TEST_P(DocsPicture, IsTheGoldenPicture)
{
    const fs::path source = MARVO_SOURCE_DIR;
    const fs::path doc = source / "docs" / GetParam().doc, golden = source / "tests" / GetParam().golden;
    Picture want, got;
    ASSERT_TRUE(marvo::read_png_rgb(golden, want.w, want.h, want.rgb)) << golden;
    if (test_support::recording_goldens()) {
        int w = want.w, h = want.h;
        if (fs::exists(doc)) {
            ASSERT_TRUE(marvo::read_png_size(doc, w, h)) << doc;
        }
        if (w == want.w && h == want.h) {
            fs::copy_file(golden, doc, fs::copy_options::overwrite_existing);
        } else {
            const auto big = enlarged(want, w, h);
            ASSERT_TRUE(big) << doc << " is " << w << " x " << h << ", no whole enlargement of " << golden;
            ASSERT_TRUE(marvo::write_png_rgb(doc, big->w, big->h, big->rgb)) << doc;
        }
    }
    ASSERT_TRUE(marvo::read_png_rgb(doc, got.w, got.h, got.rgb))
        << doc << " is missing: MARVO_RECORD_GOLDENS=1 copies it";
    const auto big = enlarged(want, got.w, got.h);
    EXPECT_TRUE(big && big->rgb == got.rgb) << doc << " is not " << golden << " (enlarged to " << got.w << " x "
                                            << got.h << "): MARVO_RECORD_GOLDENS=1 writes the golden picture over it";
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
