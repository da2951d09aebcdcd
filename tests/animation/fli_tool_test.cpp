// marvolex-tool fli on real animations made by other programs: both decodings against
// ffmpeg's, frame by frame; the broken ones end with a clear message; what info warns of;
// and the writer's round trip through PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/screenshot.h"
#include "tests/animation/fli_bytes.h"
#include "tests/support/process.h"
#include "tests/support/read_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::run_with_input;
using test_support::TempDir;

const fs::path kSamples = MARVO_FLI_SAMPLES;

// The quotes keep a path with spaces one argument of the command line.
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

test_support::ProcessResult tool(const std::string& args)
{
    return run_with_input(std::string(MARVO_TOOL) + " fli " + args, "");
}

// Indices and colours are kept apart, so a wrong palette under right pixels is reported as such.
struct Frame {
    std::vector<std::uint8_t> pixels;
    std::vector<std::array<std::uint8_t, 3>> rgb;  // 256 colours
};

// ffmpeg's decode: per frame 64,000 indices, then 256 colours as B, G, R, A.
std::vector<Frame> ffmpeg_frames(const fs::path& fli, const fs::path& dir)
{
    const fs::path raw = dir / "ffmpeg.raw";
    // With -vsync 0 ffmpeg passes the frames through without repeating or dropping one, so the
    // number of frames can be compared too.
    auto r = run_with_input(
        "ffmpeg -nostdin -v error -i " + q(fli) + " -vsync 0 -f rawvideo -pix_fmt pal8 -y " + q(raw), "");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::uint8_t> bytes = test_support::read_bytes(raw);
    std::vector<Frame> out;
    // 65024 is 64000 indices and 256 colours of 4 bytes. A shorter rest at the end is not taken as
    // a frame.
    for (std::size_t at = 0; at + 65024 <= bytes.size(); at += 65024) {
        Frame f;
        f.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 64000));
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t* c = bytes.data() + at + 64000 + 4 * i;
            // Turned round to R, G, B to match the PNG palettes; the alpha byte is dropped.
            f.rgb.push_back({c[2], c[1], c[0]});
        }
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<Frame> tool_frames(const fs::path& fli, const fs::path& dir, bool standard)
{
    // The same folder serves one file after another. PNGs left by a longer animation would
    // otherwise be counted as frames of this one.
    fs::remove_all(dir);
    auto r = tool("decode " + q(fli) + " -o " + q(dir) + (standard ? " --standard" : ""));
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Frame> out;
    // The files are numbered from 001.png without gaps, so the first missing number ends the list.
    for (int n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", n);
        if (!fs::exists(dir / name)) break;
        marvo::IndexedImage img;
        std::string error;
        EXPECT_TRUE(marvo::read_png_indexed(dir / name, img, &error)) << error;
        // A PNG may hold fewer than 256 colours; the rest become black, so that palettes of equal
        // length are compared.
        img.palette.resize(256);
        out.push_back(Frame{img.pixels, img.palette});
    }
    return out;
}

// The frames before the first one `info` warns of (all of them when it warns of none).
std::size_t frames_without_warnings(const fs::path& fli, std::size_t all)
{
    auto r = tool("info " + q(fli));
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch m;
    // The number is that of the first warning in the output: "warning: frame 5" gives 4, the
    // frames before it.
    if (std::regex_search(r.out, m, std::regex("warning: frame ([0-9]+)"))) return std::stoul(m[1]) - 1;
    // A warning that names no frame would not match above, and the count would wrongly cover all
    // frames; here it fails the test instead.
    EXPECT_EQ(r.out.find("warning:"), std::string::npos) << r.out;
    return all;
}

// Only the first `n` frames are compared, and either list may be longer, as ffmpeg's is by the
// ring frame.
void expect_same_frames(const std::vector<Frame>& got, const std::vector<Frame>& ref, std::size_t n)
{
    ASSERT_GE(got.size(), n);
    ASSERT_GE(ref.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_TRUE(got[i].pixels == ref[i].pixels) << "pixels differ";
        EXPECT_TRUE(got[i].rgb == ref[i].rgb) << "palettes differ";
        // A delta frame builds on the one before, so one difference would be reported again for
        // each later frame. HasFailure covers the whole test, including failures from before this
        // call.
        if (::testing::Test::HasFailure()) return;
    }
}

// `why` must be empty on entry, because the result is read from it.
bool have_samples_and_ffmpeg(std::string& why)
{
    if (!fs::is_directory(kSamples))
        why = "no FLI samples in " + kSamples.string();
    else if (!test_support::have_program("ffmpeg"))
        why = "ffmpeg is not installed (scripts/install-deps.sh --test)";
    return why.empty();
}

}  // namespace

