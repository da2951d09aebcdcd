// The room pictures of MARVODAT.FIL: an index of records, each a run-length packed palette
// and image block. Showing a room loads the picture's whole palette (grey on a mono
// monitor) and draws the picture at the top left of the screen.
//
// The file: u16 K (the number of pictures minus one), then for records 0..K a u32 offset
// and a u16 size, all little-endian; picture p is record p - 1. A record is a marker byte M,
// then items: a byte other than M stands for itself, M n v for n copies of v.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace marvo {

struct GraphicsParts;

constexpr char kPictureFileName[] = "marvodat.fil";
constexpr std::size_t kPictureIndexEntry = 6;
constexpr std::size_t kMaxPackedRecord = 10000;
constexpr std::size_t kMaxUnpackedRecord = 12000;
constexpr std::size_t kPictureHeader = 772;  // the palette, then the width and height words
constexpr std::size_t kMaxPicturePixels = kMaxUnpackedRecord - kPictureHeader;  // 11,228
constexpr int kPictureX = 9;
constexpr int kPictureY = 0;

// Unpacks `packed` (marker first) into `out`. The count of unpacked bytes, or nothing when an
// item is cut short or the bytes would not fit `out`.
std::optional<std::size_t> unpack_picture_record(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out);

struct PictureSize {
    std::uint16_t width = 0, height = 0;
};
// The size of the picture in an unpacked record, or nothing when the record holds no whole
// palette and image block or the image is over 11,228 pixels.
std::optional<PictureSize> picture_size(std::span<const std::uint8_t> unpacked);

// Shows picture number `picture` (1..K + 1) of MARVODAT.FIL. Nothing is drawn and the
// palette stays when the file is missing, the number is 0 or beyond the index, or the
// record is broken; a file that ends inside the index entry it needs raises run-time
// error 100. The mouse pointer is hidden and stays hidden.
void show_picture(GraphicsParts& game, std::uint16_t picture);
// Shows the picture of `room` (1..155) from the world's picture table.
void show_room_picture(GraphicsParts& game, std::uint16_t room);

}  // namespace marvo
