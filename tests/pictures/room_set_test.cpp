// The room pictures the build makes (dist/MARVODAT.FIL), read with the game's own reader and
// held against the game's script: every room and every picture a rule switches to is there,
// at the size of the picture area, within the file's limits, with the interface colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/assets.h"
#include "game/game.h"
#include "game/graphics/grey.h"
#include "game/graphics/message_window.h"
#include "game/graphics/room_picture.h"
#include "game/script/rooms.h"
#include "game/script/world.h"
#include "platform/headless/headless_pc.h"
#include "tests/support/read_text.h"
#include "tests/world/world_script.h"
#include "tools/script/rule_reader.h"

namespace {

using namespace marvo;
using Bytes = std::vector<std::uint8_t>;

constexpr int kRoomPictureWidth = 138;
constexpr int kRoomPictureHeight = 78;

std::uint32_t le(const Bytes& b, std::size_t at, int n)
{
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | b[at + static_cast<std::size_t>(k)];
    return v;
}

struct Record {
    std::size_t packed = 0;
    Bytes unpacked;  // empty when the index has no record for the picture
};

// Every picture of the built file, by number.
const std::map<unsigned, Record>& built_pictures()
{
    static const std::map<unsigned, Record> pictures = [] {
        const Bytes file = test_support::read_bytes(MARVO_BUILT_PICTURES);
        std::map<unsigned, Record> out;
        if (file.size() < 2) return out;
        const unsigned top = le(file, 0, 2);
        for (unsigned i = 0; i <= top && 2 + 6 * (i + 1) <= file.size(); ++i) {
            const std::uint32_t offset = le(file, 2 + 6 * i, 4);
            const std::uint32_t size = le(file, 6 + 6 * i, 2);
            Record r;
            r.packed = size;
            if (size > 0 && offset <= file.size() && size <= file.size() - offset) {
                Bytes buf(kMaxUnpackedRecord);
                const auto n = unpack_picture_record(std::span(file).subspan(offset, size), buf);
                if (n) {
                    buf.resize(*n);
                    r.unpacked = std::move(buf);
                }
            }
            out.emplace(i + 1, std::move(r));
        }
        return out;
    }();
    return pictures;
}

// The picture numbers the script needs: each room's own and each one a G rule switches to.
std::map<unsigned, std::string> pictures_the_script_needs()
{
    ScriptStore store = world_test::load_game_script();
    World world;
    clear_world_tables(world);
    build_picture_table(store, world);
    std::map<unsigned, std::string> need;
    for (unsigned room = 1; room <= kRoomCount; ++room)
        if (world.picture[room] != 0) need.emplace(world.picture[room], "room " + std::to_string(room));
    for (const auto& rule : read_rules(store))
        for (const auto& a : rule.actions)
            if (a.letter == 'G') need.emplace(a.operand(1), "a G rule of room " + std::to_string(rule.room));
    return need;
}

bool interface_index(unsigned i) { return i == 0 || i == 8 || i == 12 || i == 23 || i >= kFirstUnbrightened; }

TEST(RoomSet, EveryRoomAndEveryPictureARuleSwitchesToHasItsPicture)
{
    const auto need = pictures_the_script_needs();
    ASSERT_FALSE(need.empty()) << "no rooms read from the script";
    const auto& built = built_pictures();
    for (const auto& [picture, who] : need) {
        SCOPED_TRACE("picture " + std::to_string(picture) + " (" + who + ")");
        const auto it = built.find(picture);
        ASSERT_NE(it, built.end()) << "beyond the file's index";
        ASSERT_FALSE(it->second.unpacked.empty()) << "no record, or a record that does not unpack";
        const auto size = picture_size(it->second.unpacked);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, kRoomPictureWidth);
        EXPECT_EQ(size->height, kRoomPictureHeight);
    }
}

