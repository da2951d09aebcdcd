// Unpacking a picture record and the limits of its image.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/graphics/room_picture.h"
#include "tests/pictures/picture_files.h"

namespace {

using namespace marvo;
using picture_test::Bytes;

// Hands the unpacker a buffer of exactly `room` bytes and cuts it to the returned count, so a
// comparison sees the unpacked bytes and not the zeros behind them. A refusal becomes nullopt,
// which keeps it apart from a record that unpacks to nothing.
std::optional<Bytes> unpack(const Bytes& packed, std::size_t room = kMaxUnpackedRecord)
{
    Bytes out(room);
    const auto n = unpack_picture_record(packed, out);
    if (!n) return std::nullopt;
    out.resize(*n);
    return out;
}

TEST(UnpackPictureRecord, Items)
{
    struct Case {
        const char* what;
        Bytes packed;
        std::optional<Bytes> unpacked;
    } cases[] = {
        {"no marker in the data: copied after the marker", {0xEE, 1, 2, 3, 0xEF}, Bytes{1, 2, 3, 0xEF}},
        {"M 0 v stands for nothing", {0xEE, 7, 0xEE, 0, 9, 8}, Bytes{7, 8}},
        {"M 1 M is the marker's own value", {0xEE, 0xEE, 1, 0xEE}, Bytes{0xEE}},
        {"M n v", {0x00, 5, 0x00, 3, 0x41, 6}, Bytes{5, 0x41, 0x41, 0x41, 6}},
        {"the marker alone is an empty record", {0xEE}, Bytes{}},
        {"nothing at all", {}, std::nullopt},
        {"a run cut after M", {0xEE, 1, 0xEE}, std::nullopt},
        {"a run cut after M n", {0xEE, 1, 0xEE, 4}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(unpack(c.packed), c.unpacked) << c.what;

    // 255 is the largest count one byte can hold, so this is the longest single run: four packed
    // bytes, marker included, give 255.
    const auto full = unpack({0xEE, 0xEE, 255, 7});
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, Bytes(255, 7));
}

TEST(UnpackPictureRecord, NeverWritesPastItsOutput)
{
    // Twelve thousand and one bytes in runs: one too many for the unpacking buffer.
    Bytes packed{0xEE};
    for (int k = 0; k < 47; ++k) packed.insert(packed.end(), {0xEE, 255, 1});
    packed.insert(packed.end(), {0xEE, 15, 1});  // 47 * 255 + 15 = 12,000
    ASSERT_TRUE(unpack(packed));
    EXPECT_EQ(unpack(packed)->size(), 12000u);
    // A plain 2 is byte 12,001. The same data passed just above without it, so the limit lies
    // exactly between the two sizes.
    packed.push_back(2);
    EXPECT_FALSE(unpack(packed));
    // Both ways of writing must respect a two-byte buffer: here the third copied byte is one too
    // many, in the next line a single run of three.
    EXPECT_FALSE(unpack({0xEE, 1, 2, 3}, 2));
    EXPECT_FALSE(unpack({0xEE, 0xEE, 3, 1}, 2));
}

TEST(PictureSize, TheImageMustBeWholeAndWithinItsLimit)
{
    // Builds 768 zero bytes, then width and height as words with the low byte first, then the
    // pixels: 160 by 70 gives A0 00 46 00. The pixel count is passed separately from the size, so
    // a case can hold too few or too many.
    auto record = [](std::uint16_t w, std::uint16_t h, std::size_t pixels) {
        Bytes b(768, 0);
        b.insert(b.end(), {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8),
                           static_cast<std::uint8_t>(h & 0xFF), static_cast<std::uint8_t>(h >> 8)});
        b.resize(b.size() + pixels);
        return b;
    };
    // The size words end at byte 772, so 771 bytes cannot hold them. 401 * 28 = 11,228 pixels is
    // the most accepted, and 772 + 11,228 = 12,000. A width of 0 needs no pixels and is still a
    // valid size.
    struct Case {
        const char* what;
        Bytes unpacked;
        bool ok;
    } cases[] = {
        {"exact", record(160, 70, 11200), true},
        {"more bytes than the image needs", record(10, 10, 200), true},
        {"the largest picture", record(401, 28, 11228), true},
        {"one pixel over the limit", record(11229, 1, 11229), false},
        {"pixels missing", record(160, 70, 11199), false},
        {"no room for the size words", Bytes(771, 0), false},
        {"an empty image", record(0, 5, 0), true},
    };
    for (const auto& c : cases) EXPECT_EQ(picture_size(c.unpacked).has_value(), c.ok) << c.what;
    EXPECT_EQ(picture_size(record(160, 70, 11200))->width, 160);
    EXPECT_EQ(picture_size(record(160, 70, 11200))->height, 70);
}

}  // namespace