TEST(FliTool, BothDecodingsOfTheSamplesMatchFfmpegFrameByFrame)
{
    std::string why;
    if (!have_samples_and_ffmpeg(why)) GTEST_SKIP() << why;
    TempDir tmp;
    int files = 0;
    for (const auto& e : fs::directory_iterator(kSamples)) {
        // The extension is compared with its case, and the iterator does not go down into folders,
        // so the samples in "malformed" stay out of this test.
        if (e.path().extension() != ".FLI") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++files;
        const auto ref = ffmpeg_frames(e.path(), tmp.path);
        const auto standard = tool_frames(e.path(), tmp.path / "standard", true);
        const auto player = tool_frames(e.path(), tmp.path / "player", false);
        ASSERT_FALSE(standard.empty());
        EXPECT_EQ(ref.size(), standard.size() + 1) << "ffmpeg also gives the ring frame";
        EXPECT_EQ(player.size(), standard.size());
        // The standard decoding must agree with ffmpeg to its last frame. The player's need only
        // agree up to the first frame `info` warns of: from there it may show something else, and
        // later deltas carry the difference on.
        expect_same_frames(standard, ref, standard.size());
        expect_same_frames(player, ref, frames_without_warnings(e.path(), player.size()));
    }
    // An empty folder would pass the loop without a single check; the count prevents that.
    EXPECT_EQ(files, 4);
}

