/*
 * Starts run_key_loop on a freshly drawn menu, feeds it scripted keys, and compares how the loop
 * ended, the marked item, the two config values and the colours on the screen. Two KeySource fakes
 * stand in for the keyboard, and they differ in when new keys turn up: in one a read with nothing
 * waiting brings the next burst, in the other a check that finds nothing does. Both throw once
 * their script is used up, so a loop that misses its end fails the test instead of hanging.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "setup/key_loop.h"

using namespace marvo::setup;

namespace {

// Keys arrive in bursts: the keys of one burst are all waiting at once; the next burst
// comes only when the program waits for a key with none waiting.
class ScriptedKeys : public KeySource {
public:
    explicit ScriptedKeys(std::vector<std::vector<std::uint8_t>> bursts) : bursts_(bursts.begin(), bursts.end()) {}
    // Counts only the current burst, so a loop that empties the queue while this holds stops
    // before the next burst.
    bool key_waiting() override { return !waiting_.empty(); }
    std::uint8_t read_key() override
    {
        // A burst must hold at least one key, because front() below is taken without another
        // check.
        if (waiting_.empty()) {
            if (bursts_.empty()) throw std::runtime_error("the program waits for a key after the last one");
            waiting_.assign(bursts_.front().begin(), bursts_.front().end());
            bursts_.pop_front();
        }
        std::uint8_t k = waiting_.front();
        waiting_.pop_front();
        return k;
    }

private:
    std::deque<std::vector<std::uint8_t>> bursts_;
    std::deque<std::uint8_t> waiting_;
};

// An extended key is two bytes, 0 and then the scan code, so it takes two calls of read_key().
const std::vector<std::uint8_t> kUp{0, key::kScanUp};
const std::vector<std::uint8_t> kDown{0, key::kScanDown};
const std::vector<std::uint8_t> kEnter{key::kEnter};
const std::vector<std::uint8_t> kEsc{key::kEsc};

struct LoopCase {
    const char* what;
    std::vector<std::vector<std::uint8_t>> bursts;
    MenuEnd end;
    int marked;
    int monitor, control;
};

}  // namespace

TEST(KeyLoop, MovesTheMarkAndSwitchesValues)
{
    // In the typed-ahead case 13 switches the monitor to 2, and 0, 0x50, 27 are still waiting at
    // that moment. They must vanish, so the mark stays on 1 and the loop ends on the Esc of the
    // second burst. In the last case the 0 turns 13 into a scan code, so the monitor stays 1.
    const LoopCase cases[] = {
        {"Esc at once", {kEsc}, MenuEnd::Escape, 1, 1, 1},
        {"Up on item 1 stays", {kUp, kDown, kEsc}, MenuEnd::Escape, 2, 1, 1},
        {"Down on item 4 stays", {kDown, kDown, kDown, kDown, kUp, kEsc}, MenuEnd::Escape, 3, 1, 1},
        {"Enter on item 1 twice", {kEnter, kEnter, kEsc}, MenuEnd::Escape, 1, 1, 1},
        {"Enter on item 1", {kEnter, kEsc}, MenuEnd::Escape, 1, 2, 1},
        {"Enter on item 2", {kDown, kEnter, kEsc}, MenuEnd::Escape, 2, 1, 2},
        {"item 3 saves", {kEnter, kDown, kDown, kEnter}, MenuEnd::Save, 3, 2, 1},
        {"item 4 leaves", {kDown, kDown, kDown, kEnter}, MenuEnd::Leave, 4, 1, 1},
        {"keys typed ahead of a switch are dropped", {{13, 0, 0x50, 27}, kEsc}, MenuEnd::Escape, 1, 2, 1},
        {"other keys do nothing", {{'a', 3, ' ', 0, 0x4B, 0, 0x1C}, kEsc}, MenuEnd::Escape, 1, 1, 1},
        {"a scan code is not a key", {{0, 13}, {0, 27}, kEsc}, MenuEnd::Escape, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupMenu menu;
        build_item_texts(menu);
        TextScreen screen;
        draw_setup_screen(screen, menu);
        draw_item(screen, menu, 1, true);
        ScriptedKeys keys(c.bursts);

        EXPECT_EQ(run_key_loop(menu, screen, keys), c.end);
        EXPECT_EQ(menu.marked, c.marked);
        EXPECT_EQ(menu.config.monitor, c.monitor);
        EXPECT_EQ(menu.config.control, c.control);

        // Exactly the marked item shows on cyan, and the screen shows the values.
        const int rows[4] = {11, 12, 14, 15};
        // The high four bits of an attribute are the background. Row 13 is missing from the rows
        // because a separator lies between items 2 and 3.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(screen.at(9, rows[n - 1]).attr >> 4, n == c.marked ? colour::kCyan : colour::kBlue) << n;
        // The value names start in column 54, so column 58 holds the first letter after "VGA ",
        // which tells "color" from "mono".
        EXPECT_EQ(screen.at(58, 11).ch, c.monitor == 2 ? 'm' : 'c');
        EXPECT_EQ(screen.at(54, 12).ch, c.control == 2 ? 'M' : 'K');
    }
}

namespace {

// The keys of `late` come in while the program redraws after a switch: the first time it
// looks for waiting keys and finds none, they start to arrive.
class KeysDuringRedraw : public KeySource {
public:
    KeysDuringRedraw(std::vector<std::uint8_t> first, std::vector<std::uint8_t> late, std::vector<std::uint8_t> last)
        : waiting_(first.begin(), first.end()), late_(std::move(late)), last_(std::move(last))
    {}
    bool key_waiting() override
    {
        // The late keys arrive in the same call that answers false: the caller hears that nothing
        // waits, and its next check finds them. From then on late_ is empty and the refill adds
        // nothing.
        if (!waiting_.empty()) return true;
        waiting_.assign(late_.begin(), late_.end());
        late_.clear();
        return false;
    }
    std::uint8_t read_key() override
    {
        // The last keys come only after the late ones are gone, whether the loop dropped them or
        // acted on them.
        if (waiting_.empty()) {
            if (last_.empty()) throw std::runtime_error("the program waits for a key after the last one");
            waiting_.assign(last_.begin(), last_.end());
            last_.clear();
        }
        std::uint8_t k = waiting_.front();
        waiting_.pop_front();
        return k;
    }

private:
    std::deque<std::uint8_t> waiting_;
    std::vector<std::uint8_t> late_;
    std::vector<std::uint8_t> last_;
};

}  // namespace

// Kept late keys would show in both rounds. From item 1, Down, Enter, Up would bring the mark back
// to 1 but leave control at 2; from item 2, Down and Enter would land on item 3 and end with Save
// instead of Escape.
TEST(KeyLoop, KeysTypedWhileTheSwitchedItemIsDrawnAreDropped)
{
    for (int item : {1, 2}) {
        SCOPED_TRACE(item);
        SetupMenu menu;
        build_item_texts(menu);
        TextScreen screen;
        draw_setup_screen(screen, menu);
        menu.marked = item;
        draw_item(screen, menu, item, true);
        KeysDuringRedraw keys({key::kEnter}, {0, key::kScanDown, key::kEnter, 0, key::kScanUp}, {key::kEsc});

        EXPECT_EQ(run_key_loop(menu, screen, keys), MenuEnd::Escape);
        EXPECT_EQ(menu.marked, item);
        EXPECT_EQ(menu.config.monitor, item == 1 ? 2 : 1);
        EXPECT_EQ(menu.config.control, item == 2 ? 2 : 1);
    }
}
