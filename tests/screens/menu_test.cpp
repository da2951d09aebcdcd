/*
 * Opens the main menu on a headless machine with scripted keys, then checks the choice it returns,
 * the places its arrow took and the palette it loaded. The keys have to be queued before main_menu
 * is called, because the call returns with the choice already made. When the game waits, the
 * machine keeps the screen if it changed; arrow_track turns those screens into item numbers by
 * rebuilding the expected pixels from the stored picture and arrow. Game state lives in the
 * Machine, so two calls on one Machine show what carries over from one opening to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "game/data/pictures.h"
#include "game/data/screens.h"
#include "game/screens/menu.h"
#include "platform/keys.h"
#include "screens_fixture.h"

namespace {

using marvo::KeyStroke;
using marvo::MenuChoice;
using screens_test::Machine;

constexpr int kArrowX = 70;
constexpr std::array<int, 3> kArrowY = {76, 111, 146};

// The block holds the picture first and its palette straight after, so the picture has to be cut
// off before it is compared with a frame.
std::span<const std::uint8_t> picture() { return marvo::assets::menu_block().first(marvo::assets::kScreenBytes); }

bool shows_picture(const marvo::Vga& v) { return std::equal(v.frame.begin(), v.frame.end(), picture().begin()); }

// Which item the arrow marks on this screen: the picture everywhere except the arrow at
// exactly one of the three places. -1 when there is no arrow, -2 when the screen is
// anything else.
int arrow_item(const marvo::Vga& v)
{
    // The candidates are built from the stored images, not from the menu's drawing code, so a
    // drawing mistake cannot hide itself.
    const auto arrow = marvo::assets::menu_arrow_image();
    int found = -1;
    std::vector<std::uint8_t> expect(picture().begin(), picture().end());
    for (int item = 0; item < 3; ++item) {
        // A fresh copy for each item: a screen with two arrows, or with an old arrow not wiped,
        // matches none of them and ends as -2.
        std::vector<std::uint8_t> with = expect;
        for (int r = 0; r < 18; ++r)
            for (int c = 0; c < 20; ++c) {
                // Pixels start after 4 leading bytes and run row by row: row 2, column 3 is byte 4
                // + 2 * 20 + 3 = 47.
                const std::uint8_t a = arrow[4 + static_cast<std::size_t>(r * 20 + c)];
                // A zero lets the picture show through; copying it would punch holes around the
                // arrow.
                if (a != 0)
                    with[static_cast<std::size_t>((kArrowY[static_cast<std::size_t>(item)] + r) * 320 + kArrowX + c)] =
                        a;
            }
        if (std::equal(v.frame.begin(), v.frame.end(), with.begin())) found = item;
    }
    if (found >= 0) return found;
    return shows_picture(v) ? -1 : -2;
}

// The arrow places of the screens the player saw, one entry for each change.
std::vector<int> arrow_track(const std::vector<marvo::Vga>& screens)
{
    std::vector<int> track;
    for (const auto& s : screens) {
        const int item = arrow_item(s);
        // A screen is also kept when only its colours changed, so equal neighbours are merged. A
        // spoiled screen adds -2 to the track and fails the comparison.
        if (track.empty() || track.back() != item) track.push_back(item);
    }
    return track;
}

struct KeyCase {
    const char* name;
    const char* events;
    MenuChoice choice;
    std::vector<int> track;  // where the arrow stood, in order
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, MoveTheArrowAndChoose)
{
    Machine m;
    // The list starts with a short wait, so even its first key arrives after the menu has dropped
    // what was pressed earlier.
    m.events(GetParam().events);
    EXPECT_EQ(marvo::main_menu(m.g), GetParam().choice);
    EXPECT_EQ(arrow_track(m.pc.screens), GetParam().track);
    // The arrow is gone from the picture the menu leaves behind.
    EXPECT_TRUE(shows_picture(m.pc.vga));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeys,
    ::testing::Values(KeyCase{"EnterOnTheFirstItem", "key Enter", MenuChoice::intro, {0}},
                      KeyCase{"DownThenEnterPlays", "key Down\nkey Enter", MenuChoice::play, {0, 1}},
                      KeyCase{"DownTwiceReachesQuit", "key Down\nkey Down\nkey Enter", MenuChoice::quit, {0, 1, 2}},
                      KeyCase{"UpOnTheFirstWrapsToTheLast", "key Up\nkey Enter", MenuChoice::quit, {0, 2}},
                      KeyCase{
                          "DownOnTheLastWrapsToTheFirst", "key Up\nkey Down\nkey Enter", MenuChoice::intro, {0, 2, 0}},
                      KeyCase{"SpaceConfirmsLikeEnter", "key Down\nkey Space", MenuChoice::play, {0, 1}},
                      KeyCase{"EscOnTheFirstItemQuits", "key Esc", MenuChoice::quit, {0}},
                      KeyCase{"EscOnTheSecondItemQuits", "key Down\nkey Esc", MenuChoice::quit, {0, 1}},
                      KeyCase{"OtherKeysAreIgnored",
                              "key a\nkey Left\nkey Right\nkey F1\nkey Tab\nkey 7\nkey Down\nkey Enter",
                              MenuChoice::play,
                              {0, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Menu, KeysWaitingBeforeItOpensAreDropped)
{
    Machine m;
    m.pc.type_key(*marvo::key_by_name("Down"));
    m.pc.type_key(*marvo::key_by_name("Enter"));
    // If the early Enter got through, the menu would return play or intro; quit takes both of
    // these Downs and the Space.
    m.events("key Down\nkey Down\nkey Space");
    EXPECT_EQ(marvo::main_menu(m.g), MenuChoice::quit);
    EXPECT_EQ(arrow_track(m.pc.screens), (std::vector<int>{0, 1, 2}));
}

TEST(Menu, ExtendedKeysWithTheScanCodesOfEnterSpaceAndEscDoNotClose)
{
    // On the first item a false Enter or Space would return intro and a false Esc quit. Only the
    // extended Down followed by the real Enter gives play.
    Machine m;
    // 0 followed by 13, 32 and 27: none of them is Enter, Space or Esc.
    m.pc.at_first_wait = {KeyStroke{0, 13}, KeyStroke{0, 32}, KeyStroke{0, 27}, KeyStroke{0, marvo::scan::Down},
                          KeyStroke{13, marvo::scan::Enter}};
    m.events("key Esc");  // only read if the Enter above did not close the menu
    EXPECT_EQ(marvo::main_menu(m.g), MenuChoice::play);
}

TEST(Menu, OpensOnTheFirstItemEveryTime)
{
    Machine m;
    m.events("key Down\nkey Enter\nkey Enter");
    EXPECT_EQ(marvo::main_menu(m.g), MenuChoice::play);
    // Without this the track would still hold the first opening and read 0, 1, 0.
    m.pc.screens.clear();
    EXPECT_EQ(marvo::main_menu(m.g), MenuChoice::intro);
    EXPECT_EQ(arrow_track(m.pc.screens), (std::vector<int>{0}));
}

TEST(Menu, LoadsItsPaletteInColour)
{
    Machine m(1);
    m.events("key Enter");
    marvo::main_menu(m.g);
    const auto block = marvo::assets::menu_block();
    for (int i = 0; i < 256; ++i) {
        // Three bytes an entry, red, green, blue: entry 104 starts 312 bytes after the picture.
        const auto at = marvo::assets::kScreenBytes + 3 * static_cast<std::size_t>(i);
        EXPECT_EQ(m.pc.vga.colour(static_cast<std::uint8_t>(i)), (marvo::Rgb6{block[at], block[at + 1], block[at + 2]}))
            << "entry " << i;
    }
    // The arrow's entries are an orange, brighter from 104 to 111.
    for (int i = 104; i < 111; ++i) {
        const auto c = m.pc.vga.colour(static_cast<std::uint8_t>(i)),
                   next = m.pc.vga.colour(static_cast<std::uint8_t>(i + 1));
        EXPECT_GT(c.r, c.b);
        EXPECT_LE(c.r + c.g + c.b, next.r + next.g + next.b);
    }
}

TEST(Menu, MonoShowsTheMeanOfEachColourAndStaysGrey)
{
    Machine m(2);
    m.events("key Enter\nkey Enter");
    marvo::main_menu(m.g);
    const auto block = marvo::assets::menu_block();
    const auto first = m.pc.vga.dac();
    for (int i = 0; i < 256; ++i) {
        const auto at = marvo::assets::kScreenBytes + 3 * static_cast<std::size_t>(i);
        // The sum is taken as int, so it does not wrap at 256, and the division rounds down: 10,
        // 20, 31 gives 61 / 3 = 20.
        const auto mean = static_cast<std::uint8_t>((block[at] + block[at + 1] + block[at + 2]) / 3);
        EXPECT_EQ(first[static_cast<std::size_t>(i)], (marvo::Rgb6{mean, mean, mean})) << "entry " << i;
    }
    // The menu's own copy is grey now; a second opening shows the same greys.
    ASSERT_TRUE(m.g.screens.menu_palette.has_value());
    // Taking the mean of a grey changes nothing, (v + v + v) / 3 = v, so the greys must not drift
    // even if they are computed again.
    marvo::main_menu(m.g);
    EXPECT_EQ(m.pc.vga.dac(), first);
}

TEST(Menu, LooksAsGoldenInColourAndMono)
{
    for (std::uint8_t monitor : {std::uint8_t{1}, std::uint8_t{2}}) {
        // A new machine for each monitor, so no palette turned grey in one pass can reach the
        // other.
        Machine m(monitor);
        m.events("key Enter");
        marvo::main_menu(m.g);
        ASSERT_FALSE(m.pc.screens.empty());
        EXPECT_TRUE(screens_test::matches_golden(m.pc.screens.front(), monitor == 1 ? "menu-colour" : "menu-mono"));
    }
}

}  // namespace
