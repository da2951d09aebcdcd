// Showing room pictures from MARVODAT.FIL on the headless machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "game/game.h"
#include "game/graphics/grey.h"
#include "game/graphics/room_picture.h"
#include "game/input/pointer.h"
#include "platform/headless/headless_pc.h"
#include "platform/runtime_error.h"
#include "tests/pictures/picture_files.h"

namespace {

namespace fs = std::filesystem;
using namespace marvo;
using namespace picture_test;

// Puts a built picture file into a scratch directory, lets a Game on a headless machine show a
// picture from it and compares the screen and the palette with what the file holds. Machine ties
// the parts together: pc is declared before game, which is built on it, and the directory goes
// when the machine does. Tests that compare the whole screen copy the video state before the call;
// expect_shown needs it for the pixels outside the picture, and the failure cases for proof that
// nothing changed.
struct Machine {
    HeadlessPc pc;
    Game game{pc};
    fs::path dir;
    explicit Machine(const std::string& name, std::uint8_t monitor = 1)
    {
        dir = fs::temp_directory_path() / ("marvo-pictures-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pc.dir = dir;
        game.config.monitor = monitor;
    }
    ~Machine() { fs::remove_all(dir); }
};

// Three pictures of different sizes, their records stored back to front.
std::vector<Picture> three()
{
    return {sample_picture(20, 10, 1), sample_picture(100, 50, 50), sample_picture(7, 3, 200)};
}

Bytes file_of(const std::vector<Picture>& pictures, std::vector<IndexEntry>* entries = nullptr)
{
    std::vector<Bytes> records;
    // Each record gets a marker of its own, so a reader that assumed one fixed value instead of
    // the record's first byte would fail.
    std::uint8_t marker = 0;
    for (const auto& p : pictures)
        records.push_back(literal_pack(unpacked(p), marker++));  // markers 0, 1, 2 appear in the data
    return picture_file(records, entries);
}

void expect_shown(const Machine& m, const Picture& p, const Vga& before)
{
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // A 20 x 10 picture covers columns 9 to 28 and rows 0 to 9; outside that, the screen
            // must be as it was before.
            const bool inside = x >= 9 && x < 9 + p.width && y < p.height;
            const std::uint8_t want =
                inside ? p.pixels[static_cast<std::size_t>(y) * p.width + (x - 9)] : before.pixel(x, y);
            ASSERT_EQ(m.pc.vga.pixel(x, y), want) << x << "," << y;
        }
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(m.pc.vga.colour(static_cast<std::uint8_t>(k)),
                  (Rgb6{p.palette[3 * k], p.palette[3 * k + 1], p.palette[3 * k + 2]}))
            << k;
    EXPECT_EQ(m.game.text.picture_palette, p.palette);
}

TEST(ShowPicture, FindsEachPictureThroughTheIndex)
{
    const auto pictures = three();
    for (std::uint16_t n = 1; n <= 3; ++n) {
        Machine m("index");
        write_file(m.dir / "MarvoDat.FIL", file_of(pictures));  // found whatever the letter case
        m.pc.vga.frame.fill(33);
        const Vga before = m.pc.vga;
        show_picture(m.game, n);
        expect_shown(m, pictures[n - 1], before);
    }
}

TEST(ShowRoomPicture, TakesThePictureNumberFromTheWorld)
{
    const auto pictures = three();
    Machine m("room");
    write_file(m.dir / "marvodat.fil", file_of(pictures));
    // Room 42 is given picture 2; the vector counts from 0, so that is pictures[1].
    m.game.world.picture[42] = 2;
    const Vga before = m.pc.vga;
    show_room_picture(m.game, 42);
    expect_shown(m, pictures[1], before);
}

TEST(ShowPicture, AMonoMonitorGetsTheGreyPaletteAColourOneThePaletteAsStored)
{
    const auto pictures = three();
    for (std::uint8_t monitor : {std::uint8_t{1}, std::uint8_t{2}}) {
        Machine m("mono", monitor);
        write_file(m.dir / "marvodat.fil", file_of(pictures));
        show_picture(m.game, 3);
        PaletteBlock want = pictures[2].palette;
        if (monitor == 2) grey_palette(want);
        EXPECT_EQ(m.game.text.picture_palette, want);
        for (int k = 0; k < 256; ++k)
            EXPECT_EQ(m.pc.vga.colour(static_cast<std::uint8_t>(k)),
                      (Rgb6{want[3 * k], want[3 * k + 1], want[3 * k + 2]}));
    }
}

// A file changed by `breakit` must leave the screen and the palette as they were.
struct Broken {
    const char* what;
    std::uint16_t picture;
    std::function<void(Bytes&, const std::vector<IndexEntry>&)> breakit;
};

// Writes a word low byte first. In the picture files, record k from 0 has its size word at 2 + 6k
// + 4: byte 6 for picture 1, byte 12 for picture 2.
void put16(Bytes& f, std::size_t at, std::uint16_t v)
{
    f[at] = static_cast<std::uint8_t>(v & 0xFF);
    f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(ShowPicture, DrawsNothingForAMissingPictureOrABrokenRecord)
{
    const Broken cases[] = {
        {"picture 0", 0, [](Bytes&, const auto&) {}},
        {"beyond the index", 4, [](Bytes&, const auto&) {}},
        {"record over 10,000 bytes", 1,
         [](Bytes& f, const auto& e) {
             // The last record (marker 0) grown by zeros, items M 0 0 that add nothing.
             const auto size = static_cast<std::uint16_t>(e[0].size + 3 * ((10001 - e[0].size + 2) / 3));
             // Picture 1's record is 993 bytes; 3 * 3,003 more make 10,002, the smallest size
             // above 10,000 that ends with a whole item. The record is the last in the file, so it
             // can grow without moving another.
             put16(f, 6, size);
             f.resize(e[0].offset + size, 0);
         }},
        {"record starting past the end", 1, [](Bytes& f, const auto&) { f[5] = 0x7F; }},
        {"record cut by the end of the file", 1,
         [](Bytes& f, const auto& e) { f.resize(e[0].offset + e[0].size - 10); }},
        {"empty record", 2, [](Bytes& f, const auto&) { put16(f, 12, 0); }},
        {"run cut short at the record's end", 1,
         [](Bytes& f, const auto& e) {
             // Marker 0 and a count of 5 follow the good data, but the value to repeat is missing,
             // so the record ends inside an item.
             put16(f, 6, static_cast<std::uint16_t>(e[0].size + 2));
             f.insert(f.begin() + e[0].offset + e[0].size, {0x00, 0x05});
         }},
        {"image wider than its pixels", 3,
         [](Bytes& f, const auto&) {
             // The width lies inside the packed record, so the file is built anew instead of being
             // patched.
             auto pictures = three();
             pictures[2].width = 8;  // 24 pixels named, 21 stored
             f = file_of(pictures);
         }},
        {"unpacks to more than 12,000 bytes", 2,
         [](Bytes& f, const auto& e) {
             // Marker 1, count 255, value 9, put in just after the record's marker byte: 48 runs
             // give 12,240 bytes, past 12,000, while the packed record stays under 10,000, so that
             // the other limit is not the cause.
             const Bytes runs{0x01, 255, 9};
             for (int k = 0; k < 48; ++k) f.insert(f.begin() + e[1].offset + 1, runs.begin(), runs.end());
             put16(f, 12, static_cast<std::uint16_t>(e[1].size + 48 * 3));
         }},
        {"no file", 1, [](Bytes& f, const auto&) { f.clear(); }},
    };
    for (const auto& c : cases) {
        Machine m("broken");
        std::vector<IndexEntry> entries;
        Bytes f = file_of(three(), &entries);
        c.breakit(f, entries);
        // This case is known by its label alone, so the text here must match the table's.
        if (std::string(c.what) != "no file") write_file(m.dir / "marvodat.fil", f);
        // Registers and frame get known values first, so that a palette partly loaded or a picture
        // partly drawn before the failure would show.
        for (int k = 0; k < 256; ++k) m.pc.vga.set_register(static_cast<std::uint8_t>(k), 1, 2, 3);
        m.pc.vga.frame.fill(77);
        const Vga before = m.pc.vga;
        show_picture(m.game, c.picture);
        EXPECT_EQ(m.pc.vga.frame, before.frame) << c.what;
        EXPECT_EQ(m.pc.vga.dac(), before.dac()) << c.what;
    }
}

TEST(ShowPicture, ARecordRunningPastTheFileIsUnpackedFromTheBytesThere)
{
    // The index names more bytes than the file has after the record: the loader unpacks
    // what the read brought, here the whole picture.
    const auto pictures = three();
    for (std::uint16_t extra : std::initializer_list<std::uint16_t>{1, 500}) {
        Machine m("past-end");
        std::vector<IndexEntry> entries;
        Bytes f = file_of(pictures, &entries);
        ASSERT_EQ(entries[0].offset + entries[0].size, f.size());  // picture 1 is the file's last record
        // Only the size in the index grows. The record keeps its bytes, unlike the one cut by 10
        // bytes above, which draws nothing.
        put16(f, 6, static_cast<std::uint16_t>(entries[0].size + extra));
        write_file(m.dir / "marvodat.fil", f);
        m.pc.vga.frame.fill(33);
        const Vga before = m.pc.vga;
        show_picture(m.game, 1);
        expect_shown(m, pictures[0], before);
    }
}

TEST(ShowPicture, AnIndexCutShortEndsWithRuntimeError100)
{
    // Picture 3's entry takes bytes 14 to 19, so keeping 14, 15 or 19 bytes leaves none, one or
    // five of its six.
    struct Case {
        const char* what;
        std::uint16_t picture;
        std::size_t keep;  // bytes of the file left
    } cases[] = {
        {"empty file", 1, 0},
        {"file shorter than its first word", 1, 1},
        {"entry of picture 3 cut after its first byte", 3, 15},
        {"entry of picture 3 cut before its size word", 3, 19},
        {"no entry of picture 3 at all", 3, 14},
    };
    for (const auto& c : cases) {
        Machine m("index-cut");
        Bytes f = file_of(three());
        f.resize(c.keep);
        write_file(m.dir / "marvodat.fil", f);
        for (int k = 0; k < 256; ++k) m.pc.vga.set_register(static_cast<std::uint8_t>(k), 1, 2, 3);
        m.pc.vga.frame.fill(77);
        const Vga before = m.pc.vga;
        try {
            show_picture(m.game, c.picture);
            ADD_FAILURE() << c.what << ": no run-time error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code, 100) << c.what;
        }
        EXPECT_EQ(m.pc.vga.frame, before.frame) << c.what;
        EXPECT_EQ(m.pc.vga.dac(), before.dac()) << c.what;
    }
    // A picture beyond K is refused before its entry is read, however short the file.
    Machine m("index-cut-beyond");
    Bytes f = file_of(three());
    // The two bytes left hold 2, that is three pictures; picture 4 is refused on this word alone,
    // without a run-time error.
    f.resize(2);
    write_file(m.dir / "marvodat.fil", f);
    m.pc.vga.frame.fill(77);
    const Vga before = m.pc.vga;
    show_picture(m.game, 4);
    EXPECT_EQ(m.pc.vga.frame, before.frame);
}

TEST(ShowPicture, AWidePictureIsCutAtTheScreensEdge)
{
    Machine m("wide");
    const Picture p = sample_picture(320, 28, 5);  // 9 + 320 columns: the last 9 fall off
    // The packed record is 9,789 bytes: the marker, 9,732 unpacked bytes and two more for each of
    // the 28 pixels with value 255. It fits the 10,000 limit, so the width is all that is tested.
    write_file(m.dir / "marvodat.fil", picture_file({literal_pack(unpacked(p), 0xFF)}));
    show_picture(m.game, 1);
    EXPECT_EQ(m.pc.vga.pixel(319, 27), p.pixels[27 * 320 + 310]);
    EXPECT_EQ(m.pc.vga.pixel(9, 0), p.pixels[0]);
    // Column 320 of one row would be column 0 of the next in a frame stored row by row, so a
    // missing cut would paint the left edge of row 1.
    EXPECT_EQ(m.pc.vga.pixel(0, 1), 0);
}

TEST(ShowPicture, HidesThePointerAndLeavesItHidden)
{
    Machine m("pointer");
    write_file(m.dir / "marvodat.fil", file_of(three()));
    m.game.pointer.present = true;
    m.game.pointer.drawn_x = 300;
    m.game.pointer.drawn_y = 150;
    m.game.pointer.colour = 9;
    pointer_show(m.game);
    ASSERT_TRUE(m.game.pointer.visible);
    show_picture(m.game, 1);
    EXPECT_FALSE(m.game.pointer.visible);
    // Row 145 is on the cross drawn around (300, 150) and outside the picture, so the 0 comes from
    // the erasing and not from painting over.
    EXPECT_EQ(m.pc.vga.pixel(300, 145), 0);  // the cross erased, not left inverted
}

TEST(ShowPicture, HidesThePointerEvenWhenNothingIsDrawn)
{
    for (std::uint16_t picture : std::initializer_list<std::uint16_t>{0, 1, 4}) {  // picture 1 with no file at all
        Machine m("pointer-nothing");
        if (picture != 1) write_file(m.dir / "marvodat.fil", file_of(three()));
        m.game.pointer.present = true;
        m.game.pointer.drawn_x = 300;
        m.game.pointer.drawn_y = 150;
        m.game.pointer.colour = 9;
        pointer_show(m.game);
        // The cross must really be there first, or the check for 0 afterwards would prove nothing.
        ASSERT_NE(m.pc.vga.pixel(300, 145), 0);
        show_picture(m.game, picture);
        EXPECT_FALSE(m.game.pointer.visible) << picture;
        EXPECT_EQ(m.pc.vga.pixel(300, 145), 0) << picture;
    }
}

}  // namespace
