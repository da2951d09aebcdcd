/*
 * Checks the two ways a program sees keys: the buffer that push fills and read_byte empties, and
 * the port value, whose top bit marks a release. A key without an ASCII code takes two reads from
 * the buffer, and a press on the port must not be lost to a quick release. A table pins the key
 * names to their codes.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/keys.h"

using namespace marvo;

TEST(Keyboard, ExtendedKeysComeAsZeroThenTheScanCode)
{
    Keyboard kb;
    kb.push(key_for_char('a'));
    kb.push(*key_by_name("Up"));
    kb.push(*key_by_name("Enter"));
    ASSERT_TRUE(kb.waiting());
    EXPECT_EQ(kb.read_byte(), 'a');
    EXPECT_EQ(kb.read_byte(), 0);
    EXPECT_TRUE(kb.waiting()) << "the second byte of an extended key is still waiting";
    EXPECT_EQ(kb.read_byte(), scan::Up);
    EXPECT_EQ(kb.read_byte(), 13);
    EXPECT_FALSE(kb.waiting());
}

TEST(Keyboard, AFullBufferDropsFurtherKeys)
{
    Keyboard kb;
    for (int i = 0; i < 20; ++i) kb.push(key_for_char(static_cast<std::uint8_t>('a' + i)));
    int n = 0;
    while (kb.waiting()) {
        // The bytes must run on from 'a' without a gap, so a full buffer loses the newest keys and
        // keeps the oldest.
        EXPECT_EQ(kb.read_byte(), 'a' + n);
        ++n;
    }
    EXPECT_EQ(n, static_cast<int>(Keyboard::kCapacity));
}

TEST(Keyboard, PortSixtyStartsWithAReleaseSoNoKeySeemsPressed)
{
    Keyboard kb;
    EXPECT_NE(kb.port_60() & 0x80, 0);
}

TEST(Keyboard, APressLetGoBeforeTheProgramLooksIsSeenOnce)
{
    Keyboard kb;
    kb.set_port_60(0x01);
    // 0x81 is 0x01 with the release bit set. It arrives before any reading, so the press has to be
    // kept for the first one.
    kb.set_port_60(0x81);
    EXPECT_EQ(kb.read_port_60(), 0x01) << "the press first";
    EXPECT_EQ(kb.read_port_60(), 0x81) << "then the release";
    EXPECT_EQ(kb.read_port_60(), 0x81);
    kb.set_port_60(0x1C);
    EXPECT_EQ(kb.read_port_60(), 0x1C) << "a key still down";
    EXPECT_EQ(kb.read_port_60(), 0x1C);
}

TEST(Keys, NamesOfTheEventList)
{
    struct Case {
        const char* name;
        std::uint8_t ascii, scan;
    };
    const Case cases[] = {
        {"a", 'a', 0x1E},     {"Z", 'Z', 0x2C},   {"7", '7', 0x08},       {"Enter", 13, 0x1C}, {"Esc", 27, 0x01},
        {"Space", ' ', 0x39}, {"Tab", 9, 0x0F},   {"Backspace", 8, 0x0E}, {"Up", 0, 0x48},     {"Down", 0, 0x50},
        {"Left", 0, 0x4B},    {"Right", 0, 0x4D}, {"F1", 0, 0x3B},        {"F5", 0, 0x3F},     {"F10", 0, 0x44},
        {"Alt+P", 0, 0x19},   {"Alt+x", 0, 0x2D}, {"Home", 0, 0x47},      {"Del", 0, 0x53},
    };
    for (const auto& c : cases) {
        auto k = key_by_name(c.name);
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(k->ascii, c.ascii) << c.name;
        EXPECT_EQ(k->scan, c.scan) << c.name;
    }
    // A name must match as a whole: "Enterr" and "ab" begin with good names and are still refused.
    for (const char* bad : {"", "F11", "Alt+1", "Enterr", "ab"}) EXPECT_FALSE(key_by_name(bad)) << bad;
}