// The file holds a picture for each room source game/rooms/NNN.svg and no other: the picture
// of a deleted SVG is gone once the build has run again.
TEST(RoomSet, TheFileHoldsExactlyThePicturesOfTheRoomSources)
{
    std::set<unsigned> sources;
    for (const auto& entry : std::filesystem::directory_iterator(MARVO_ROOM_SOURCES)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".svg" && stem.size() == 3 &&
            std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
            sources.insert(static_cast<unsigned>(std::stoul(stem)));
    }
    ASSERT_FALSE(sources.empty()) << MARVO_ROOM_SOURCES;
    std::set<unsigned> packed;
    for (const auto& [picture, r] : built_pictures())
        if (r.packed > 0) packed.insert(picture);
    for (unsigned n : packed) EXPECT_TRUE(sources.count(n)) << "picture " << n << " is packed, but has no source";
    for (unsigned n : sources) EXPECT_TRUE(packed.count(n)) << "picture " << n << " has a source, but is not packed";
}

TEST(RoomSet, EveryPictureKeepsTheLimitsAndLeavesTheInterfaceIndicesAlone)
{
    const auto& built = built_pictures();
    ASSERT_FALSE(built.empty()) << MARVO_BUILT_PICTURES;
    for (const auto& [picture, r] : built) {
        if (r.unpacked.empty()) continue;
        SCOPED_TRACE("picture " + std::to_string(picture));
        EXPECT_LE(r.packed, kMaxPackedRecord);
        EXPECT_EQ(r.unpacked.size(), kPictureHeader + std::size_t{kRoomPictureWidth} * kRoomPictureHeight);
        std::set<unsigned> wrong;
        for (std::size_t k = kPictureHeader; k < r.unpacked.size(); ++k)
            if (interface_index(r.unpacked[k])) wrong.insert(r.unpacked[k]);
        EXPECT_TRUE(wrong.empty()) << "paints with interface index " << *wrong.begin();
    }
}

TEST(RoomSet, EveryPaletteCarriesTheInterfaceColours)
{
    for (const auto& [picture, r] : built_pictures()) {
        if (r.unpacked.empty()) continue;
        for (const auto& ic : assets::interface_colours()) {
            const std::size_t at = 3 * std::size_t{ic.index};
            EXPECT_EQ((std::array{r.unpacked[at], r.unpacked[at + 1], r.unpacked[at + 2]}),
                      (std::array{ic.r, ic.g, ic.b}))
                << "picture " << picture << ", index " << unsigned{ic.index};
        }
    }
}

// A rule may change the picture, or move the player, while the player reads: the text in
// the window must stay as readable as it was, on both monitors, whatever picture comes.
TEST(RoomSet, APictureShownUnderTheTextLeavesItReadable)
{
    for (const std::uint8_t monitor : {std::uint8_t{1}, std::uint8_t{2}}) {
        HeadlessPc pc;
        pc.dir = std::filesystem::path(MARVO_BUILT_PICTURES).parent_path();
        Game game(pc);
        game.config.monitor = monitor;
        clear_message_window(game);
        hide_new_text(game);
        place_line(game, "Text", kNewTextColour);
        reveal_new_text(game);
        std::set<std::uint8_t> text_indices;
        for (int y = kMessageWindowTop; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if (pc.vga.pixel(x, y) != 0) text_indices.insert(pc.vga.pixel(x, y));
        ASSERT_FALSE(text_indices.empty());
        for (const auto& [picture, r] : built_pictures()) {
            if (r.unpacked.empty()) continue;
            show_picture(game, static_cast<std::uint16_t>(picture));
            for (const std::uint8_t i : text_indices)
                EXPECT_EQ(pc.vga.colour(i), text_colour(game))
                    << "monitor " << unsigned{monitor} << ", picture " << picture;
            // And the next block is still hidden until it is complete.
            hide_new_text(game);
            EXPECT_EQ(pc.vga.colour(kNewTextColour), Rgb6{});
            reveal_new_text(game);
        }
    }
}

TEST(RoomSet, NoTwoPicturesAreTheSame)
{
    std::map<Bytes, unsigned> seen;
    for (const auto& [picture, r] : built_pictures()) {
        if (r.unpacked.empty()) continue;
        const Bytes pixels(r.unpacked.begin() + kPictureHeader, r.unpacked.end());
        const auto [it, fresh] = seen.emplace(pixels, picture);
        EXPECT_TRUE(fresh) << "picture " << picture << " is picture " << it->second << " again";
    }
}

// On a mono monitor only brightness is left: a picture must not melt into one or two greys.
TEST(RoomSet, EveryPictureHasSeveralGreyLevelsOnAMonoMonitor)
{
    for (const auto& [picture, r] : built_pictures()) {
        if (r.unpacked.empty()) continue;
        std::set<unsigned> levels;
        for (std::size_t k = kPictureHeader; k < r.unpacked.size(); ++k) {
            const std::size_t e = 3 * std::size_t{r.unpacked[k]};
            levels.insert(
                grey_level(r.unpacked[k], r.unpacked[e] & 63, r.unpacked[e + 1] & 63, r.unpacked[e + 2] & 63));
        }
        EXPECT_GE(levels.size(), 4u) << "picture " << picture;
    }
}

}  // namespace

