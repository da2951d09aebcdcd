// The world tables: where each object is, the objects' names, flags and counts, the state
// entries the rules use, the picture of each room, and where the player is. Every table is
// indexed from 1; an index outside a table changes nothing and reads as 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace marvo {

inline constexpr unsigned kRoomCount = 155;
inline constexpr unsigned kObjectCount = 98;
inline constexpr unsigned kStateCount = 300;  // entries 1..98 are object locations
inline constexpr unsigned kNameLength = 20;

// Object locations besides room numbers (0 and anything else: nowhere).
inline constexpr std::uint16_t kCarried = 65535;
inline constexpr std::uint16_t kOutOfPlay = 65000;

// Room 30 is dark: without the lamp (object 95) in hand, coming in from the east or from
// above shows only black where its picture would be. The lamp is the one object the engine
// itself tests, whatever the rules say of it.
inline constexpr std::uint16_t kDarkRoom = 30;
inline constexpr std::uint16_t kLamp = 95;

// Exits in the order the room records hold them; direction numbers are index + 1.
enum Direction : unsigned { kNorth, kSouth, kEast, kWest, kUp, kDown };
inline constexpr unsigned kDirectionCount = 6;

// A room record as `read_room` gives it: its text record and six exits (0: none).
struct RoomRecord {
    std::uint16_t text = 0;
    std::array<std::uint16_t, kDirectionCount> exits{};
    bool operator==(const RoomRecord&) const = default;
};

struct World {
    std::array<std::uint16_t, kStateCount + 1> location{};  // objects 1..98, then states 99..300
    std::array<std::string, kObjectCount + 1> name{};       // Kamenický, at most 20 characters
    std::array<std::uint8_t, kStateCount + 1> takeable{};   // set from the script for 1..98 only
    std::array<std::uint8_t, kStateCount + 1> carry_only{};
    std::array<std::uint16_t, kObjectCount + 1> count{};
    std::array<std::uint16_t, kRoomCount + 1> picture{};

    std::uint16_t current_room = 0;
    std::uint16_t step_count = 0;  // saturates at 65535
    RoomRecord room_view;          // the current room, re-read before each use
    RoomRecord scratch_room;       // for the exit-changing action and saved games

    std::uint16_t location_of(unsigned k) const { return in_states(k) ? location[k] : 0; }
    void set_location(unsigned k, std::uint16_t v)
    {
        if (in_states(k)) location[k] = v;
    }
    std::uint16_t count_of(unsigned n) const { return in_objects(n) ? count[n] : 0; }
    void set_count(unsigned n, std::uint16_t c)
    {
        if (in_objects(n)) count[n] = c;
    }
    std::uint8_t takeable_of(unsigned k) const { return in_states(k) ? takeable[k] : 0; }
    std::uint8_t carry_only_of(unsigned k) const { return in_states(k) ? carry_only[k] : 0; }
    std::string name_of(unsigned n) const { return in_objects(n) ? name[n] : std::string(); }
    std::uint16_t picture_of(unsigned room) const { return in_rooms(room) ? picture[room] : 0; }

    static constexpr bool in_rooms(unsigned r) { return r >= 1 && r <= kRoomCount; }
    static constexpr bool in_objects(unsigned n) { return n >= 1 && n <= kObjectCount; }
    static constexpr bool in_states(unsigned k) { return k >= 1 && k <= kStateCount; }
};

// The start of the program: takeable flags, carry-only flags and locations 1..300 := 0.
void clear_world_tables(World& w);

}  // namespace marvo
