// The saved-game file: 3,914 bytes, every number a little-endian 16-bit word, the last
// byte the sum of all the others. It carries the slot's name, the step count, the
// current room, the tables of the world and every room's exits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/saves/save_slots.h"
#include "game/script/world.h"

namespace marvo {

inline constexpr std::size_t kSaveFileSize = 3914;
inline constexpr std::size_t kSavePayloadSize = kSaveFileSize - 1;

// Where the fields start.
namespace save_at {
inline constexpr std::size_t kName = 0;  // length byte, then 22 characters
inline constexpr std::size_t kSteps = 23;
inline constexpr std::size_t kRoom = 25;
inline constexpr std::size_t kLocations = 27;   // entries 1..300
inline constexpr std::size_t kTakeable = 627;   // entries 1..300
inline constexpr std::size_t kCounts = 927;     // objects 1..98
inline constexpr std::size_t kPictures = 1123;  // rooms 1..155
inline constexpr std::size_t kRooms = 1433;     // 155 records of 16 bytes
inline constexpr std::size_t kRoomRecordSize = 16;
inline constexpr std::size_t kChecksum = 3913;
}  // namespace save_at

// One room record of the file: the room's number, its text number, its six exits.
struct SavedRoom {
    std::uint16_t room = 0;
    RoomRecord record;
    bool operator==(const SavedRoom&) const = default;
};

// Everything a saved game holds, as plain values.
struct SavedGame {
    std::string name;  // Kamenický, at most 22 characters
    std::uint16_t steps = 0;
    std::uint16_t room = 0;
    std::array<std::uint16_t, kStateCount + 1> location{};  // index 0 unused
    std::array<std::uint8_t, kStateCount + 1> takeable{};
    std::array<std::uint16_t, kObjectCount + 1> count{};
    std::array<std::uint16_t, kRoomCount + 1> picture{};
    std::array<SavedRoom, kRoomCount + 1> rooms{};  // records 1..155 in file order
    bool operator==(const SavedGame&) const = default;
};

using SaveFileBytes = std::array<std::uint8_t, kSaveFileSize>;

// The sum of the payload bytes (0..3912) modulo 256.
std::uint8_t save_checksum(std::span<const std::uint8_t> bytes);

// The file's bytes, checksum included. A name longer than 22 characters keeps its first 22;
// the filler after the name is zeros.
SaveFileBytes encode_saved_game(const SavedGame& game);

// What a file says, whether or not its checksum holds; nullopt when it is shorter than
// 3,914 bytes. A name whose length byte claims more than 22 characters keeps 22.
std::optional<SavedGame> decode_saved_game(std::span<const std::uint8_t> bytes);

// The file is whole: 3,914 bytes or more (the rest is not read) and its checksum holds.
bool save_file_intact(std::span<const std::uint8_t> bytes);

}  // namespace marvo
