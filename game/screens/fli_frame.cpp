#include "game/screens/fli_frame.h"

#include <algorithm>

namespace marvo {

namespace {

// The bytes of one frame as the player reads them: one position that never passes `end`
// (the frame's end or the file's, whichever comes first).
struct Reader {
    std::span<const std::uint8_t> file;
    std::size_t pos;
    std::size_t end;

    bool take(std::uint8_t& b)
    {
        if (pos >= end) return false;
        b = file[pos++];
        return true;
    }
    bool take16(std::uint16_t& w)
    {
        std::uint8_t lo = 0, hi = 0;
        if (!take(lo) || !take(hi)) return false;
        w = static_cast<std::uint16_t>(lo | hi << 8);
        return true;
    }
    bool skip(std::size_t n)
    {
        if (end - pos < n) {
            pos = end;
            return false;
        }
        pos += n;
        return true;
    }
};

// Where a chunk's pixels go: one position in the frame buffer that never passes its end.
struct Pen {
    std::span<std::uint8_t, kFrameBytes> frame;
    std::size_t pos = 0;

    bool put(std::uint8_t v)
    {
        if (pos >= kFrameBytes) return false;
        frame[pos++] = v;
        return true;
    }
    bool copy(Reader& in, unsigned n)
    {
        for (unsigned i = 0; i < n; ++i) {
            std::uint8_t v = 0;
            if (!in.take(v) || !put(v)) return false;
        }
        return true;
    }
    bool repeat(Reader& in, unsigned n)
    {
        std::uint8_t v = 0;
        if (!in.take(v)) return false;
        for (unsigned i = 0; i < n; ++i)
            if (!put(v)) return false;
        return true;
    }
};

// Palette packets: each a start index, a count (0 for 256) and the colours, loaded through
// the DAC ports from the start index on. Only the low byte of the packet count is used.
bool decode_color(Vga& vga, Reader& in)
{
    std::uint16_t packets = 0;
    if (!in.take16(packets)) return false;
    for (unsigned p = 0; p < (packets & 0xFFu); ++p) {
        std::uint8_t start = 0, count = 0;
        if (!in.take(start) || !in.take(count)) return false;
        vga.out_3c8(start);
        const unsigned components = 3u * (count == 0 ? 256u : count);
        for (unsigned i = 0; i < components; ++i) {
            std::uint8_t c = 0;
            if (!in.take(c)) return false;
            vga.out_3c9(c);
        }
    }
    return true;
}

// Changed lines: the first line and the line count, then per line its packets of a skip
// and a signed size (copy n bytes, or repeat one byte -n times). The player steps over one
// byte after the last line, padding or not.
bool decode_lc(Vga& vga, Reader& in)
{
    std::uint16_t first = 0, lines = 0;
    if (!in.take16(first) || !in.take16(lines)) return false;
    std::size_t line = std::size_t{first} * kScreenWidth;
    // A line's packets may run on into the lines below it: the whole frame is marked, once.
    const std::span<std::uint8_t, kFrameBytes> frame = vga.frame.all();
    for (unsigned l = 0; l < lines; ++l, line += kScreenWidth) {
        std::uint8_t packets = 0;
        if (!in.take(packets)) return false;
        Pen pen{frame, line};
        for (unsigned p = 0; p < packets; ++p) {
            std::uint8_t skip = 0, size = 0;
            if (!in.take(skip) || !in.take(size)) return false;
            pen.pos += skip;
            const bool ok = size < 0x80 ? pen.copy(in, size) : pen.repeat(in, 256u - size);
            if (!ok) return false;
        }
    }
    in.skip(1);
    return true;
}

// The whole picture, byte-run coded: 200 lines of a packet count and its packets, each a
// signed size (repeat one byte n times, or copy -n bytes). A line goes on where the one
// before it ended: the packet counts alone say where the lines end.
bool decode_brun(Vga& vga, Reader& in)
{
    Pen pen{vga.frame.all(), 0};
    for (int line = 0; line < kScreenHeight; ++line) {
        std::uint8_t packets = 0;
        if (!in.take(packets)) return false;
        for (unsigned p = 0; p < packets; ++p) {
            std::uint8_t size = 0;
            if (!in.take(size)) return false;
            const bool ok = size < 0x80 ? pen.repeat(in, size) : pen.copy(in, 256u - size);
            if (!ok) return false;
        }
    }
    return true;
}

bool decode_copy(Vga& vga, Reader& in)
{
    Pen pen{vga.frame.all(), 0};
    return pen.copy(in, kFrameBytes);
}

bool apply_chunk(Vga& vga, std::uint16_t type, Reader& in)
{
    switch (type) {
    case kFliColor: return decode_color(vga, in);
    case kFliLc: return decode_lc(vga, in);
    case kFliBlack: vga.frame.fill(0); return true;
    case kFliBrun: return decode_brun(vga, in);
    case kFliCopy: return decode_copy(vga, in);
    default: return true;  // only its header is stepped over
    }
}

}  // namespace

std::uint16_t fli_word(std::span<const std::uint8_t> file, std::size_t at)
{
    if (at > file.size() || file.size() - at < 2) return 0;
    return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

std::uint32_t fli_dword(std::span<const std::uint8_t> file, std::size_t at)
{
    if (at > file.size() || file.size() - at < 4) return 0;
    return fli_word(file, at) | std::uint32_t{fli_word(file, at + 2)} << 16;
}

bool fli_magic_ok(std::span<const std::uint8_t> file) { return file.size() >= 6 && fli_word(file, 4) == kFliMagic; }

std::uint16_t fli_frame_count(std::span<const std::uint8_t> file)
{
    return std::max<std::uint16_t>(1, fli_word(file, 6));
}

std::uint16_t fli_speed(std::span<const std::uint8_t> file) { return std::max<std::uint16_t>(1, fli_word(file, 16)); }

std::optional<std::size_t> decode_fli_frame(Vga& vga, std::span<const std::uint8_t> file, std::size_t at,
                                            FliFrameTrace* trace)
{
    if (at > file.size() || file.size() - at < kFliFrameHeaderBytes) return std::nullopt;
    // Only the low 16 bits of the frame size count: a frame is smaller than 64 KB.
    const std::size_t size = fli_dword(file, at) & 0xFFFFu;
    const std::uint16_t chunks = fli_word(file, at + 6);
    const std::size_t data = at + kFliFrameHeaderBytes;
    Reader in{file, data, std::max(data, std::min(file.size(), at + size))};
    if (trace) {
        trace->chunk_count = chunks;
        trace->chunks.clear();
    }
    for (unsigned c = 0; c < chunks; ++c) {
        const std::size_t chunk_at = in.pos;
        std::uint16_t type = 0;
        // The chunk's size field is not read: its data is decoded to its end instead.
        const bool header = in.skip(4) && in.take16(type);
        const bool ok = header && apply_chunk(vga, type, in);
        if (trace) trace->chunks.push_back(FliChunkTrace{chunk_at, type, in.pos, !ok});
        if (!ok) break;
    }
    return at + size;
}

}  // namespace marvo
