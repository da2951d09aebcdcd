// A decoder that follows the FLI format's own rules, to hold the game's player against.
#include <algorithm>

#include "tools/fli/fli_format.h"

namespace marvo::fli {

namespace {

// A cursor over one chunk's data. Reading at the end gives 0 and clears `ok`, which stays cleared,
// so the loops can stop and decode() notes the shortage once per chunk.
struct In {
    std::span<const std::uint8_t> f;
    std::size_t pos, end;
    bool ok = true;
    std::uint8_t byte()
    {
        if (pos >= end) {
            ok = false;
            return 0;
        }
        return f[pos++];
    }
    std::uint16_t word()
    {
        // The low byte is read in a statement of its own because C++ does not fix the order in
        // which the operands of | are evaluated.
        std::uint8_t lo = byte();
        return static_cast<std::uint16_t>(lo | byte() << 8);
    }
};

// `shift` brings components down to six bits: 0 for those already so, 2 for eight-bit ones, where
// 255 becomes 63.
void colours(Picture& p, In& in, int shift)
{
    const unsigned packets = in.word();
    unsigned index = 0;
    for (unsigned k = 0; k < packets && in.ok; ++k) {
        // After a skip of 2 and a count of 3, colours 2 to 4 are set and the index stands at 5; a
        // next skip of 1 starts at 6.
        index += in.byte();  // skips from the end of the previous packet
        unsigned count = in.byte();
        if (count == 0) count = 256;
        for (unsigned i = 0; i < count && in.ok; ++i, ++index) {
            // Wraps past colour 255, keeping the write inside the 768 palette bytes.
            index &= 0xFF;
            for (int c = 0; c < 3; ++c) p.palette[3 * index + c] = static_cast<std::uint8_t>((in.byte() >> shift) & 63);
        }
    }
}

bool line_delta(Picture& p, In& in)
{
    const unsigned first = in.word(), lines = in.word();
    bool inside = true;
    for (unsigned l = 0; l < lines && in.ok; ++l) {
        std::size_t x = (first + std::size_t{l}) * kWidth;
        const unsigned packets = in.byte();
        for (unsigned k = 0; k < packets && in.ok; ++k) {
            x += in.byte();
            // Positive copies, negative repeats: FDh is -3 and repeats the next byte three times.
            // Zero copies nothing, which leaves a skip alone, as the writer uses for gaps over
            // 255.
            const int size = static_cast<std::int8_t>(in.byte());
            if (size >= 0) {
                for (int i = 0; i < size && in.ok; ++i, ++x) {
                    // Read even when the pixel falls outside, so that the next packet is found in
                    // its right place.
                    const std::uint8_t v = in.byte();
                    if (x < kPixels)
                        p.pixels[x] = v;
                    else
                        inside = false;
                }
            } else {
                const std::uint8_t v = in.byte();
                for (int i = 0; i < -size; ++i, ++x) {
                    if (x < kPixels)
                        p.pixels[x] = v;
                    else
                        inside = false;
                }
            }
        }
    }
    return inside;
}

// Lines counted in pixels; the packet count that starts each line is not needed.
void byte_run(Picture& p, In& in, std::vector<std::string>& notes)
{
    bool zero = false, over = false;
    int miscounted = -1;
    for (int y = 0; y < kHeight && in.ok; ++y) {
        const unsigned count = in.byte();
        unsigned packets = 0;
        std::uint8_t* line = p.pixels.data() + y * kWidth;
        int x = 0;
        while (x < kWidth && in.ok) {
            ++packets;
            // The signs are the reverse of a line-delta packet's: 3 repeats one byte three times,
            // FDh copies three bytes.
            const int size = static_cast<std::int8_t>(in.byte());
            zero |= size == 0;
            if (size > 0) {
                const std::uint8_t v = in.byte();
                // `x` counts on past the edge though nothing is stored there: a run of 5 from
                // column 318 sets two pixels and leaves 323, which marks the line as crossed.
                for (int i = 0; i < size; ++i, ++x)
                    if (x < kWidth) line[x] = v;
            } else {
                for (int i = 0; i < -size && in.ok; ++i, ++x) {
                    const std::uint8_t v = in.byte();
                    if (x < kWidth) line[x] = v;
                }
            }
        }
        over |= x > kWidth;
        if (packets != count && miscounted < 0) miscounted = y;
    }
    if (miscounted >= 0)
        notes.push_back("BRUN: line " + std::to_string(miscounted) +
                        " (and maybe more) has another number of packets than its count says; the player goes by "
                        "the count and runs on from where the line's packets end");
    if (zero) notes.push_back("BRUN: a run of length 0");
    if (over) notes.push_back("BRUN: a run crosses the end of its line");
}

}  // namespace

// Changes the picture left by the frames before, so frames must be given in file order; a
// line-delta chunk makes sense only on top of its predecessor.
void StandardDecoder::decode(std::span<const std::uint8_t> file, const Frame& frame, std::vector<std::string>& notes)
{
    const std::size_t frame_end = std::min<std::size_t>(file.size(), frame.at + frame.size);
    for (const Chunk& c : frame.chunks) {
        // The data starts after the six-byte chunk header and ends at the chunk, the frame or the
        // file, whichever comes first. The outer max keeps `end` from falling before `pos`, where
        // the unsigned subtraction below would wrap.
        In in{file, c.at + 6, std::max(c.at + 6, std::min<std::size_t>(frame_end, c.at + c.size))};
        const std::size_t data = in.end - in.pos;
        switch (c.type) {
        case kColor: colours(picture_, in, 0); break;
        case kColor256: colours(picture_, in, 2); break;
        case kLc:
            if (!line_delta(picture_, in)) notes.push_back("LC: pixels below the end of the screen");
            break;
        // Clears the pixels only; the palette stays.
        case kBlack: picture_.pixels.fill(0); break;
        case kBrun: byte_run(picture_, in, notes); break;
        case kCopy:
            // Taken whole or not at all, since copy_n checks no bounds; when skipped, the earlier
            // pixels remain.
            if (data != kPixels)
                notes.push_back("COPY: " + std::to_string(data) + " bytes where 64,000 belong; skipped");
            else
                std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(in.pos), kPixels, picture_.pixels.begin());
            break;
        case 18: break;  // a postage stamp picture: nothing to show
        default: notes.push_back("chunk " + chunk_name(c.type) + " is not part of the FLI format; stepped over");
        }
        // Whatever was decoded before the data ran out stays in the picture.
        if (!in.ok) notes.push_back(chunk_name(c.type) + ": its data ends before it is complete");
    }
}

}  // namespace marvo::fli
