// An index a tool that scans the same text over and over (the solver) may attach to the
// script store: from every position, where the next marker or comment opening stands, and
// the outcome of every record search already made. The game never attaches one. Every scan
// answers exactly as it does without: the index knows which bytes its answers rest on (the
// markers, the comment braces and the numbers after the markers) and a write to one of them
// drops it from the store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/script/script_store.h"

namespace marvo {

// The markers the index knows: the four triggers, then rooms, texts and objects.
inline constexpr std::array<std::uint8_t, 7> kIndexedMarkers = {'#', '~', '_', '%', '$', '@', '|'};

class ScanIndex {
public:
    // The index of the text `s` holds now (its length L and its bytes).
    explicit ScanIndex(const ScriptStore& s);

    // True when the index answers for the text `s`: built for its length and size, and no
    // byte it rests on differs from `s`'s (the caller says which positions may differ).
    bool fits(const ScriptStore& s) const { return s.length == length_ && s.buffer.size() == size_; }
    // True when the byte at `pos` is one the index's answers rest on.
    bool rests_on(std::size_t pos) const { return pos < rests_on_.size() && rests_on_[pos] != 0; }

    // True for a byte the index would have to know wherever it stands: a marker or a brace.
    static bool knows_byte(std::uint8_t c) { return c == '{' || c == '}' || marker_slot(c) >= 0; }

    // What `next_marker_or_comment` answers from `cursor` (below the end), or nothing for a
    // marker the index does not know.
    std::optional<std::uint16_t> next_stop(std::uint8_t marker, std::uint16_t cursor) const
    {
        const int m = marker_slot(marker);
        if (m < 0) return std::nullopt;
        return next_[static_cast<std::size_t>(m)][cursor];
    }

    // A record search made before from the same cursor: whether it found the record and
    // where it left the cursor.
    struct Outcome {
        bool found = false;
        std::uint16_t cursor = 0;
    };
    std::optional<Outcome> known_search(std::uint8_t marker, std::uint16_t wanted, std::uint16_t from,
                                        bool test_start) const;
    void remember_search(std::uint8_t marker, std::uint16_t wanted, std::uint16_t from, bool test_start,
                         Outcome outcome);

private:
    static int marker_slot(std::uint8_t marker)
    {
        for (std::size_t i = 0; i < kIndexedMarkers.size(); ++i)
            if (kIndexedMarkers[i] == marker) return static_cast<int>(i);
        return -1;
    }
    static std::uint64_t search_key(std::uint8_t marker, std::uint16_t wanted, std::uint16_t from, bool test_start)
    {
        return std::uint64_t{marker} << 40 | std::uint64_t{test_start} << 32 | std::uint64_t{from} << 16 | wanted;
    }

    std::uint16_t length_ = 0;
    std::size_t size_ = 0;
    std::array<std::vector<std::uint16_t>, kIndexedMarkers.size()> next_;
    std::vector<std::uint8_t> rests_on_;
    std::unordered_map<std::uint64_t, Outcome> searches_;
};

}  // namespace marvo
