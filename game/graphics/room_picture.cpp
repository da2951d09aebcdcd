#include "game/graphics/room_picture.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/graphics/graphics_parts.h"
#include "game/graphics/grey.h"
#include "game/graphics/palette.h"
#include "game/graphics/pointer_cross.h"
#include "platform/dos_file.h"

namespace marvo {

namespace {

std::uint32_t le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// Reads the packed record of index entry `i` into `packed`: the count of bytes the read
// brought (fewer than the entry's size where the file ends first), or nothing when the file
// has no such entry or the entry's size is 0 or over 10,000. A file that ends inside the
// word K or inside the entry ends the program with run-time error 100.
std::optional<std::size_t> read_record(DosFile& f, std::uint16_t i, std::span<std::uint8_t, kMaxPackedRecord> packed)
{
    std::array<std::uint8_t, 2> top{};
    f.read(top);
    if (i > le16(top.data())) return std::nullopt;

    const std::uint32_t entry_at = 2 + static_cast<std::uint32_t>(kPictureIndexEntry) * i;
    std::array<std::uint8_t, kPictureIndexEntry> entry{};
    f.seek(entry_at);
    f.read(entry);
    const std::uint32_t offset = le32(entry.data());
    const std::uint32_t size = le16(entry.data() + 4);
    if (size == 0 || size > kMaxPackedRecord) return std::nullopt;

    f.seek(offset);
    const std::size_t got = f.read_some(packed.first(size));
    if (got == 0) return std::nullopt;
    return got;
}

}  // namespace

std::optional<std::size_t> unpack_picture_record(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out)
{
    if (packed.empty()) return std::nullopt;
    const std::uint8_t marker = packed[0];
    std::size_t n = 0;
    for (std::size_t j = 1; j < packed.size();) {
        if (packed[j] == marker) {
            if (j + 2 >= packed.size()) return std::nullopt;
            const std::size_t count = packed[j + 1];
            if (count > out.size() - n) return std::nullopt;
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(n), count, packed[j + 2]);
            n += count;
            j += 3;
        } else {
            if (n == out.size()) return std::nullopt;
            out[n++] = packed[j++];
        }
    }
    return n;
}

std::optional<PictureSize> picture_size(std::span<const std::uint8_t> unpacked)
{
    if (unpacked.size() < kPictureHeader) return std::nullopt;
    const PictureSize s{static_cast<std::uint16_t>(le16(&unpacked[kPaletteBytes])),
                        static_cast<std::uint16_t>(le16(&unpacked[kPaletteBytes + 2]))};
    const std::size_t pixels = static_cast<std::size_t>(s.width) * s.height;
    if (pixels > kMaxPicturePixels || unpacked.size() - kPictureHeader < pixels) return std::nullopt;
    return s;
}

void show_picture(GraphicsParts& game, std::uint16_t picture)
{
    pointer_hide(game);
    const std::uint16_t i = static_cast<std::uint16_t>(picture - 1);  // picture 0 asks for 65535
    const auto path = game.pc.find_data_file(kPictureFileName);
    if (!path) return;
    DosFile f;
    if (!f.open_read(*path)) return;

    // The two buffers live only for this call, as the loader took them from the heap.
    auto packed = std::make_unique<std::array<std::uint8_t, kMaxPackedRecord>>();
    auto unpacked = std::make_unique<std::array<std::uint8_t, kMaxUnpackedRecord>>();
    const auto got = read_record(f, i, *packed);
    f.close();
    if (!got) return;
    const auto n = unpack_picture_record(std::span(*packed).first(*got), *unpacked);
    if (!n) return;
    const std::span<const std::uint8_t> record = std::span(*unpacked).first(*n);
    const auto size = picture_size(record);
    if (!size) return;

    PaletteBlock& palette = game.text.picture_palette;
    std::copy_n(record.begin(), kPaletteBytes, palette.begin());
    if (is_mono(game.config)) grey_palette(palette);
    load_palette(game.pc, palette);
    const std::size_t block = 4 + static_cast<std::size_t>(size->width) * size->height;
    game.bgi.putimage(kPictureX, kPictureY, record.subspan(kPaletteBytes, block), bgi::COPY_PUT);
}

void show_room_picture(GraphicsParts& game, std::uint16_t room) { show_picture(game, game.world.picture_of(room)); }

}  // namespace marvo
