/*
 * Turns the bytes of an animation file into a header and a list of frames with their chunks, going
 * only by the size fields and decoding no picture. Two refusals, a file shorter than its header
 * and a wrong magic, end the reading with an error; other oddities become notes on the file or on
 * the frame they concern. Frames are found by adding each frame's size to its position, and chunks
 * the same way inside a frame, so a size too small to step over its own header ends that walk.
 */
#include <algorithm>
#include <cstdio>

#include "tools/fli/fli_format.h"

namespace marvo::fli {

namespace {

// Little-endian; a word not wholly inside the file reads as 0, so callers may pass positions near
// the end.
std::uint16_t word(std::span<const std::uint8_t> f, std::size_t at)
{
    return at + 2 <= f.size() ? static_cast<std::uint16_t>(f[at] | f[at + 1] << 8) : 0;
}
// Low word first: the bytes 00 FA 00 00 give 64,000. Each half has its own bounds check.
std::uint32_t dword(std::span<const std::uint8_t> f, std::size_t at)
{
    return word(f, at) | std::uint32_t{word(f, at + 2)} << 16;
}

// The mask keeps the number to four digits, so with the "h" and the terminator it fits the buffer.
std::string hex4(unsigned v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04Xh", v & 0xFFFF);
    return b;
}

}  // namespace

std::string chunk_name(std::uint16_t type)
{
    switch (type) {
    case kColor256: return "COLOR_256";
    case kColor: return "COLOR";
    case kLc: return "LC";
    case kBlack: return "BLACK";
    case kBrun: return "BRUN";
    case kCopy: return "COPY";
    case 7: return "SS2";
    case 18: return "PSTAMP";
    default: return "type " + std::to_string(type);
    }
}

bool read_layout(std::span<const std::uint8_t> file, Layout& out, std::string& error)
{
    out = Layout{};
    if (file.size() < 128) {
        error = "only " + std::to_string(file.size()) + " bytes: shorter than the 128-byte FLI header";
        return false;
    }
    Header& h = out.header;
    h.size = dword(file, 0);
    h.magic = word(file, 4);
    h.frames = word(file, 6);
    h.width = word(file, 8);
    h.height = word(file, 10);
    h.depth = word(file, 12);
    h.flags = word(file, 14);
    h.speed = word(file, 16);
    // Tested before the general magic check, which would otherwise refuse this file with a less
    // helpful message.
    if (h.magic == kFlcMagic) {
        error = "an FLC file (magic AF12h, " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                "), not FLI (AF11h): the player plays only FLI files of 320 x 200";
        return false;
    }
    if (h.magic != kMagic) {
        error = "not an FLI file: the magic is " + hex4(h.magic) + " where AF11h belongs";
        return false;
    }
    if (h.width != kWidth || h.height != kHeight)
        out.notes.push_back("the header says " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                            "; the player assumes 320 x 200");
    if (h.depth != 8 && h.depth != 0)
        out.notes.push_back("the header says " + std::to_string(h.depth) + " bits a pixel");
    if (h.frames == 0) out.notes.push_back("the frame count is 0; the player plays 1 frame");
    if (h.speed == 0) out.notes.push_back("the speed is 0; the player waits 1 retrace a frame");
    if (h.size != file.size())
        out.notes.push_back("the header gives the file size as " + std::to_string(h.size) + ", the file has " +
                            std::to_string(file.size()) + " bytes");

    std::size_t pos = 128;
    // One pass more than the count: a header of 181 frames allows 182. Only a missing counted
    // frame earns a note, as the ring frame may be absent.
    for (unsigned i = 0; i <= h.frames; ++i) {  // the counted frames and the ring frame
        if (pos + 16 > file.size()) {
            if (i < h.frames)
                out.notes.push_back("the file ends after " + std::to_string(i) + " of its " + std::to_string(h.frames) +
                                    " frames");
            break;
        }
        Frame fr;
        fr.at = pos;
        fr.size = dword(file, pos);
        fr.magic = word(file, pos + 4);
        fr.chunk_count = word(file, pos + 6);
        if (fr.magic != kFrameMagic) fr.notes.push_back("frame magic " + hex4(fr.magic) + " where F1FAh belongs");
        if (fr.size >= 0x10000)
            fr.notes.push_back("the frame is 64 KB or more (" + std::to_string(fr.size) +
                               " bytes): the player takes the low 16 bits of its size and looks for the next frame " +
                               std::to_string(fr.size & 0xFFFF) + " bytes on");
        if (fr.size < 16) fr.notes.push_back("the frame size " + std::to_string(fr.size) + " is less than its header");
        if (pos + fr.size > file.size()) fr.notes.push_back("the frame runs past the end of the file");
        // A frame size below 16 counts as 16 here, so the limit never lies before the place where
        // the chunks start.
        const std::size_t limit = std::min<std::size_t>(file.size(), pos + std::max<std::uint32_t>(fr.size, 16));
        std::size_t p = pos + 16;
        for (unsigned c = 0; c < fr.chunk_count; ++c) {
            if (p + 6 > limit) {
                fr.notes.push_back("chunk " + std::to_string(c + 1) + " of " + std::to_string(fr.chunk_count) +
                                   " does not lie inside the frame");
                break;
            }
            Chunk ch{p, dword(file, p), word(file, p + 4)};
            // A chunk this small would not step past its own header, and a size of 0 would find
            // the same chunk again.
            if (ch.size < 6) {
                fr.notes.push_back("chunk " + std::to_string(c + 1) + " (" + chunk_name(ch.type) +
                                   ") gives its size as " + std::to_string(ch.size));
                break;
            }
            // Stored before the overrun test, so a chunk that is cut short still reaches the
            // decoder, which limits it to the bytes there are.
            fr.chunks.push_back(ch);
            if (p + ch.size > limit) {
                fr.notes.push_back("chunk " + std::to_string(c + 1) + " (" + chunk_name(ch.type) +
                                   ") runs past the end of the frame");
                break;
            }
            p += ch.size;
        }
        out.frames.push_back(std::move(fr));
        if (out.frames.back().size < 16) break;  // the frames after it cannot be found
        // Steps by the full 32-bit size. A size past the end of the file is caught by the check at
        // the top of the next pass.
        pos += out.frames.back().size;
    }
    // True even with notes, so a caller that wants a faultless file must look at those of the file
    // and of every frame.
    return true;
}

}  // namespace marvo::fli
