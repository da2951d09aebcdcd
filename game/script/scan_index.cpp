#include "game/script/scan_index.h"

#include "game/script/scan.h"

namespace marvo {

namespace {

// Record searches remembered at most: a search from an unusual cursor is made afresh.
constexpr std::size_t kMaxSearches = 1u << 16;

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

ScanIndex::ScanIndex(const ScriptStore& s) : length_(s.length), size_(s.buffer.size())
{
    const std::uint16_t end = scan_end(s);
    const std::uint8_t* b = s.buffer.data();
    rests_on_.assign(size_, 0);
    for (std::size_t m = 0; m < kIndexedMarkers.size(); ++m) {
        const std::uint8_t marker = kIndexedMarkers[m];
        auto& next = next_[m];
        next.assign(std::size_t{end} + 1, end);
        // From the end backwards: the answer from p is p + 1 when that byte stops the scan,
        // else the answer from p + 1.
        std::uint16_t stop = end;
        for (unsigned p = end; p-- > 0;) {
            const unsigned q = p + 1;
            if (q < end && (b[q] == marker || b[q] == '{')) stop = static_cast<std::uint16_t>(q);
            next[p] = stop;
        }
    }
    // The bytes the answers rest on: every marker with the number after it and the byte that
    // ends the number, every comment brace. (The scans stop at the end; what lies beyond it
    // is never read.)
    for (std::size_t p = 0; p < size_ && p <= end; ++p) {
        const std::uint8_t c = b[p];
        if (c == '{' || c == '}') rests_on_[p] = 1;
        if (marker_slot(c) < 0) continue;
        rests_on_[p] = 1;
        std::size_t q = p + 1;
        while (q < size_ && q <= end && is_digit(b[q])) rests_on_[q++] = 1;
        if (q < size_) rests_on_[q] = 1;
    }
}

std::optional<ScanIndex::Outcome> ScanIndex::known_search(std::uint8_t marker, std::uint16_t wanted, std::uint16_t from,
                                                          bool test_start) const
{
    const auto it = searches_.find(search_key(marker, wanted, from, test_start));
    if (it == searches_.end()) return std::nullopt;
    return it->second;
}

void ScanIndex::remember_search(std::uint8_t marker, std::uint16_t wanted, std::uint16_t from, bool test_start,
                                Outcome outcome)
{
    if (searches_.size() < kMaxSearches) searches_.emplace(search_key(marker, wanted, from, test_start), outcome);
}

}  // namespace marvo
