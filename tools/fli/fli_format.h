// A small FLI library for the tools (no part of the game program): the file's layout read
// by its size fields, a decoder that follows the format's own rules, and our writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace marvo::fli {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr std::size_t kPixels = 64000;
constexpr std::uint16_t kMagic = 0xAF11;     // FLI
constexpr std::uint16_t kFlcMagic = 0xAF12;  // FLC, its successor
constexpr std::uint16_t kFrameMagic = 0xF1FA;

enum ChunkType : std::uint16_t {
    kColor256 = 4,  // FLC's colours, eight bits a component
    kColor = 11,
    kLc = 12,
    kBlack = 13,
    kBrun = 15,
    kCopy = 16,
};
std::string chunk_name(std::uint16_t type);

// One picture: 64,000 palette indices and 256 colours of six-bit components (r, g, b).
struct Picture {
    std::array<std::uint8_t, kPixels> pixels{};
    std::array<std::uint8_t, 768> palette{};
    friend bool operator==(const Picture&, const Picture&) = default;
};

struct Header {
    std::uint32_t size = 0;
    std::uint16_t magic = 0, frames = 0, width = 0, height = 0, depth = 0, flags = 0, speed = 0;
};

struct Chunk {
    std::size_t at = 0;      // the chunk's header in the file
    std::uint32_t size = 0;  // as its size field says
    std::uint16_t type = 0;
};

struct Frame {
    std::size_t at = 0;
    std::uint32_t size = 0;
    std::uint16_t magic = 0;
    std::uint16_t chunk_count = 0;
    std::vector<Chunk> chunks;       // as far as the size fields lead inside the frame and the file
    std::vector<std::string> notes;  // what is wrong with the frame's layout
};

// The file read by its size fields: the header and the frames that follow it (the frame
// count's frames and, when present, the ring frame after them).
struct Layout {
    Header header;
    std::vector<Frame> frames;
    std::vector<std::string> notes;  // about the file as a whole
};

// False (with a reason) when the bytes are no FLI file of 320 x 200 the player could read
// at all: shorter than the header, or another magic. Everything else goes into notes.
bool read_layout(std::span<const std::uint8_t> file, Layout& out, std::string& error);

// Decodes frames as the format says: chunks found through their size fields, colour packets
// whose first byte skips from the end of the previous packet, byte-run lines counted in
// pixels. Starts from a black picture with a black palette.
class StandardDecoder {
public:
    // Applies one frame of `file` (as found by read_layout); notes what it could not decode.
    void decode(std::span<const std::uint8_t> file, const Frame& frame, std::vector<std::string>& notes);
    const Picture& picture() const { return picture_; }

private:
    Picture picture_{};
};

// Our writer. Frame 1 is one colour packet of all 256 colours and a byte-run picture; every
// later frame brings its palette changes as one colour packet and its picture as the
// smallest of: nothing (unchanged), a line-delta, a byte-run or a copy chunk. A ring frame
// (the last picture back to the first) follows, as players that loop expect.
Bytes encode(const std::vector<Picture>& frames, std::uint16_t speed);

// Encoded chunks, for the writer's own choice and for tests.
Bytes colour_chunk(const Picture* before, const Picture& after);  // empty when no colour changed
Bytes brun_chunk(const Picture& p);
Bytes lc_chunk(const Picture& before, const Picture& after);  // empty when not possible
Bytes copy_chunk(const Picture& p);

}  // namespace marvo::fli