namespace pointer_visibility {
namespace {

// Brightness as the eye weighs the three components (0..255).
double luma(Rgb6 c)
{
    auto eight = [](std::uint8_t v) { return static_cast<double>((v & 63) * 255 / 63); };
    return 0.299 * eight(c.r) + 0.587 * eight(c.g) + 0.114 * eight(c.b);
}

// The cross over a pixel of index `under`, in its colour `c`, shows index under ^ c.
constexpr double kVisibleLuma = 40.0;

struct Cycle {
    int visible = 0;
    int longest_hidden = 0;  // the longest run of frames in a row without the cross
};

Cycle over(const Vga& vga, std::uint8_t under)
{
    Cycle out;
    int run = 0;
    // Twice round, so a run that wraps from colour 255 to 0 is measured whole.
    for (int frame = 0; frame < 512; ++frame) {
        const auto c = static_cast<std::uint8_t>(frame);
        const bool seen =
            std::abs(luma(vga.colour(static_cast<std::uint8_t>(under ^ c))) - luma(vga.colour(under))) >= kVisibleLuma;
        if (frame < 256 && seen) ++out.visible;
        run = seen ? 0 : run + 1;
        out.longest_hidden = std::max(out.longest_hidden, run);
    }
    return out;
}

}  // namespace
}  // namespace pointer_visibility

// The pointer's cross is drawn in XOR with a colour that grows by one every frame: over a
// pixel of index i it shows index i ^ colour, so over the message window's black it shows
// every palette entry in turn. At rest it is redrawn every retrace, a cycle in 3.7 s. Over
// black (the message window, the boxes) it must be seen in nearly every frame, over every
// interface colour in about half of them, and nowhere be gone for longer than a blink
// (8 frames, a ninth of a second), on every picture and both monitors.
TEST(RoomSet, ThePointerStaysVisibleOverBlackAndTheInterfaceColours)
{
    using namespace pointer_visibility;
    for (const std::uint8_t monitor : {std::uint8_t{1}, std::uint8_t{2}}) {
        HeadlessPc pc;
        pc.dir = std::filesystem::path(MARVO_BUILT_PICTURES).parent_path();
        Game game(pc);
        game.config.monitor = monitor;
        for (const auto& [picture, r] : built_pictures()) {
            if (r.unpacked.empty()) continue;
            show_picture(game, static_cast<std::uint16_t>(picture));
            std::vector<std::uint8_t> under{0};
            for (const auto& ic : assets::interface_colours()) under.push_back(ic.index);
            for (const std::uint8_t u : under) {
                const Cycle c = over(pc.vga, u);
                SCOPED_TRACE("monitor " + std::to_string(monitor) + ", picture " + std::to_string(picture) +
                             ", over index " + std::to_string(u));
                EXPECT_GE(c.visible, u == 0 ? 200 : 120) << "frames of 256 with the cross seen";
                EXPECT_LE(c.longest_hidden, 8) << "frames in a row without the cross";
            }
        }
    }
}
