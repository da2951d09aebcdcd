/*
 * Loads, unscrambles and changes the script text, and moves the store's one cursor through it.
 * Loading comes first, then unscrambling, which sets the length; until then scans see an empty
 * text. Record searches walk from marker to marker past comments and leave the cursor where
 * read_number or seek_char can go on. An attached index only shortens this with ready stops and
 * earlier outcomes, and write_script_byte detaches it when a change could make them wrong.
 */
#include "game/script/scan.h"

#include <algorithm>
#include <cstring>

#include "game/script/scan_index.h"

namespace marvo {

void load_stored_script(ScriptStore& s, std::span<const std::uint8_t> stored)
{
    s.buffer.assign(stored.begin(), stored.end());
    s.length = 0;
    s.cursor = 0;
}

void unscramble_script(ScriptStore& s)
{
    const std::uint16_t L = s.buffer.size() >= 2 ? static_cast<std::uint16_t>(s.buffer[0] << 8 | s.buffer[1]) : 0;
    s.length = L;
    if (L < 2) return;
    const std::size_t last = std::min<std::size_t>(L, s.buffer.size() - 1);
    // Exclusive-or undoes itself, so a second call on the same bytes would scramble them again; a
    // new run has to load the stored bytes first.
    for (std::size_t i = 2; i <= last; ++i) s.buffer[i] ^= kScriptKey;
}

void unload_script(ScriptStore& s) { s.length = 0; }

void skip_comment(ScriptStore& s)
{
    if (script_byte(s, s.cursor) != '{') return;
    const std::uint16_t end = scan_end(s);
    if (s.cursor >= end) return;
    // Every position below the end lies inside the buffer: the next `}` found in one sweep.
    const std::uint8_t* b = s.buffer.data();
    const void* hit = std::memchr(b + s.cursor, '}', static_cast<std::size_t>(end - s.cursor));
    s.cursor = hit ? static_cast<std::uint16_t>(static_cast<const std::uint8_t*>(hit) - b) : end;
}

std::uint16_t next_marker_or_comment(const ScriptStore& s, std::uint8_t marker)
{
    if (s.index && s.index->fits(s))
        if (const auto stop = s.index->next_stop(marker, s.cursor)) return *stop;
    const std::uint16_t end = scan_end(s);
    const unsigned p = s.cursor + 1u;
    if (p >= end) return end;
    // Every position below the end lies inside the buffer: the marker in one sweep, then a
    // comment opening before it in another.
    const std::uint8_t* from = s.buffer.data() + p;
    const std::size_t span = end - p;
    const void* m = std::memchr(from, marker, span);
    const std::size_t before = m ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(m) - from) : span;
    // Only the stretch before the marker is searched: with the marker 9 bytes ahead and a brace 4
    // ahead, the brace wins.
    const void* c = std::memchr(from, '{', before);
    const std::size_t at = c ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(c) - from) : before;
    return static_cast<std::uint16_t>(p + at);
}

std::uint16_t read_number(ScriptStore& s)
{
    const std::uint16_t end = scan_end(s);
    std::uint16_t value = 0;
    step_cursor(s);
    while (s.cursor < end) {
        const std::uint8_t c = script_byte(s, s.cursor);
        if (c < '0' || c > '9') break;
        // The cast drops the high bits at each digit: 70000 reaches 7000, then wraps to 4464.
        value = static_cast<std::uint16_t>(value * 10u + (c - '0'));
        step_cursor(s);
    }
    return value;
}

namespace {

bool plain_search(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted, bool test_start)
{
    // A record whose digits run up to the end counts as not found, because the walk checks the end
    // before it asks this test.
    return walk_records(s, marker, test_start, [wanted](std::uint16_t n) { return n == wanted; });
}

// The search, or its outcome as the store's index remembers it from the same cursor.
bool search(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted, bool test_start)
{
    ScanIndex* index = s.index;
    if (index == nullptr || !index->fits(s)) return plain_search(s, marker, wanted, test_start);
    const std::uint16_t from = s.cursor;
    if (const auto known = index->known_search(marker, wanted, from, test_start)) {
        // Callers read on from the cursor, so a remembered search has to restore its position as
        // well as its result, even for a failure.
        s.cursor = known->cursor;
        return known->found;
    }
    const bool found = plain_search(s, marker, wanted, test_start);
    index->remember_search(marker, wanted, from, test_start, {found, s.cursor});
    return found;
}

}  // namespace

void write_script_byte(ScriptStore& s, std::size_t pos, std::uint8_t value)
{
    // Writing the value already there returns early, which keeps the index attached and the log
    // free of positions that did not change.
    if (pos >= s.buffer.size() || s.buffer[pos] == value) return;
    if (s.index && (s.index->rests_on(pos) || ScanIndex::knows_byte(value))) s.index = nullptr;
    if (s.write_log) s.write_log->push_back(static_cast<std::uint32_t>(pos));
    s.buffer[pos] = value;
}

bool search_record(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted)
{
    return search(s, marker, wanted, true);
}

bool search_record_from_start(ScriptStore& s, std::uint8_t marker, std::uint16_t wanted)
{
    // Index 1 is a length byte that could happen to equal an opening brace, so the start is not
    // tested as a comment.
    s.cursor = 1;
    return search(s, marker, wanted, false);
}

void seek_char(ScriptStore& s, std::uint8_t c)
{
    const std::uint16_t end = scan_end(s);
    step_cursor(s);
    if (s.cursor >= end) return;
    const std::uint8_t* b = s.buffer.data();
    const void* hit = std::memchr(b + s.cursor, c, static_cast<std::size_t>(end - s.cursor));
    s.cursor = hit ? static_cast<std::uint16_t>(static_cast<const std::uint8_t*>(hit) - b) : end;
}

}  // namespace marvo
