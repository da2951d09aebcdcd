/*
 * Renders script data as UTF-8 text: one item by kind and number, or all rooms as a Graphviz
 * graph. Both entry points look items up in the store they are given and convert the game's bytes
 * with kamenicky::to_utf8(). The lookups use the store's own state: room_exists() moves the
 * cursor, and a description is read back from s.description after lookup_description(). Items that
 * are not found give nullopt, and rooms that do not exist are left out of the graph.
 */
#include "tools/script/script_show.h"

#include <array>
#include <vector>

#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "game/script/text_lookup.h"
#include "platform/kamenicky.h"

namespace marvo {

namespace {

// The text starts at index 2 of the buffer and is returned with its closing ';'. A text that is
// not found gives an empty string.
std::string text_of(ScriptStore& s, std::uint16_t n)
{
    TextBuffer buffer{};
    if (!lookup_text(s, n, buffer)) return {};
    std::string text;
    for (std::size_t i = 2; i < buffer.size(); ++i) {
        text += static_cast<char>(buffer[i]);
        if (buffer[i] == ';') break;
    }
    return text;
}

bool room_exists(ScriptStore& s, std::uint16_t room)
{
    // Set before each search, so the answer does not depend on where an earlier lookup left the
    // cursor.
    s.cursor = kRoomRecordsStart;
    return search_record(s, '$', room);
}

std::string dot_escape(std::string_view utf8)
{
    std::string out;
    for (char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The first few words of a room's text, for its label.
std::string first_words(std::string text)
{
    if (!text.empty() && text.back() == ';') text.pop_back();
    std::string out;
    int words = 0;
    bool in_word = false;
    for (char c : text) {
        const bool space = c == ' ';
        // The start of a fifth word cuts the label: "You are in a dark cave;" becomes "You are in
        // a...".
        if (!space && !in_word && ++words > 4) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            return out + "...";
        }
        in_word = !space;
        if (!(space && out.empty())) out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Indexed like RoomRecord::exits, so the order must match the directions there.
constexpr std::array<const char*, kDirectionCount> kDirectionWords = {"sever", "jih",    "východ",
                                                                      "západ", "nahoru", "dolů"};

}  // namespace

std::optional<std::string> show_script_item(ScriptStore& s, std::string_view what, std::uint16_t n)
{
    const std::string num = std::to_string(n);
    if (what == "text") {
        TextBuffer probe{};
        // Looked up first because text_of() returns an empty string for a missing text, which
        // could not be told from an empty one.
        if (!lookup_text(s, n, probe)) return std::nullopt;
        return kamenicky::to_utf8(text_of(s, n));
    }
    if (what == "description") {
        if (!lookup_description(s, n)) return std::nullopt;
        const std::uint16_t c = description_count(s);
        std::string d;
        // c is used as the index of the last character, not as a length, and the buffer's size
        // bounds it as well.
        for (std::size_t i = 2; i <= c && i < s.description.size(); ++i) d += static_cast<char>(s.description[i]);
        return kamenicky::to_utf8(d);
    }
    if (what == "room") {
        if (!room_exists(s, n)) return std::nullopt;
        const RoomRecord r = read_room(s, n, RoomStart::kFrom7600);
        std::string line = "room " + num + " text " + std::to_string(r.text) + " exits";
        for (std::uint16_t e : r.exits) line += " " + std::to_string(e);
        return line;
    }
    if (what == "object") {
        // read_object() fills a World of its own, made just for this answer; the location comes
        // back separately as the return value.
        World w;
        const auto location = read_object(s, w, n, ObjectStart::kFromStart);
        if (!location) return std::nullopt;
        return "object " + num + " name \"" + kamenicky::to_utf8(w.name_of(n)) + "\" takeable " +
               std::to_string(w.takeable_of(n)) + " count " + std::to_string(w.count_of(n)) + " carry-only " +
               std::to_string(w.carry_only_of(n)) + " location " + std::to_string(*location);
    }
    return std::nullopt;
}

std::string room_map_dot(ScriptStore& s)
{
    std::vector<std::uint16_t> rooms;
    std::array<RoomRecord, kRoomCount + 1> record{};
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        if (!room_exists(s, static_cast<std::uint16_t>(r))) continue;
        rooms.push_back(static_cast<std::uint16_t>(r));
        record[r] = read_room(s, static_cast<std::uint16_t>(r), RoomStart::kFrom7600);
    }
    auto leads_to = [&](unsigned from, unsigned to) {
        // An exit may hold a number outside the room range; this test keeps it from indexing
        // record. Such an exit counts as one without a way back and is drawn dashed.
        if (!World::in_rooms(from)) return -1;
        for (unsigned d = 0; d < kDirectionCount; ++d)
            if (record[from].exits[d] == to) return static_cast<int>(d);
        return -1;
    };

    std::string dot = "digraph marvolex {\n  node [shape=box, fontsize=10];\n  edge [fontsize=8];\n";
    for (std::uint16_t r : rooms) {
        const std::string words = kamenicky::to_utf8(first_words(text_of(s, record[r].text)));
        dot += "  r" + std::to_string(r) + " [label=\"" + std::to_string(r) + "\\n" + dot_escape(words) + "\"];\n";
    }
    for (std::uint16_t a : rooms) {
        for (unsigned d = 0; d < kDirectionCount; ++d) {
            const unsigned b = record[a].exits[d];
            if (b == 0) continue;
            const std::string target = "r" + std::to_string(b);
            const int back = leads_to(b, a);
            if (back < 0) {
                dot += "  r" + std::to_string(a) + " -> " + target + " [label=\"" + kDirectionWords[d] +
                       "\", style=dashed];\n";
            } else if (a < b || (a == b && static_cast<int>(d) <= back)) {
                // Both ways: one line, drawn from the lower room number.
                dot += "  r" + std::to_string(a) + " -> " + target + " [dir=none, label=\"" + kDirectionWords[d] +
                       " / " + kDirectionWords[back] + "\"];\n";
            }
        }
    }
    dot += "}\n";
    return dot;
}

}  // namespace marvo
