/*
 * Checks a test's text, screen or picture file against its golden file, or replaces that file when
 * recording is on. Each public matcher handles recording first and returns without comparing,
 * which lets a first run create a file that does not exist yet. Both picture matchers end in one
 * shared PNG comparison and hand it a callback that saves their own kind of result on a mismatch.
 * Failures come back as assertion results for the calling test to report.
 */
#include "tests/support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/screenshot.h"
#include "tests/support/read_text.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are on every platform. The flush comes before the stream is
// tested, so a failed open and a failed write of buffered text both give false.
bool write_text(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

::testing::AssertionResult missing(const fs::path& golden)
{
    return ::testing::AssertionFailure() << "no golden file " << golden
                                         << ": record it with MARVO_RECORD_GOLDENS=1 and look at it before committing";
}

// Compares a w x h RGB picture with a golden PNG. On a difference `keep_actual` writes what the
// test got to the path it is handed, and the failure names it as `what`.
template <class KeepActual>
::testing::AssertionResult matches_golden_png(int w, int h, const std::vector<std::uint8_t>& rgb,
                                              const fs::path& golden, const fs::path& actual_dir, const char* what,
                                              KeepActual keep_actual)
{
    // Asked before decoding, so that an absent file gets the hint on recording and not the
    // complaint about a bad PNG.
    if (!fs::exists(golden)) return missing(golden);
    int gw = 0, gh = 0;
    std::vector<std::uint8_t> want;
    if (!marvo::read_png_rgb(golden, gw, gh, want))
        return ::testing::AssertionFailure() << golden << " is not a PNG picture";
    // The sizes must be compared too: 320 x 200 and 200 x 320 both hold 192000 bytes of RGB, and a
    // plain picture would match in either shape.
    if (w == gw && h == gh && rgb == want) return ::testing::AssertionSuccess();
    fs::create_directories(actual_dir);
    // The name is the golden's own, so `actual_dir` must be another folder, or the golden would be
    // overwritten by the result that failed.
    const fs::path actual = actual_dir / golden.filename();
    keep_actual(actual);
    return ::testing::AssertionFailure() << what << " differs from " << golden << "; it is in " << actual;
}

}  // namespace

// Only the exact value 1 turns recording on; unset, empty, 0 or true leave the tests comparing.
bool recording_goldens()
{
    const char* v = std::getenv("MARVO_RECORD_GOLDENS");
    return v != nullptr && std::string(v) == "1";
}

std::string first_difference(const std::string& want, const std::string& got)
{
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int n = 1;; ++n) {
        // Both texts advance on every turn, even when one has ended, so the line number holds for
        // both.
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "the same";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(n) + ":\n  expected: " + (ha ? la : "(end)") +
                   "\n  got:      " + (hb ? lb : "(end)");
    }
}

::testing::AssertionResult matches_golden_text(const std::string& got, const fs::path& golden,
                                               const fs::path& actual_dir)
{
    if (recording_goldens()) {
        if (!write_text(golden, got)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "recorded " << golden;
    }
    if (!fs::exists(golden)) return missing(golden);
    const std::string want = read_text(golden);
    if (got == want) return ::testing::AssertionSuccess();
    fs::create_directories(actual_dir);
    write_text(actual_dir / golden.filename(), got);
    return ::testing::AssertionFailure() << golden.filename() << " differs, " << first_difference(want, got)
                                         << "\n  what the test got is in " << actual_dir / golden.filename();
}

::testing::AssertionResult matches_golden_screen(const marvo::Vga& screen, const fs::path& golden,
                                                 const fs::path& actual_dir)
{
    if (recording_goldens()) {
        if (!marvo::write_screen_png(screen, golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "recorded " << golden;
    }
    // The callback borrows `screen` by reference, which is fine because it runs before this call
    // returns.
    return matches_golden_png(marvo::kScreenWidth, marvo::kScreenHeight, marvo::screen_rgb(screen), golden, actual_dir,
                              "the screen", [&](const fs::path& actual) { marvo::write_screen_png(screen, actual); });
}

::testing::AssertionResult matches_golden_picture(const fs::path& got, const fs::path& golden,
                                                  const fs::path& actual_dir)
{
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    // Decoded before the recording branch, so a file that is not a readable PNG cannot become the
    // golden.
    if (!marvo::read_png_rgb(got, w, h, pixels)) return ::testing::AssertionFailure() << got << " is not a PNG picture";
    if (recording_goldens()) {
        std::error_code ec;
        // Copied byte for byte, with the error code turning a failed copy into a failed assertion
        // in place of an exception.
        fs::copy_file(got, golden, fs::copy_options::overwrite_existing, ec);
        if (ec) return ::testing::AssertionFailure() << "cannot write " << golden << ": " << ec.message();
        return ::testing::AssertionSuccess() << "recorded " << golden;
    }
    return matches_golden_png(w, h, pixels, golden, actual_dir, "the picture", [&](const fs::path& actual) {
        // An earlier failing run may have left a file of this name, and without the overwrite
        // option the copy would fail.
        fs::copy_file(got, actual, fs::copy_options::overwrite_existing);
    });
}

}  // namespace test_support
