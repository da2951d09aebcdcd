// The script text store: the one script buffer the whole game reads (and, for room exits,
// writes), its length, the cursor every scan shares, and the description buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace marvo {

class ScanIndex;

// The byte every text byte of the carried script is exclusive-or'ed with.
inline constexpr std::uint8_t kScriptKey = 0xA7;

// A text buffer: bytes 0-1 a 16-bit count, the text from index 2.
inline constexpr std::size_t kTextBufferSize = 2002;
using TextBuffer = std::array<std::uint8_t, kTextBufferSize>;

// Where the text begins, after the length: every scan from the start sets the cursor here.
inline constexpr std::uint16_t kScriptStart = 2;

struct ScriptStore {
    // Bytes 0-1: the big-endian length L; 2..L: the text in the Kamenický code page.
    std::vector<std::uint8_t> buffer;
    std::uint16_t length = 0;  // L while a game runs, 0 when the script is emptied
    std::uint16_t cursor = 0;  // the one position every scan, reader and writer moves
    // Object descriptions: bytes 0-1 the count c (little-endian), characters at 2..c.
    TextBuffer description{};
    // An index of the text a tool may attach (game/script/scan_index.h); the game never does.
    ScanIndex* index = nullptr;
    // Where `write_script_byte` changed the text, for a tool that puts it back (the solver
    // restores states so); the game never attaches one.
    std::vector<std::uint32_t>* write_log = nullptr;
};

// Puts the cursor back where it stood when the guard was made.
class CursorGuard {
public:
    explicit CursorGuard(ScriptStore& s) : s_(s), saved_(s.cursor) {}
    ~CursorGuard() { s_.cursor = saved_; }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    ScriptStore& s_;
    std::uint16_t saved_;
};

}  // namespace marvo