TEST(FliTool, BrokenFilesEndWithAClearMessage)
{
    if (!fs::is_directory(kSamples / "malformed")) GTEST_SKIP() << "no FLI samples in " << kSamples;
    TempDir tmp;
    struct Case {
        const char* file;
        int status;        // of info and decode
        const char* says;  // in info's output or error
    };
    const Case cases[] = {
        {"sail_bpp8-indexed.fli", 0, "steps over only the header of chunk 1 (COLOR_256)"},
        {"sail_bpp8-indexed-animated.fli", 0, "reads chunk 2 at offset 150, the format at 922"},
        {"sail_bpp8-indexed-animated.flc", 1, "an FLC file (magic AF12h, 320 x 240)"},
        {"pillow_hopper.fli", 1, "an FLC file (magic AF12h, 128 x 128)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path f = kSamples / "malformed" / c.file;
        auto info = tool("info " + q(f));
        EXPECT_EQ(info.status, c.status);
        // A file that can be read has its text in the output as a warning, with status 0; a
        // refused one has it in the error text. Both are searched together.
        EXPECT_NE((info.out + info.err).find(c.says), std::string::npos) << info.out << info.err;
        for (const char* mode : {"", " --standard"}) {
            auto d = tool("decode " + q(f) + " -o " + q(tmp.path / "out") + mode);
            EXPECT_EQ(d.status, c.status) << d.err;
            if (c.status) {
                // When the file is refused, decode must give the same reason as info, in either
                // mode.
                EXPECT_NE(d.err.find(c.says), std::string::npos) << d.err;
            }
        }
    }
    auto missing = tool("info " + q(tmp.path / "none.fli"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST(FliTool, InfoSaysWhereThePlayerShowsOtherwiseThanTheFormat)
{
    using namespace fli_bytes;
    // The player takes the second packet's 4 as colour 4. The format skips 4 from colour 1, where
    // the first packet ended, and arrives at colour 5.
    Bytes two_packets;
    put16(two_packets, 2);
    two_packets.insert(two_packets.end(), {0, 1, 1, 2, 3, 4, 1, 5, 6, 7});
    // Five bytes of data make a chunk of 11, and the player steps over one byte more. In the case
    // below the second frame starts at 157 and its first chunk at 173, so the format finds chunk 2
    // at 184 and the player at 185.
    Bytes lc;
    put16(lc, 0);
    put16(lc, 1);
    lc.push_back(0);
    Bytes colour;
    put16(colour, 1);
    colour.insert(colour.end(), {0, 1, 9, 9, 9});
    Bytes brun = brun_fill(3);
    brun[0] = 2;  // line 0 has three packets
    struct Case {
        const char* what;
        Bytes file;
        const char* says;
    };
    const Case cases[] = {
        {"two colour packets", file(1, 1, frame({chunk(11, two_packets)})), "frame 1: COLOR with 2 packets"},
        {"a chunk after a line-delta",
         file(2, 1, cat({frame({chunk(11, colour)}), frame({chunk(12, lc), chunk(11, colour)})})),
         "frame 2: the player reads chunk 2 at offset"},
        {"a byte-run line miscounted", file(1, 1, frame({chunk(15, brun)})), "BRUN: line 0 (and maybe more)"},
        {"a chunk size that is too large", file(1, 1, frame({chunk(11, colour), chunk(13, {})})),
         "chunk 2 of 2 does not lie inside the frame"},
        {"a frame of 64 KB", file(1, 1, frame({chunk(13, {})}, 0x10000 + 22)), "takes the low 16 bits"},
        {"a chunk past its frame", file(1, 1, frame({chunk(16, Bytes(64000, 1))}, 1000)),
         "runs past the end of the frame"},
        {"no frames", file(3, 0, {}), "the file ends after 0 of its 3 frames"},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = c.file;
        if (std::string(c.what) == "a chunk size that is too large")
            f[128 + 16] += 4;  // the colour chunk claims 4 more
        tmp.write("x.fli", std::string(f.begin(), f.end()));
        auto r = tool("info " + q(tmp.path / "x.fli"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("0 warnings"), std::string::npos);
    }
    // The counterpart to the cases above: one colour packet and a black chunk, which both readings
    // take alike, must give no warning.
    tmp.write("fine.fli", [] {
        Bytes f = file(1, 1, frame({chunk(11, colour_all_black()), chunk(13, {})}));
        return std::string(f.begin(), f.end());
    }());
    // The line break before the 0 matters, since "10 warnings" also contains "0 warnings".
    EXPECT_NE(tool("info " + q(tmp.path / "fine.fli")).out.find("\n0 warnings"), std::string::npos);
}

TEST(FliTool, EncodeThenDecodeGivesTheFramesBack)
{
    TempDir tmp;
    std::vector<std::string> names;
    marvo::IndexedImage img;
    img.width = 320;
    img.height = 200;
    img.pixels.assign(64000, 0);
    // The file keeps six bits for each component, so the colours are ones that come back unchanged
    // from six bits; others could not pass the comparison at the end.
    for (int i = 0; i < 256; ++i)
        img.palette.push_back({marvo::six_to_eight(static_cast<std::uint8_t>(i % 64)), 0, 255});
    // `img` is carried from round to round, so each picture differs from the last by one change:
    // the line in the second, one colour in the third, noise in the fourth.
    for (int f = 0; f < 4; ++f) {
        if (f == 1)
            for (int x = 40; x < 90; ++x) img.pixels[100 * 320 + x] = 7;  // a line
        if (f == 3)
            for (std::size_t i = 0; i < 64000; ++i)
                img.pixels[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);  // noise
        if (f == 2) img.palette[7] = {255, 255, 255};
        names.push_back((tmp.path / ("in" + std::to_string(f) + ".png")).string());
        ASSERT_TRUE(marvo::write_png_indexed(names.back(), img));
    }
    std::string list;
    for (auto& n : names) list += q(n) + " ";
    auto enc = tool("encode " + list + "-o " + q(tmp.path / "out.fli") + " --speed 3");
    ASSERT_EQ(enc.status, 0) << enc.err;
    auto info = tool("info " + q(tmp.path / "out.fli"));
    EXPECT_NE(info.out.find("4 frames, speed 3"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\n0 warnings"), std::string::npos) << info.out;
    // The second group is the list of chunks with their sizes; warnings and the summary do not
    // have this form.
    std::regex frame_line("frame ([1-4]) at [0-9]+: [0-9,]+ bytes, ([^\n]*)");
    std::vector<std::string> chunks;
    for (std::sregex_iterator i(info.out.begin(), info.out.end(), frame_line), end; i != end; ++i)
        chunks.push_back((*i)[2]);
    ASSERT_EQ(chunks.size(), 4u) << info.out;
    // 778 is 6 bytes of header, 2 of packet count, 2 of packet start and length, and 768 of
    // colours. One changed colour needs 6 + 2 + 2 + 3 = 13, and a COPY 6 + 64000.
    EXPECT_TRUE(std::regex_match(chunks[0], std::regex("COLOR 778, BRUN [0-9,]+")));
    EXPECT_TRUE(std::regex_match(chunks[1], std::regex("LC [0-9]+")));
    EXPECT_TRUE(std::regex_match(chunks[2], std::regex("COLOR 13"))) << "one colour changed, pixels not";
    EXPECT_TRUE(std::regex_match(chunks[3], std::regex("COPY 64,006")));
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "player");
        auto out = tool_frames(tmp.path / "out.fli", tmp.path / "dec", standard);
        // Four pictures went in and four come out: the ring frame is not written as a PNG.
        ASSERT_EQ(out.size(), 4u);
        for (int f = 0; f < 4; ++f) {
            marvo::IndexedImage in;
            ASSERT_TRUE(marvo::read_png_indexed(names[f], in));
            EXPECT_TRUE(out[f].pixels == in.pixels) << "frame " << f + 1;
            EXPECT_TRUE(out[f].rgb == in.palette) << "frame " << f + 1;
        }
    }
    auto bad = tool("encode " + q(names[0]) + " -o " + q(tmp.path / "x.fli") + " --speed 0");
    // A wrong argument gives status 2, apart from the 1 for a file that cannot be read or is
    // refused.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(tool("encode " + q(tmp.path / "none.png") + " -o " + q(tmp.path / "x.fli") + " --speed 4").status, 0);
}
