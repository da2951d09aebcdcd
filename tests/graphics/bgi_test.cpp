/*
 * Runs the graphics kernel on a headless machine and reads the results straight from its frame
 * buffer. The fixture gives each test a folder of its own, where the machine looks for the driver
 * file; start() enters graphics mode from there, and count() tallies one colour over the whole
 * screen. The drawing tests call the kernel without start(), so they need no driver file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/graphics/bgi.h"
#include "game/graphics/bgi_driver.h"
#include "platform/headless/headless_pc.h"

using namespace marvo;
namespace fs = std::filesystem;

namespace {

class BgiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name makes the folder its own, so tests run at the same time do not delete
        // each other's files.
        dir = fs::temp_directory_path() /
              ("marvo-bgi-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pc.dir = dir;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write_driver(const std::vector<std::uint8_t>& bytes, const char* name = "VGA256.BGI")
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Installs the driver by name with a detection function that returns detected_mode, asks for
    // graphics mode through DETECT and gives back the result code. The driver file must have been
    // written first, and reading the code resets it.
    int start(int detected_mode = 0)
    {
        bgi.installuserdriver("VGA256", [detected_mode] { return detected_mode; });
        int driver = bgi::DETECT, mode = 0;
        bgi.initgraph(driver, mode, "");
        return bgi.graphresult();
    }
    int count(std::uint8_t v) const
    {
        int n = 0;
        for (auto p : pc.vga.frame) n += p == v;
        return n;
    }

    fs::path dir;
    HeadlessPc pc;
    // Built on pc, so pc has to be declared before it: members are initialised in the order of
    // declaration.
    Bgi bgi{pc};
};

}  // namespace

TEST_F(BgiTest, InitgraphLoadsTheDriverFromTheCurrentFolder)
{
    // The file is written in lower case though the driver is installed as VGA256: it must be found
    // whatever the case of its name.
    write_driver(make_vga256_driver(), "vga256.bgi");
    pc.vga.frame[5] = 9;
    EXPECT_EQ(pc.video_mode(), Pc::kTextMode);
    EXPECT_EQ(start(), bgi::grOk);
    EXPECT_TRUE(bgi.in_graphics());
    EXPECT_EQ(pc.video_mode(), Pc::kGraphicsMode);
    EXPECT_EQ(pc.vga.frame[5], 0) << "entering the mode clears the screen";
    EXPECT_EQ(bgi.getmaxx(), 319);
    EXPECT_EQ(bgi.getmaxy(), 199);
    bgi.closegraph();
    EXPECT_FALSE(bgi.in_graphics());
    EXPECT_EQ(pc.video_mode(), Pc::kTextMode);
}

TEST_F(BgiTest, InitgraphFailuresAreReportedWithAMessage)
{
    auto damaged = make_vga256_driver();
    damaged[30] ^= 1;
    auto old = make_vga256_driver();
    // A changed byte 8 is reported as a wrong version, whereas the flipped bit in byte 30 counts
    // as damage.
    old[8] = 7;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;  // empty: no file
        int detect;
        int expected;
    };
    const Case cases[] = {
        {"missing file", {}, 0, bgi::grFileNotFound},
        {"damaged file", damaged, 0, bgi::grInvalidDriver},
        {"another version", old, 0, bgi::grInvalidVersion},
        {"not a driver", {'M', 'Z', 0, 0}, 0, bgi::grInvalidDriver},
        {"no VGA detected", make_vga256_driver(), -11, bgi::grNotDetected},
    };
    for (const auto& c : cases) {
        fs::remove(dir / "VGA256.BGI");
        if (!c.file.empty()) write_driver(c.file);
        // A new kernel for each case keeps the driver and detection function installed for one
        // from answering for the next.
        Bgi k(pc);
        k.installuserdriver("VGA256", [d = c.detect] { return d; });
        int driver = bgi::DETECT, mode = 0;
        k.initgraph(driver, mode, "");
        int r = k.graphresult();
        EXPECT_EQ(r, c.expected) << c.what;
        EXPECT_FALSE(k.in_graphics()) << c.what;
        EXPECT_EQ(pc.video_mode(), Pc::kTextMode) << c.what;
        EXPECT_FALSE(k.grapherrormsg(r).empty());
        EXPECT_EQ(k.graphresult(), bgi::grOk) << "graphresult resets after it is read";
    }
    EXPECT_NE(bgi.grapherrormsg(bgi::grFileNotFound).find("VGA256.BGI"), std::string::npos);
}

TEST_F(BgiTest, DetectgraphReportsVga)
{
    int d = 0, m = 0;
    bgi.detectgraph(d, m);
    EXPECT_EQ(d, bgi::VGA);
}

TEST_F(BgiTest, LinesIncludeBothEnds)
{
    struct Case {
        int x1, y1, x2, y2, pixels;
    };
    // The count is the longer of the two distances plus one: (0, 0) to (30, 10) takes max(30, 10)
    // + 1 = 31 pixels, and a single point takes 1.
    const Case cases[] = {
        {10, 10, 20, 10, 11}, {5, 50, 5, 40, 11}, {0, 0, 9, 9, 10}, {7, 7, 7, 7, 1}, {0, 0, 30, 10, 31}};
    for (const auto& c : cases) {
        pc.vga.frame.fill(0);
        bgi.setcolor(33);
        bgi.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(count(33), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ(pc.vga.pixel(c.x1, c.y1), 33);
        EXPECT_EQ(pc.vga.pixel(c.x2, c.y2), 33);
    }
}

TEST_F(BgiTest, XorLinesDrawnTwiceRestoreTheScreen)
{
    for (std::size_t i = 0; i < pc.vga.frame.size(); ++i) pc.vga.frame[i] = static_cast<std::uint8_t>(i * 7);
    auto before = pc.vga.frame;
    bgi.setcolor(0x5A);
    bgi.setwritemode(bgi::XOR_PUT);
    // The pointer's cross: the centre pixel is inverted twice and shows the picture.
    for (int k = 0; k < 2; ++k) {
        bgi.line(154, 100, 166, 100);
        bgi.line(160, 94, 160, 106);
        if (k == 0) {
            EXPECT_EQ(pc.vga.pixel(160, 100), before[100 * 320 + 160]);
            EXPECT_EQ(pc.vga.pixel(154, 100), before[100 * 320 + 154] ^ 0x5A);
        }
    }
    EXPECT_EQ(pc.vga.frame, before);
    bgi.setwritemode(bgi::COPY_PUT);
    EXPECT_EQ(bgi.getwritemode(), bgi::COPY_PUT);
}

TEST_F(BgiTest, RectangleIsAnOutlineAndBarIsFilled)
{
    bgi.setcolor(7);
    bgi.rectangle(10, 20, 19, 29);
    // A 10 x 10 outline has 4 * 10 pixels less the 4 corners that two sides share.
    EXPECT_EQ(count(7), 36);
    EXPECT_EQ(pc.vga.pixel(10, 20), 7);
    EXPECT_EQ(pc.vga.pixel(19, 29), 7);
    EXPECT_EQ(pc.vga.pixel(15, 25), 0);
    // The closing wipe's last rectangle is a single row.
    bgi.rectangle(120, 120, 199, 79);
    EXPECT_EQ(pc.vga.pixel(150, 79), 7);

    pc.vga.frame.fill(0);
    bgi.setfillstyle(bgi::SOLID_FILL, 9);
    bgi.bar(0, 80, 319, 199);
    EXPECT_EQ(count(9), 320 * 120);
    EXPECT_EQ(pc.vga.pixel(0, 79), 0);

    bgi.setwritemode(bgi::XOR_PUT);
    bgi.setcolor(3);
    pc.vga.frame.fill(1);
    bgi.rectangle(0, 0, 319, 199);
    bgi.rectangle(0, 0, 319, 199);
    EXPECT_EQ(count(1), 64000) << "each outline pixel once, so XOR twice restores";
}

TEST_F(BgiTest, ImageBlocksCopyAnAreaExactly)
{
    // 251 does not divide the row length of 320, so each row starts 69 further on in the pattern
    // and a block put back one row off would not match.
    for (std::size_t i = 0; i < pc.vga.frame.size(); ++i) pc.vga.frame[i] = static_cast<std::uint8_t>(i % 251);
    auto before = pc.vga.frame;
    // Both ends count: 251 - 68 + 1 = 184 columns and 199 - 150 + 1 = 50 rows, one byte a pixel,
    // after a four-byte header of width and height, low byte first.
    EXPECT_EQ(bgi.imagesize(68, 150, 251, 199), 4u + 184u * 50u);
    auto block = bgi.getimage(68, 150, 251, 199);
    ASSERT_EQ(block.size(), 4u + 184u * 50u);
    EXPECT_EQ(block[0] | (block[1] << 8), 184);
    EXPECT_EQ(block[2] | (block[3] << 8), 50);
    bgi.setfillstyle(bgi::SOLID_FILL, 0);
    bgi.bar(68, 150, 251, 199);
    bgi.putimage(68, 150, block, bgi::COPY_PUT);
    EXPECT_EQ(pc.vga.frame, before);
}

TEST_F(BgiTest, ReadingTheScreenMarksNoRow)
{
    // The window shows again only the rows marked since its last picture: a save-under
    // read before every popup must not make the whole block look written.
    pc.vga.frame.fill(7);
    // Taken after the fill, which counts as writing itself.
    const std::uint64_t writes = pc.vga.frame.writes();
    EXPECT_EQ(bgi.getpixel(10, 20), 7);
    EXPECT_EQ(bgi.getimage(68, 150, 251, 199).size(), 4u + 184u * 50u);
    EXPECT_EQ(pc.vga.frame.writes(), writes);
    for (int y = 0; y < kScreenHeight; ++y) EXPECT_FALSE(pc.vga.frame.row_marked_since(y, writes)) << "row " << y;
}

TEST_F(BgiTest, PutimageCopiesEveryPixelIndexZeroIncluded)
{
    std::vector<std::uint8_t> bar(4 + 13 * 51, 0);
    bar[0] = 13;
    bar[2] = 51;
    pc.vga.frame.fill(200);
    bgi.putimage(100, 50, bar, bgi::COPY_PUT);
    EXPECT_EQ(count(0), 13 * 51);
    EXPECT_EQ(pc.vga.pixel(100, 50), 0);
    // The last column is 100 + 13 - 1 = 112 and the last row 50 + 51 - 1 = 100; one step further
    // right or down must still show 200.
    EXPECT_EQ(pc.vga.pixel(112, 100), 0);
    EXPECT_EQ(pc.vga.pixel(113, 100), 200);
    EXPECT_EQ(pc.vga.pixel(112, 101), 200);
}

TEST_F(BgiTest, PutimageNeverWritesOutsideTheScreenOrReadsPastTheBlock)
{
    std::vector<std::uint8_t> block(4 + 40 * 40, 5);
    block[0] = 40;
    block[1] = 0;
    block[2] = 40;
    block[3] = 0;
    bgi.putimage(300, 180, block, bgi::COPY_PUT);
    // From (300, 180) only 320 - 300 = 20 columns and 200 - 180 = 20 rows are on the screen; from
    // (-30, -30) the last 10 of each are.
    EXPECT_EQ(count(5), 20 * 20);
    bgi.putimage(-30, -30, block, bgi::COPY_PUT);
    EXPECT_EQ(count(5), 20 * 20 + 10 * 10);
    pc.vga.frame.fill(0);
    // The header still promises 40 * 40 pixels but only 40 * 39 follow, and then nothing at all is
    // drawn, not even the rows that are there.
    block.resize(4 + 40 * 39);  // shorter than its header says
    bgi.putimage(0, 0, block, bgi::COPY_PUT);
    EXPECT_EQ(count(5), 0);
    bgi.putimage(0, 0, std::vector<std::uint8_t>{1, 0}, bgi::COPY_PUT);
    EXPECT_EQ(count(0), 64000);
}
