// One frame of an FLI animation decoded the way the game's player does it: straight into
// the frame buffer and, through the DAC ports, into the colour registers, with no buffer
// of its own. The player walks the chunks by decoding their data, never by their size
// fields; the tools use the same code to show what the game would show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/vga.h"

namespace marvo {

constexpr std::uint16_t kFliMagic = 0xAF11;
constexpr std::size_t kFliHeaderBytes = 128;  // the first frame starts here
constexpr std::size_t kFliFrameHeaderBytes = 16;
constexpr std::size_t kFliChunkHeaderBytes = 6;

enum FliChunkType : std::uint16_t {
    kFliColor = 11,  // palette packets, six-bit components
    kFliLc = 12,     // changed lines
    kFliBlack = 13,  // every pixel 0
    kFliBrun = 15,   // the whole picture, byte-run coded
    kFliCopy = 16,   // the whole picture as it is
};

// Little-endian words of the file; 0 where the file has no such bytes.
std::uint16_t fli_word(std::span<const std::uint8_t> file, std::size_t at);
std::uint32_t fli_dword(std::span<const std::uint8_t> file, std::size_t at);

// True when the word at offset 4 is AF11h; nothing else is played.
bool fli_magic_ok(std::span<const std::uint8_t> file);
// The frame count and speed as the player uses them (each at least 1).
std::uint16_t fli_frame_count(std::span<const std::uint8_t> file);
std::uint16_t fli_speed(std::span<const std::uint8_t> file);

// What the player did with one chunk: where its header stood, its type, where the player's
// reading of its data ended, and whether the frame ended inside it (its data ran past the
// frame or the file, or its pixels past the screen).
struct FliChunkTrace {
    std::size_t at = 0;
    std::uint16_t type = 0;
    std::size_t end = 0;
    bool cut = false;
};
struct FliFrameTrace {
    std::uint16_t chunk_count = 0;  // as the frame header says
    std::vector<FliChunkTrace> chunks;
};

// Decodes the frame whose header starts at `at`: each chunk of types 11, 12, 13, 15 and 16
// is applied, the header of any other type is stepped over. Reads stay inside the frame
// (the low 16 bits of its size) and the file; a chunk that runs past them or past the screen
// ends the frame with what it drew so far. Returns where the next frame starts, or nothing
// when the frame's header does not lie wholly inside the file.
std::optional<std::size_t> decode_fli_frame(Vga& vga, std::span<const std::uint8_t> file, std::size_t at,
                                            FliFrameTrace* trace = nullptr);

}  // namespace marvo
