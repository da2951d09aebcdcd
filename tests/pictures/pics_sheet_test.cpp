// marvolex-tool pics sheet: every picture of a picture file on one PNG, in colour or in the
// mono monitor's grey, labelled with its number; a broken record is reported and drawn red.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/graphics/grey.h"
#include "platform/screenshot.h"
#include "platform/vga.h"
#include "tests/pictures/picture_files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace picture_test;

// Runs the tool as a child process on picture files built here, reads the PNG back and compares
// chosen pixels with colours computed from the same Picture data. Fixture writes the input file,
// pics runs the command, read_sheet loads the result and colour gives the expected value. A test
// that needs other records writes over the fixture's file before it runs the tool.
test_support::ProcessResult pics(const std::string& args)
{
    return test_support::run_with_input(std::string(MARVO_TOOL) + " pics " + args, "");
}

struct Sheet {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    std::array<std::uint8_t, 3> at(int x, int y) const
    {
        // Rows follow one another without padding, three bytes a pixel: with w = 52, pixel (1, 1)
        // starts at 3 * (52 + 1) = 159. x and y must lie inside the sheet.
        const std::size_t i =
            3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Sheet read_sheet(const std::filesystem::path& p)
{
    Sheet s;
    EXPECT_TRUE(marvo::read_png_rgb(p, s.w, s.h, s.rgb)) << p;
    return s;
}

std::array<std::uint8_t, 3> colour(const Picture& p, int x, int y, bool mono)
{
    const std::uint8_t k = p.pixels[static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x)];
    std::array<std::uint8_t, 3> c{p.palette[3 * k], p.palette[3 * k + 1], p.palette[3 * k + 2]};
    // Grey comes before the widening because grey_level works on six-bit components; the index k
    // goes along since it decides about brightening.
    if (mono) c.fill(marvo::grey_level(k, c[0], c[1], c[2]));
    for (auto& v : c) v = marvo::six_to_eight(v);
    return c;
}

// Pictures 1 and 3 (2 is a gap in the numbering): 20 x 10 and 12 x 30, so the cells are
// 20 x 30 with the number under each; the sheet has a 4-pixel margin and gaps.
struct Fixture {
    // dir is declared first because file is built from its path, and members are initialised in
    // order of declaration.
    test_support::TempDir dir;
    Picture first = sample_picture(20, 10, 1), third = sample_picture(12, 30, 100);
    std::string file = (dir.path / "marvodat.fil").string();
    Fixture()
    {
        write_file(file, picture_file({literal_pack(unpacked(first), 0), {}, literal_pack(unpacked(third), 0)}));
    }
};

TEST(PicsSheet, LaysThePicturesOutInTheirColoursAndGreys)
{
    Fixture f;
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "mono" : "colour");
        const std::string out = (f.dir.path / "sheet.png").string();
        const auto r = pics("sheet " + f.file + " -o " + out + (mono ? " --mono" : ""));
        ASSERT_EQ(r.status, 0) << r.err;
        const Sheet s = read_sheet(out);
        // Two cells, not three: 4 + 2 * 24 = 52, since the gap in the numbering takes no cell.
        ASSERT_EQ(s.w, 4 + 2 * (20 + 4));
        ASSERT_EQ(s.h, 4 + 30 + 11 + 4);
        for (const auto& [x, y] : {std::pair{0, 0}, {19, 9}, {7, 3}})
            EXPECT_EQ(s.at(4 + x, 4 + y), colour(f.first, x, y, mono));
        for (const auto& [x, y] : {std::pair{0, 0}, {11, 29}, {5, 20}})
            EXPECT_EQ(s.at(28 + x, 4 + y), colour(f.third, x, y, mono));
        // below the shorter picture the cell stays background; the label is light on it
        EXPECT_EQ(s.at(4, 4 + 10), s.at(0, 0));
        bool label = false;
        // Rows 36 to 43 lie in the 11-row strip below the picture; one bright pixel is enough, so
        // the shape of the digit is not checked.
        for (int y = 4 + 30 + 2; y < 4 + 30 + 10; ++y)
            for (int x = 28; x < 28 + 12; ++x) label = label || s.at(x, y)[0] > 200;
        EXPECT_TRUE(label) << "no number under picture 3";
    }
}

TEST(PicsSheet, ScaleEnlargesEveryPixel)
{
    Fixture f;
    const std::string out = (f.dir.path / "big.png").string();
    const auto r = pics("sheet " + f.file + " --scale 3 -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    const Sheet s = read_sheet(out);
    ASSERT_EQ(s.w, 3 * (4 + 2 * 24));
    // d walks a diagonal of the 3 x 3 block, (33, 23), (34, 22), (35, 21), so each of its columns
    // and rows is met once.
    for (int d = 0; d < 3; ++d) EXPECT_EQ(s.at(3 * (4 + 7) + d, 3 * (4 + 3) + 2 - d), colour(f.first, 7, 3, false));
}

TEST(PicsSheet, ABrokenRecordIsReportedAndTheRestDrawn)
{
    Fixture f;
    Bytes cut = literal_pack(unpacked(f.third), 0);
    cut.resize(cut.size() / 2);  // unpacks to less than its palette and image
    write_file(f.file, picture_file({literal_pack(unpacked(f.first), 0), cut}));
    const std::string out = (f.dir.path / "sheet.png").string();
    const auto r = pics("sheet " + f.file + " -o " + out);
    // Status 1 does not mean there is no output: the sheet is still written, with red where the
    // broken picture would start.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("picture 2"), std::string::npos) << r.err;
    const Sheet s = read_sheet(out);
    EXPECT_EQ(s.at(4, 4), colour(f.first, 0, 0, false));
    EXPECT_EQ(s.at(28, 4), (std::array<std::uint8_t, 3>{160, 40, 40}));
}

TEST(PicsSheet, WrongUseIsRefused)
{
    Fixture f;
    for (const std::string& args :
         std::vector<std::string>{"sheet " + f.file, "sheet -o x.png", "sheet " + f.file + " -o x.png --scale 9",
                                  "sheet " + f.file + " -o x.png --colour"}) {
        SCOPED_TRACE(args);
        // Status 2 stands for a wrong command line, here no output, no input, a scale of 9 and an
        // unknown option; a missing input file below gives 1.
        EXPECT_EQ(pics(args).status, 2);
    }
    const auto missing = pics("sheet " + (f.dir.path / "none.fil").string() + " -o " + (f.dir.path / "x.png").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(std::filesystem::exists(f.dir.path / "x.png"));
}

}  // namespace
