// marvolex-tool pics: packing PNG pictures, unpacking them again, listing, and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <unistd.h>

#include "game/data/assets.h"
#include "game/game.h"
#include "game/graphics/room_picture.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tests/support/process.h"
#include "tests/support/read_text.h"

namespace {

namespace fs = std::filesystem;
using namespace marvo;

// Drives the tool through child processes and compares what it stores with indexed images made in
// memory. banded makes an image, write saves it as PNG, pics packs, unpacks or lists it, and
// packed_palette works out the palette expected back. Exit status 0 means done, 1 that a picture
// or file was refused or broken, 2 that the command line was wrong. Each test works in its own
// Scratch directory, emptied before use and removed at the end, so the name and process id must
// tell running tests apart.
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
    {
        dir = fs::temp_directory_path() / ("marvo-pics-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
};

test_support::ProcessResult pics(const std::string& args)
{
    return test_support::run_with_input(std::string(MARVO_TOOL) + " pics " + args, "");
}

// A palette of six-bit colours widened as a VGA shows them, with the interface colours in place.
std::vector<std::array<std::uint8_t, 3>> room_palette(int seed)
{
    std::vector<std::array<std::uint8_t, 3>> pal(256);
    // Green is the same for four neighbouring entries and red differs between them, so before the
    // interface colours go in no two entries are alike and a shifted palette would show.
    for (int k = 0; k < 256; ++k)
        pal[k] = {six_to_eight(static_cast<std::uint8_t>((k + seed) % 64)),
                  six_to_eight(static_cast<std::uint8_t>(k / 4)),
                  six_to_eight(static_cast<std::uint8_t>((seed * 7) % 64))};
    for (const auto& ic : assets::interface_colours())
        pal[ic.index] = {six_to_eight(ic.r), six_to_eight(ic.g), six_to_eight(ic.b)};
    return pal;
}

// Flat bands of colour, as a painted room has: they pack well.
IndexedImage banded(int w, int h, int seed)
{
    IndexedImage img;
    img.width = w;
    img.height = h;
    img.palette = room_palette(seed);
    // Values run from 1 to 200, so index 0 and those above 200 stay free except for the 245 set
    // below. With seed 1, pixel (18, 10) is 1 + (2 + 2 + 1) = 6.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.pixels.push_back(static_cast<std::uint8_t>(1 + (x / 9 + y / 5 + seed) % 200));
    img.pixels[0] = 245;  // an interface colour used with its own colour is fine
    return img;
}

// The palette as pack stores it: an entry that neither the pixels nor the interface use
// gets the build's colour for unused entries (for the pointer's XOR cross to show).
std::vector<std::array<std::uint8_t, 3>> packed_palette(const IndexedImage& img)
{
    std::vector<bool> used(256, false);
    for (auto p : img.pixels) used[p] = true;
    for (const auto& ic : assets::interface_colours()) used[ic.index] = true;
    auto pal = img.palette;
    for (std::size_t k = 0; k < 256; ++k) {
        // Entries in use keep the image's colour. pal is written by index up to 255, so the image
        // needs a full palette of 256 entries.
        if (used[k]) continue;
        const auto c = assets::unused_entry_colour(static_cast<std::uint8_t>(k));
        pal[k] = {six_to_eight(c.r), six_to_eight(c.g), six_to_eight(c.b)};
    }
    return pal;
}

void write(const fs::path& p, const IndexedImage& img)
{
    std::string why;
    // A failed ASSERT returns from this helper alone; the test that called it goes on with its
    // next line.
    ASSERT_TRUE(write_png_indexed(p, img, &why)) << why;
}

TEST(PicsTool, PackUnpackAndPackAgainGiveTheSameFile)
{
    Scratch s("roundtrip");
    fs::create_directories(s.dir / "in");
    // 160 x 70 is 11,200 pixels, just under the 11,228 allowed; 1 x 1 is the smallest image, its
    // one pixel being the 245 from banded.
    const IndexedImage pictures[] = {banded(160, 70, 1), banded(33, 17, 2), banded(1, 1, 3)};
    write(s.dir / "in" / "001.png", pictures[0]);
    write(s.dir / "in" / "002.png", pictures[1]);
    write(s.dir / "in" / "004.png", pictures[2]);  // no picture 3: its entry stays empty
    std::ofstream(s.dir / "in" / "notes.txt") << "not a picture";

    auto r = pics("pack " + (s.dir / "in").string() + " -o " + (s.dir / "a.fil").string());
    ASSERT_EQ(r.status, 0) << r.err;
    r = pics("unpack " + (s.dir / "a.fil").string() + " " + (s.dir / "out").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(s.dir / "out" / "003.png"));
    const char* names[] = {"001.png", "002.png", "004.png"};
    for (int k = 0; k < 3; ++k) {
        IndexedImage back;
        ASSERT_TRUE(read_png_indexed(s.dir / "out" / names[k], back));
        EXPECT_EQ(back.width, pictures[k].width);
        EXPECT_EQ(back.height, pictures[k].height);
        EXPECT_EQ(back.pixels, pictures[k].pixels) << names[k];
        EXPECT_EQ(back.palette, packed_palette(pictures[k])) << names[k];
        // Were the two palettes equal, the check above would pass even if pack filled nothing in.
        EXPECT_NE(back.palette, pictures[k].palette) << names[k] << ": the unused entries are filled";
    }
    r = pics("pack " + (s.dir / "out").string() + " -o " + (s.dir / "b.fil").string());
    ASSERT_EQ(r.status, 0) << r.err;
    // The unpacked pictures already carry the filled entries, so packing them again has nothing to
    // change and the files must match to the byte.
    EXPECT_EQ(test_support::read_bytes(s.dir / "a.fil"), test_support::read_bytes(s.dir / "b.fil"));

    r = pics("list " + (s.dir / "a.fil").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("      1    160      70"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("      2     33      17"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("      4      1       1"), std::string::npos) << r.out;
    // The six spaces before and the one after the 3 tie the search to the number column; a plain 3
    // would match the 33 of picture 2.
    EXPECT_EQ(r.out.find("      3 "), std::string::npos) << r.out;

    // The game shows what the tool packed.
    HeadlessPc pc;
    pc.dir = s.dir;
    fs::copy_file(s.dir / "a.fil", s.dir / "MARVODAT.FIL");
    Game game(pc);
    // Monitor 1 takes the palette as stored; monitor 2 would get it in grey.
    game.config.monitor = 1;
    show_picture(game, 2);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x) ASSERT_EQ(pc.vga.pixel(9 + x, y), pictures[1].pixels[y * 33 + x]);
    for (const auto& ic : assets::interface_colours()) EXPECT_EQ(pc.vga.colour(ic.index), (Rgb6{ic.r, ic.g, ic.b}));
}

TEST(PicsTool, PackWritesTheInterfaceColoursIntoEveryPalette)
{
    Scratch s("interface");
    fs::create_directories(s.dir / "in");
    IndexedImage img = banded(10, 10, 4);
    img.palette.resize(16);  // a short palette: every interface entry must still be filled in
    // The pixels are brought into 0 to 15, since the palette now ends there; the 245 from banded
    // becomes 5 and is then set to 0, an index banded never draws.
    for (auto& p : img.pixels) p %= 16;
    img.pixels[0] = 0;
    write(s.dir / "in" / "001.png", img);
    ASSERT_EQ(pics("pack " + (s.dir / "in").string() + " -o " + (s.dir / "a.fil").string()).status, 0);
    ASSERT_EQ(pics("unpack " + (s.dir / "a.fil").string() + " " + (s.dir / "out").string()).status, 0);
    IndexedImage back;
    ASSERT_TRUE(read_png_indexed(s.dir / "out" / "001.png", back));
    ASSERT_EQ(back.palette.size(), 256u);
    for (const auto& ic : assets::interface_colours())
        EXPECT_EQ(back.palette[ic.index],
                  (std::array<std::uint8_t, 3>{six_to_eight(ic.r), six_to_eight(ic.g), six_to_eight(ic.b)}))
            << int(ic.index);
}

TEST(PicsTool, PackRefusesPicturesTheGameCannotShow)
{
    // A fixed seed gives the same noise in each run, so the dithered case cannot pass one day and
    // fail the next.
    std::mt19937 noise(7);
    // reason is the start of the message after the file name; "packs to " stops before the number,
    // which depends on the packer.
    struct Case {
        const char* what;
        std::string file;
        std::function<void(const fs::path&)> make;
        std::string reason;
    } cases[] = {
        {"too many pixels", "001.png", [](const fs::path& p) { write(p, banded(150, 75, 1)); },
         "150 x 75 is 11,250 pixels, more than the 11,228 a picture may have"},
        {"dithered: packs too big", "002.png",
         [&](const fs::path& p) {
             IndexedImage img = banded(110, 100, 1);
             // 110 x 100 is 11,000 pixels, within the 11,228 allowed, so the packed size alone can
             // cause the refusal.
             for (auto& px : img.pixels) px = static_cast<std::uint8_t>(1 + noise() % 200);
             write(p, img);
         },
         "packs to "},
        {"an interface index used for another colour", "003.png",
         [](const fs::path& p) {
             IndexedImage img = banded(20, 20, 1);
             // The message speaks of pixels that use the entry, so the case changes the colour and
             // also puts a pixel on index 250.
             img.palette[250] = {0, 0, 0};
             img.pixels[5] = 250;
             write(p, img);
         },
         "its pixels use index 250 for the colour (0, 0, 0), but index 250 is the interface colour ("},
        {"not an indexed picture", "001.png",
         [](const fs::path& p) { ASSERT_TRUE(write_png_rgb(p, 2, 2, std::vector<std::uint8_t>(12, 200))); }, ""},
        {"picture number 0", "000.png", [](const fs::path& p) { write(p, banded(4, 4, 1)); },
         "picture numbers run from 1"},
    };
    for (const auto& c : cases) {
        Scratch s("refuse");
        fs::create_directories(s.dir / "in");
        write(s.dir / "in" / "005.png", banded(8, 8, 9));  // a good picture beside it
        c.make(s.dir / "in" / c.file);
        const auto r = pics("pack " + (s.dir / "in").string() + " -o " + (s.dir / "a.fil").string());
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(c.file + ": " + c.reason), std::string::npos) << c.what << ": " << r.err;
        // The refusal is of the whole run: the good 005.png is not packed on its own and no output
        // file is left.
        EXPECT_FALSE(fs::exists(s.dir / "a.fil")) << c.what;
    }
}

// The build packs the pictures it drew from today's sources: a picture lying in the same
// folder but not named (the PNG of a deleted SVG) is not packed.
TEST(PicsTool, PackTakesExactlyThePicturesNamed)
{
    Scratch s("list");
    fs::create_directories(s.dir / "in");
    fs::create_directories(s.dir / "other");
    write(s.dir / "in" / "001.png", banded(12, 7, 1));
    write(s.dir / "in" / "002.png", banded(5, 5, 2));  // left over, not named
    write(s.dir / "in" / "003.png", banded(9, 4, 3));
    const std::string named = (s.dir / "in" / "001.png").string() + " " + (s.dir / "in" / "003.png").string();

    auto r = pics("pack " + named + " -o " + (s.dir / "a.fil").string());
    ASSERT_EQ(r.status, 0) << r.err;
    r = pics("list " + (s.dir / "a.fil").string());
    EXPECT_NE(r.out.find("      1     12       7"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("      3      9       4"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("      2 "), std::string::npos) << "the picture not named is packed:\n" << r.out;

    // The build's packer writes the same bytes.
    r = test_support::run_with_input(std::string(MARVO_PACKC) + " " + (s.dir / "b.fil").string() + " " + named, "");
    // This packer takes the output path first and no -o, yet must agree with the tool to the byte.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test_support::read_bytes(s.dir / "a.fil"), test_support::read_bytes(s.dir / "b.fil"));

    // A list is refused whole when a name is not a picture number or two name one number.
    write(s.dir / "other" / "1.png", banded(3, 3, 4));
    std::ofstream(s.dir / "in" / "notes.png") << "x";
    // Each of these is put after two good names. 1.png lies in another folder and clashes with
    // 001.png because leading zeros do not count in the number.
    const struct {
        std::string files;
        std::string message;
    } refused[] = {
        {(s.dir / "in" / "notes.png").string(), "notes.png: a picture file is named by its number"},
        {(s.dir / "other" / "1.png").string(), "1.png: picture 1 is also "},
        {(s.dir / "in" / "004.png").string(), "004.png"},  // named but not there
    };
    for (const auto& c : refused) {
        r = pics("pack " + named + " " + c.files + " -o " + (s.dir / "c.fil").string());
        EXPECT_EQ(r.status, 1) << c.files;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(s.dir / "c.fil")) << c.files;
    }
    EXPECT_EQ(pics("pack -o " + (s.dir / "c.fil").string()).status, 2);
}

TEST(PicsTool, ReportsBrokenFilesAndWrongUse)
{
    Scratch s("broken");
    // Two entries: picture 1 fine, picture 2 pointing past the end.
    fs::create_directories(s.dir / "in");
    write(s.dir / "in" / "001.png", banded(4, 4, 1));
    ASSERT_EQ(pics("pack " + (s.dir / "in").string() + " -o " + (s.dir / "a.fil").string()).status, 0);
    auto bytes = test_support::read_bytes(s.dir / "a.fil");
    // The first word holds the number of entries less one, so 1 announces two pictures.
    bytes[0] = 1;
    // Entry 2 goes in right after entry 1, at 2 + 6 = 8: offset 0xFFFF = 65,535, low byte first,
    // and size 10, far past the end of this small file.
    bytes.insert(bytes.begin() + 8, {0xFF, 0xFF, 0, 0, 10, 0});
    // Adding to the low byte is enough while the sum stays below 256; the offset's other bytes
    // need no carry.
    bytes[2] = static_cast<std::uint8_t>(bytes[2] + 6);  // picture 1's record moved by the new entry
    {
        std::ofstream o(s.dir / "b.fil", std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto r = pics("list " + (s.dir / "b.fil").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("      1      4       4"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("      2  broken: the record runs past the end of the file"), std::string::npos) << r.out;
    // list names the broken picture on standard output, unpack on the error output; both still
    // handle picture 1 and end with 1.
    r = pics("unpack " + (s.dir / "b.fil").string() + " " + (s.dir / "out").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(fs::exists(s.dir / "out" / "001.png"));
    EXPECT_NE(r.err.find("picture 2: the record runs past the end of the file"), std::string::npos) << r.err;

    // This folder was never created, so pack fails on its input (1), not on its arguments (2).
    EXPECT_EQ(pics("pack " + (s.dir / "empty").string() + " -o x.fil").status, 1);
    EXPECT_EQ(pics("frobnicate").status, 2);
    EXPECT_EQ(pics("list").status, 2);
}

}  // namespace
