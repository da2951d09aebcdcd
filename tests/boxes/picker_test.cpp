// The object picker: geometry, the thumb, choosing and cancelling with the keys and the
// mouse, scrolling and the beep at the ends.
#include <gtest/gtest.h>

#include <set>

#include "box_fixture.h"
#include "game/data/pictures.h"
#include "game/graphics/palette.h"
#include "game/graphics/text.h"
#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/input/pointer.h"
#include "game/popups/picker.h"
#include "platform/keys.h"

namespace {

using box_test::kam;
using box_test::Machine;
using box_test::outline_is;

// T is 31, and most checks count from it: the frame starts at T - 2, which is Y, and shown row i
// of the list starts at T + 2 + 10 * i. The frame's right edge is X + 90 = 225.
constexpr int X = 135, Y = 29, T = Y + 2;  // where the take action opens it
// "V·e·z·m·i", spaced with the message font's 2-pixel blank B7h.
constexpr const char* kTakeTitle =
    "V\xB7"
    "e\xB7"
    "z\xB7"
    "m\xB7"
    "i";

// Entries are numbered from 1, as the picker's results are, so element 0 is left alone. names(3)
// fills elements 1 to 3 with the word and its number, which keeps every row different from the
// others.
marvo::PickList names(int n)
{
    marvo::PickList list;
    for (int i = 1; i <= n; ++i) list[static_cast<std::size_t>(i)] = kam("věc ") + std::to_string(i);
    return list;
}

// Returns the number of the chosen entry, counted from 1 in the whole list and not among the rows
// shown, or 0 when the picker is cancelled.
std::uint8_t pick(Machine& m, int n)
{
    return marvo::pick_object(m.g, X, Y, kTakeTitle, static_cast<std::uint8_t>(n), names(n));
}

// Writes one event line for each key, with no waits between them. Tests that need to see the
// screen after each key put in their own waits.
std::string keys(std::initializer_list<const char*> names_)
{
    std::string out;
    for (const char* k : names_) out += std::string("key ") + k + "\n";
    return out;
}

// Where the thumb stands in the track of `v`: 0..12, or -1 when it is not there.
int thumb(const marvo::Vga& v)
{
    // The first pixel of colour 241 from the top is the thumb's upper edge, so a hit at T + 27
    // gives 0 and one at T + 39 gives 12.
    for (int r = T + 27; r <= T + 47; ++r)
        if (v.pixel(X + 82, r) == 241) return r - (T + 27);
    return -1;
}

TEST(Picker, ThreeRowsWithoutScrollBar)
{
    Machine m(false);
    m.paint(7);
    marvo::Vga before = m.pc.vga;
    m.events("wait 100\nkey Esc\n");
    EXPECT_EQ(pick(m, 3), 0);
    const marvo::Vga& v = m.pc.screens.front();
    // The frame ends at T + 14 + 10 * rows: T + 44 for three rows here, and T + 64 for a long
    // list, which shows five rows at a time.
    EXPECT_TRUE(outline_is(v, X, T - 2, X + 90, T + 44, 245)) << "frame from T - 2 to T + 44";
    EXPECT_TRUE(outline_is(v, X + 1, T - 1, X + 89, T + 9, 248)) << "round the title";
    EXPECT_TRUE(outline_is(v, X + 1, T + 11, X + 89, T + 43, 248)) << "round the list";
    for (int x = X; x <= X + 90; ++x) EXPECT_EQ(v.pixel(x, T + 10), 245) << "title rule at " << x;
    EXPECT_EQ(v.pixel(X - 2, T - 4), 0);
    // The black margin is 2 pixels wide, so X + 92 and T + 46 are its last column and row. One
    // pixel further either way is the background again.
    EXPECT_EQ(v.pixel(X + 92, T + 46), 0);
    EXPECT_EQ(v.pixel(X + 93, T + 46), 7);
    EXPECT_EQ(v.pixel(X + 92, T + 47), 7);
    // Row 1 highlighted for the keys: columns x + 2 .. x + 88, rows T + 12 .. T + 22.
    EXPECT_EQ(v.pixel(X + 2, T + 12), 245);
    EXPECT_EQ(v.pixel(X + 88, T + 22), 245);
    EXPECT_EQ(v.pixel(X + 3, T + 23), 0);
    // The title (colour 240) is centred on x + 45 between the title frame's rows.
    std::set<int> title_rows;
    // Collects the extent of the title's pixels. The set keeps the rows in order, so its first and
    // last elements are the top and bottom, and it must not be empty before they are read.
    int left = 320, right = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (v.pixel(x, y) == 240) {
                title_rows.insert(y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_FALSE(title_rows.empty());
    EXPECT_GE(*title_rows.begin(), T + 1);
    EXPECT_LE(*title_rows.rbegin(), T + 8);
    // The title's middle may lie up to 2 pixels from X + 45, since the outermost lit pixels of the
    // letters need not be evenly placed.
    EXPECT_NEAR((left + right) / 2.0, X + 45, 2.0);
    EXPECT_EQ(m.pc.vga.frame, before.frame) << "the screen beneath comes back";
}

TEST(Picker, ThirteenRowsWithScrollBar)
{
    Machine m(false);
    m.paint(7);
    m.events("wait 100\nkey Esc\n");
    EXPECT_EQ(pick(m, 13), 0);
    const marvo::Vga& v = m.pc.screens.front();
    EXPECT_TRUE(outline_is(v, X, T - 2, X + 90, T + 64, 245));
    EXPECT_TRUE(outline_is(v, X + 1, T + 11, X + 89, T + 63, 248));
    // With a scroll bar, a vertical line at X + 75 divides the names from the bar, which takes the
    // 13 columns from X + 76 to X + 88.
    for (int y = T + 11; y <= T + 62; ++y) EXPECT_EQ(v.pixel(X + 75, y), 248) << y;
    EXPECT_EQ(v.pixel(X + 92, T + 66), 0);
    EXPECT_EQ(v.pixel(X + 92, T + 67), 7);
    auto bar = marvo::assets::scroll_bar_image();
    // The image is 4 leading bytes and then 51 rows of 13 pixels, 667 bytes in all, so pixel (c,
    // r) is at 4 + 13 * r + c. The freshly opened bar must match all of it, thumb included.
    ASSERT_EQ(bar.size(), 4u + 13 * 51);
    for (int r = 0; r < 51; ++r)
        for (int c = 0; c < 13; ++c) ASSERT_EQ(v.pixel(X + 76 + c, T + 12 + r), bar[4 + 13 * r + c]) << c << "," << r;
    EXPECT_EQ(thumb(v), 0);
    // The keys' highlight is 72 wide here: it stops short of the line before the scroll bar.
    EXPECT_EQ(v.pixel(X + 74, T + 12), 245);
    EXPECT_EQ(v.pixel(X + 75, T + 12), 248);
}

TEST(Picker, ThumbStepsForThirteenRows)
{
    Machine m(false);
    std::string ev;
    // The first four presses move the cursor down the five shown rows, the next eight scroll until
    // entries 9 to 13 are shown, and the thirteenth has nowhere to go.
    for (int i = 0; i < 13; ++i) ev += "wait 60\nkey Down\n";  // the last one finds the end
    m.events(ev + "wait 60\nkey Enter\n");
    EXPECT_EQ(pick(m, 13), 13);
    std::vector<int> steps;
    // Equal neighbours are merged, because the thumb stays at 0 while the cursor moves without
    // scrolling.
    for (const marvo::Vga& v : m.pc.screens)
        if (steps.empty() || steps.back() != thumb(v)) steps.push_back(thumb(v));
    // Eight scrolls spread over 12 pixels give 1.5 pixels each, with halves rounded up: one scroll
    // is 2, two are 3, three are 5, and the eighth reaches 12.
    EXPECT_EQ(steps, (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11, 12}));
    EXPECT_EQ(m.pc.screens.size(), 1u + 4 + 8) << "Down at the end changes nothing";
    EXPECT_TRUE(m.pc.tones().empty()) << "the keys do not beep";
}

TEST(Picker, KeyboardChoices)
{
    struct Case {
        int n;
        std::string keys;
        int result;
    };
    // In the first case of 7 entries, four Downs reach shown row 5 and two more scroll to entries
    // 3 to 7; two Ups then stop on shown row 3, which is entry 5. In the case with five Ups, four
    // of them climb to the top row, entry 2, and the fifth scrolls back to entry 1.
    const Case cases[] = {
        {3, keys({"Enter"}), 1},
        {3, keys({"Down", "Down", "Space"}), 3},
        {3, keys({"Down", "Down", "Down", "Up", "Enter"}), 2},
        {3, keys({"Up", "a", "F2", "Enter"}), 1},
        {3, keys({"Down", "Esc"}), 0},
        {7, keys({"Down", "Down", "Down", "Down", "Down", "Down", "Up", "Up", "Enter"}),
         5},  // third row after two scrolls
        {7, keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"}), 7},
        {7, keys({"Down", "Down", "Down", "Down", "Down", "Up", "Up", "Up", "Up", "Up", "Enter"}), 1},
        {13, keys({"Down", "Down", "Esc"}), 0},
        {98, keys({"Down", "Down", "Down", "Down", "Down", "Enter"}), 6},
    };
    for (const Case& c : cases) {
        Machine m(false);
        m.events(c.keys);
        EXPECT_EQ(pick(m, c.n), c.result) << c.n << ": " << c.keys;
    }
}

TEST(Picker, LongNamesAreCutToTwentyCharacters)
{
    std::vector<marvo::Vga> shown;
    // The two runs differ only in the length of the name, so equal screens mean that nothing after
    // the twentieth character is drawn.
    for (std::size_t length : {40u, 20u}) {
        Machine m(false);
        marvo::PickList list;
        list[1] = std::string(length, 'i');
        m.events("wait 100\nkey Esc\n");
        marvo::pick_object(m.g, X, Y, "", 1, list);
        shown.push_back(m.pc.screens.front());
    }
    EXPECT_EQ(shown[0].frame, shown[1].frame);
}

// Mouse mode: the pointer started, the take icon clicked at (180, 16).
Machine& mouse_ready(Machine& m)
{
    // Keeping screens is turned off here because most mouse tests look only at the result. Those
    // that examine screens turn it on again after this call.
    m.pc.watch = false;
    marvo::action_bar_draw(m.g);
    marvo::pointer_start(m.g);
    // The picker puts the pointer back at this point after a choice, so it has to be set before
    // the picker opens.
    m.g.input.click_x = 180;
    m.g.input.click_y = 16;
    return m;
}

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
// A point well inside shown row i, counted from 1. Row 1 gives 165 46, between the highlight's
// rows 43 and 53.
std::string row(int i) { return at(X + 30, T + 5 + 10 * i); }
// The press that should end the picker: the list ends with it, so nothing may be left over.
std::string last_press(const std::string& where) { return "move " + where + "\npress\n"; }
// In screen pixels, kDown is 217 87 and kUp 217 48, at the two ends of the scroll bar, with kTrack
// between them at 217 68. kOutside lies to the left of the frame and below it.
const std::string kDown = at(X + 82, T + 56), kUp = at(X + 82, T + 17), kTitle = at(X + 45, T + 3),
                  kTrack = at(X + 82, T + 37), kOutside = at(100, 150);

TEST(Picker, MouseChoices)
{
    struct Case {
        const char* what;
        int n;
        std::string events;
        int result;
        int beeps;
    };
    // The title cancels a list of 3 but does nothing in a list of 13. In the last case two clicks
    // scroll 7 entries as far as 3 to 7, the third click can only beep, and shown row 5 is then
    // entry 7.
    const Case cases[] = {
        {"a row", 3, last_press(row(2)), 2, 0},
        {"the title cancels", 3, last_press(kTitle), 0, 0},
        {"a right click does nothing", 3, "click right " + row(1) + "\nwait 200\n" + last_press(kOutside), 0, 0},
        {"a row with the scroll bar", 13, last_press(row(5)), 5, 0},
        {"title and track do nothing", 13, "click " + kTitle + "\nclick " + kTrack + "\n" + last_press(row(2)), 2, 0},
        {"outside the frame cancels", 13, last_press(kOutside), 0, 0},
        {"two scrolls down", 13, "click " + kDown + "\nclick " + kDown + "\n" + last_press(row(1)), 3, 0},
        {"down and up again", 13, "click " + kDown + "\nclick " + kDown + "\nclick " + kUp + "\n" + last_press(row(1)),
         2, 0},
        {"up at the top beeps", 13, "click " + kUp + "\n" + last_press(row(1)), 1, 1},
        {"down at the end beeps", 7,
         "click " + kDown + "\nclick " + kDown + "\nclick " + kDown + "\n" + last_press(row(5)), 7, 1},
    };
    for (const Case& c : cases) {
        Machine m(true);
        mouse_ready(m);
        m.events(c.events);
        EXPECT_EQ(pick(m, c.n), c.result) << c.what;
        // Together with the result, this shows that the picker ended on the last press and not on
        // one of the earlier clicks.
        EXPECT_FALSE(m.pc.events_left()) << c.what;
        // The count is checked apart from the loop below, which would pass without looking at
        // anything if no tone had sounded.
        ASSERT_EQ(static_cast<int>(m.pc.tones().size()), c.beeps) << c.what;
        for (const marvo::Tone& tone : m.pc.tones()) {
            EXPECT_EQ(tone.hz, 1000u);
            EXPECT_EQ(tone.end_us - tone.start_us, 30'000u);
        }
    }
}

TEST(Picker, TheRowUnderThePointerIsHighlightedUntilItLeavesTheList)
{
    Machine m(true);
    mouse_ready(m);
    m.pc.watch = true;
    m.events("move " + row(2) + "\nwait 200\nmove " + kTitle + "\nwait 200\npress\n");
    EXPECT_EQ(pick(m, 3), 0);
    // The probe at X + 3 is left of the names, which start at X + 5, and clear of the pointer at X
    // + 30, so only the highlight can give it colour 245.
    auto lit = [](const marvo::Vga& v, int i) { return v.pixel(X + 3, T + 7 + 10 * i) == 245; };
    bool row2_lit = false;
    for (const marvo::Vga& v : m.pc.screens) {
        // Rows 1 and 3 must stay dark on every screen, also while the pointer moves to row 2 and
        // from there up to the title.
        EXPECT_FALSE(lit(v, 1) || lit(v, 3));
        row2_lit = row2_lit || lit(v, 2);
    }
    EXPECT_TRUE(row2_lit);
    EXPECT_FALSE(lit(m.pc.screens.back(), 2)) << "over the title no row is lit";
}

TEST(Picker, AfterAChoiceThePointerGoesBackToTheIcon)
{
    Machine m(true);
    mouse_ready(m);
    m.events("click " + row(3) + "\n");
    EXPECT_EQ(pick(m, 3), 3);
    // The mouse driver counts 640 steps across the 320-pixel screen, so column 180 is 360 there.
    // Rows are the same in both, and the game's own sample is in pixels.
    EXPECT_EQ(m.pc.mouse_driver().x640(), 360);
    EXPECT_EQ(m.pc.mouse_driver().y(), 16);
    EXPECT_EQ(m.g.input.sample.x, 180);
    EXPECT_EQ(m.g.input.sample.y, 16);
    // The button that chose is still down over the take icon: it must not take again.
    int confirms = 0;
    // Polls until the event list runs out and the machine throws ProgramExit, which is the only
    // way out of this loop. By then the release of the button has been played too.
    try {
        for (;;) {
            marvo::input_poll(m.g, true);
            if (m.g.input.confirm != 0) ++confirms;
        }
    } catch (const marvo::ProgramExit&) {}
    EXPECT_EQ(confirms, 0);
}

TEST(Picker, ACancelLeavesThePointerWhereItIs)
{
    struct Case {
        int n;
        int x, y;  // where the cancelling click is made
    };
    // The cases cover both ways to cancel with the mouse: the title, which works for the short
    // list only, and a point outside the frame, which works for both lengths.
    const Case cases[] = {{3, X + 45, T + 3}, {3, 100, 150}, {13, 100, 150}};
    for (const Case& c : cases) {
        Machine m(true);
        mouse_ready(m);
        m.events("click " + at(c.x, c.y) + "\n");
        EXPECT_EQ(pick(m, c.n), 0) << c.n;
        // The click point must be unchanged in the driver and in the game's sample. After a choice
        // both would be back at 180, 16.
        EXPECT_EQ(m.pc.mouse_driver().x640(), 2 * c.x) << c.n;
        EXPECT_EQ(m.pc.mouse_driver().y(), c.y) << c.n;
        EXPECT_EQ(m.g.input.sample.x, c.x) << c.n;
        EXPECT_EQ(m.g.input.sample.y, c.y) << c.n;
    }
}

// The rows part of the list, x + 2 .. x + 74 and T + 12 .. T + 62, as a fresh list shows
// entries first .. first + 4 of names(), with shown row `lit` (0 none) highlighted.
std::vector<std::uint8_t> rows_showing(int first, int lit)
{
    Machine r(false);
    // The list must reach the last row shown: rows_showing(3, 0) draws entries 3 to 7 and so needs
    // names(7).
    marvo::PickList list = names(first + 4);
    for (int i = 1; i <= 5; ++i)
        marvo::draw_text(r.g, X + 5, T + 4 + 10 * i, list[static_cast<std::size_t>(first + i - 1)], 245);
    // The highlight goes on after the names because it is combined with the pixels already there.
    // For lit = 1 it starts at T + 12, and it reaches to X + 74, just short of the scroll bar's
    // line.
    if (lit) marvo::xor_box(r.pc, X + 2, static_cast<std::uint16_t>(T + 2 + 10 * lit), 72, 10);
    std::vector<std::uint8_t> out;
    for (int y = T + 12; y <= T + 62; ++y)
        for (int x = X + 2; x <= X + 74; ++x) out.push_back(r.pc.vga.pixel(x, y));
    return out;
}

// Reads the same 73 columns and 51 rows in the same order as rows_showing, so that the two results
// can be compared directly.
std::vector<std::uint8_t> rows_of(const marvo::Vga& v)
{
    std::vector<std::uint8_t> out;
    for (int y = T + 12; y <= T + 62; ++y)
        for (int x = X + 2; x <= X + 74; ++x) out.push_back(v.pixel(x, y));
    return out;
}

TEST(Picker, KeyboardScrollingShowsTheNextRowsWithTheCursorOnTheLast)
{
    Machine m(false);
    std::string ev;
    for (int i = 0; i < 6; ++i) ev += "wait 60\nkey Down\n";
    m.events(ev + "wait 60\nkey Up\nwait 60\nkey Enter\n");
    EXPECT_EQ(pick(m, 13), 6);
    // One screen for the opening and one after each key but the last.
    ASSERT_EQ(m.pc.screens.size(), 8u);
    // The two tables are read together, entry shown = first + lit - 1. Screens 5 and 6 scroll with
    // the cursor held on row 5, to entries 6 and 7; the last screen, after Up, has the cursor on 3
    // + 4 - 1 = 6, which Enter chooses.
    const int lit[] = {1, 2, 3, 4, 5, 5, 5, 4};
    const int first[] = {1, 1, 1, 1, 1, 2, 3, 3};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(rows_of(m.pc.screens[i]), rows_showing(first[i], lit[i])) << "screen " << i;
}

TEST(Picker, MouseScrollingShowsTheNextRows)
{
    Machine m(true);
    mouse_ready(m);
    m.pc.watch = true;
    marvo::pointer_hide(m.g);  // a still screen while the picker waits
    m.events("click " + kDown + "\nwait 100\nclick " + kDown + "\nwait 100\nclick " + kUp + "\nwait 100\nclick " +
             kOutside + "\n");
    EXPECT_EQ(pick(m, 13), 0);
    std::vector<std::vector<std::uint8_t>> seen;
    // A pixel of the frame's corner tells whether the picker is on the screen at all, since
    // screens without it may be kept as well. Neighbours with the same rows count as one picture.
    for (const marvo::Vga& v : m.pc.screens)
        if (v.pixel(X, T - 2) == 245 && (seen.empty() || seen.back() != rows_of(v))) seen.push_back(rows_of(v));
    // No row is highlighted in these pictures, because the clicks are on the scroll bar and
    // outside the frame and the pointer does not rest on a name.
    const std::vector<std::vector<std::uint8_t>> want = {rows_showing(1, 0), rows_showing(2, 0), rows_showing(3, 0),
                                                         rows_showing(2, 0)};
    EXPECT_TRUE(seen == want) << seen.size() << " pictures of the rows";
}

TEST(Picker, TheScrollBarMovesTheThumbAndTheRows)
{
    Machine m(true);
    mouse_ready(m);
    m.pc.watch = true;
    marvo::pointer_hide(m.g);  // a still screen while the picker waits
    m.g.pointer.present = true;
    m.events("click " + kDown + "\nwait 100\nclick " + kOutside + "\n");
    EXPECT_EQ(pick(m, 13), 0);
    std::set<int> steps;
    for (const marvo::Vga& v : m.pc.screens) steps.insert(thumb(v));
    // thumb gives -1 for screens without the picker, and these say nothing about its steps.
    steps.erase(-1);
    // One scroll out of eight moves the thumb by 1.5 pixels, rounded up to 2, the same step as
    // with the keys.
    EXPECT_EQ(steps, (std::set<int>{0, 2}));
}

}  // namespace

namespace {

// Names wider than the list: every screen of a scrolled picker keeps the scroll bar's line,
// the bar, the frame and the margin beside it untouched.
TEST(Picker, LongNamesStopAtTheScrollBarsLine)
{
    Machine m(false);
    m.paint(7);
    marvo::PickList list;
    // Twenty characters is the most the picker draws, so a row of W is a wide name at full length.
    for (int i = 1; i <= 7; ++i) list[static_cast<std::size_t>(i)] = std::string(20, 'W');
    // An accented name in entry 6 is not among the first five rows; it comes into view when the
    // fifth Down scrolls the list.
    list[6] = kam("salám s prášky");
    m.events(keys({"Down", "Down", "Down", "Down", "Down", "Down", "Esc"}));
    EXPECT_EQ(marvo::pick_object(m.g, X, Y, kTakeTitle, 7, list), 0);
    auto bar = marvo::assets::scroll_bar_image();
    // Four Downs move the cursor and two scroll, so the checks below see the list both before and
    // after scrolling. Without this check, an empty list of screens would pass.
    ASSERT_GE(m.pc.screens.size(), 3u);
    for (const marvo::Vga& v : m.pc.screens) {
        for (int y = T + 11; y <= T + 62; ++y) {
            ASSERT_EQ(v.pixel(X + 75, y), 248) << "the scroll bar's line at " << y;
            ASSERT_EQ(v.pixel(X + 89, y), 248) << "the list's frame at " << y;
            ASSERT_EQ(v.pixel(X + 91, y), 0) << "the margin at " << y;
        }
        for (int r = 0; r < 51; ++r)
            for (int c = 0; c < 13; ++c) {
                const int x = X + 76 + c, y = T + 12 + r;
                // The stored image has the thumb in its top position, so inside the track it can
                // match only an unscrolled list. The rest of the bar must stay the same on every
                // screen.
                if (x >= X + 78 && x <= X + 86 && y >= T + 27 && y <= T + 47) continue;  // the thumb's track
                ASSERT_EQ(v.pixel(x, y), bar[4 + 13 * static_cast<std::size_t>(r) + static_cast<std::size_t>(c)])
                    << c << "," << r;
            }
    }
}

}  // namespace
