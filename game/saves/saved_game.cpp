/*
 * Turns a `SavedGame` into the fixed-size image of a save file and back. Encoding and decoding use
 * the same offsets field by field, so a change of layout must be made in both. Decoding checks
 * only the length; a caller that needs a whole file asks `save_file_intact` first.
 */
#include "game/saves/saved_game.h"

#include <algorithm>

namespace marvo {

namespace {

void put16(SaveFileBytes& b, std::size_t at, std::uint16_t v)
{
    // Low byte first: 300 (0x012C) is stored as 2C 01.
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::uint8_t save_checksum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    // Stops before the checksum byte, so the result is the same whether or not that byte is
    // already filled in.
    for (std::size_t i = 0; i < kSavePayloadSize && i < bytes.size(); ++i) sum += bytes[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

SaveFileBytes encode_saved_game(const SavedGame& g)
{
    SaveFileBytes b{};
    const std::size_t n = std::min<std::size_t>(g.name.size(), kSlotNameLength);
    b[save_at::kName] = static_cast<std::uint8_t>(n);
    std::copy_n(g.name.begin(), n, b.begin() + 1);
    put16(b, save_at::kSteps, g.steps);
    put16(b, save_at::kRoom, g.room);
    for (unsigned k = 1; k <= kStateCount; ++k) {
        // Entry k sits at k - 1: location 300 starts at 27 + 598 = 625 and ends just before the
        // takeable table at 627.
        put16(b, save_at::kLocations + 2 * (k - 1), g.location[k]);
        b[save_at::kTakeable + k - 1] = g.takeable[k];
    }
    for (unsigned n2 = 1; n2 <= kObjectCount; ++n2) put16(b, save_at::kCounts + 2 * (n2 - 1), g.count[n2]);
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        put16(b, save_at::kPictures + 2 * (r - 1), g.picture[r]);
        // Room 155 starts at 1433 + 16 * 154 = 3897, so its 16 bytes end at 3912, right before the
        // checksum.
        const std::size_t at = save_at::kRooms + save_at::kRoomRecordSize * (r - 1);
        const SavedRoom& room = g.rooms[r];
        put16(b, at, room.room);
        put16(b, at + 2, room.record.text);
        for (unsigned d = 0; d < kDirectionCount; ++d) put16(b, at + 4 + 2 * d, room.record.exits[d]);
    }
    // Must come after every other field, since it sums them.
    b[save_at::kChecksum] = save_checksum(b);
    return b;
}

std::optional<SavedGame> decode_saved_game(std::span<const std::uint8_t> b)
{
    // This one test keeps all the fixed offsets below within the span.
    if (b.size() < kSaveFileSize) return std::nullopt;
    SavedGame g;
    const std::size_t n = std::min<std::size_t>(b[save_at::kName], kSlotNameLength);
    g.name.assign(reinterpret_cast<const char*>(b.data() + 1), n);
    g.steps = get16(b, save_at::kSteps);
    g.room = get16(b, save_at::kRoom);
    for (unsigned k = 1; k <= kStateCount; ++k) {
        g.location[k] = get16(b, save_at::kLocations + 2 * (k - 1));
        g.takeable[k] = b[save_at::kTakeable + k - 1];
    }
    for (unsigned n2 = 1; n2 <= kObjectCount; ++n2) g.count[n2] = get16(b, save_at::kCounts + 2 * (n2 - 1));
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        g.picture[r] = get16(b, save_at::kPictures + 2 * (r - 1));
        const std::size_t at = save_at::kRooms + save_at::kRoomRecordSize * (r - 1);
        SavedRoom& room = g.rooms[r];
        room.room = get16(b, at);
        room.record.text = get16(b, at + 2);
        for (unsigned d = 0; d < kDirectionCount; ++d) room.record.exits[d] = get16(b, at + 4 + 2 * d);
    }
    return g;
}

bool save_file_intact(std::span<const std::uint8_t> bytes)
{
    // The length is tested first, so the checksum byte is read only if it exists.
    return bytes.size() >= kSaveFileSize && bytes[save_at::kChecksum] == save_checksum(bytes);
}

}  // namespace marvo
