// Our FLI writer: the smallest chunk for every frame, in a form that the game's player and
// a decoder following the format read alike (one colour packet a frame, line-delta chunks
// last in their frame and padded by the byte the player steps over, byte-run lines of
// exactly 320 pixels).
#include <algorithm>
#include <stdexcept>

#include "tools/fli/fli_format.h"

namespace marvo::fli {

namespace {

void put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

Bytes chunk(std::uint16_t type, const Bytes& data)
{
    Bytes b;
    put32(b, static_cast<std::uint32_t>(6 + data.size()));
    put16(b, type);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Length of the run of equal pixels at p, at most `limit` and not past `end`.
int run_at(const std::uint8_t* px, int p, int end, int limit)
{
    int r = p;
    while (r < end && r - p < limit && px[r] == px[p]) ++r;
    return r - p;
}

// Packets for pixels [s, e) of a line: runs of three or more equal pixels repeat one byte,
// everything else is copied. A line-delta packet starts with a skip (the first one's is
// `first_skip`) and signs a repeat negative; a byte-run packet has no skip and signs a
// copy negative.
void runs(const std::uint8_t* px, int s, int e, bool lc, int first_skip, Bytes& out, int& count)
{
    int p = s;
    bool first = true;
    while (p < e) {
        if (lc) out.push_back(static_cast<std::uint8_t>(first ? first_skip : 0));
        first = false;
        const int r = run_at(px, p, e, lc ? 128 : 127);
        if (r >= 3) {
            out.push_back(static_cast<std::uint8_t>(lc ? 256 - r : r));
            out.push_back(px[p]);
            p += r;
        } else {
            int q = p;
            while (q < e && q - p < (lc ? 127 : 128) && run_at(px, q, e, 3) < 3) ++q;
            out.push_back(static_cast<std::uint8_t>(lc ? q - p : 256 - (q - p)));
            out.insert(out.end(), px + p, px + q);
            p = q;
        }
        ++count;
    }
}

// One line of a line-delta chunk; false when it would need more than 255 packets.
bool lc_line(const std::uint8_t* old, const std::uint8_t* now, Bytes& out)
{
    Bytes packets;
    int count = 0, x = 0;
    for (;;) {
        int s = x;
        while (s < kWidth && old[s] == now[s]) ++s;
        if (s == kWidth) break;
        int skip = s - x;
        for (; skip > 255; skip -= 255, ++count) packets.insert(packets.end(), {255, 0});  // a skip alone
        // The changed pixels, taking along gaps of up to two unchanged ones (cheaper than a packet).
        int e = s;
        while (e < kWidth) {
            if (old[e] != now[e]) {
                ++e;
                continue;
            }
            int g = e;
            while (g < kWidth && old[g] == now[g]) ++g;
            if (g < kWidth && g - e <= 2)
                e = g;
            else
                break;
        }
        runs(now, s, e, true, skip, packets, count);
        x = e;
    }
    if (count > 255) return false;
    out.push_back(static_cast<std::uint8_t>(count));
    out.insert(out.end(), packets.begin(), packets.end());
    return true;
}

Bytes frame(const std::vector<Bytes>& chunks)
{
    Bytes body;
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    if (16 + body.size() >= 0x10000) throw std::length_error("an FLI frame of 64 KB or more");
    Bytes b;
    put32(b, static_cast<std::uint32_t>(16 + body.size()));
    put16(b, kFrameMagic);
    put16(b, static_cast<unsigned>(chunks.size()));
    b.resize(16, 0);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The chunks that turn `before` into `after`: a colour packet for the changed colours and
// the smallest picture chunk (none when the pixels are unchanged).
std::vector<Bytes> delta(const Picture& before, const Picture& after)
{
    std::vector<Bytes> out;
    if (Bytes c = colour_chunk(&before, after); !c.empty()) out.push_back(std::move(c));
    if (before.pixels == after.pixels) return out;
    Bytes best = brun_chunk(after);
    if (Bytes lc = lc_chunk(before, after); !lc.empty() && lc.size() <= best.size()) best = std::move(lc);
    if (best.size() > 6 + kPixels) best = copy_chunk(after);
    out.push_back(std::move(best));
    return out;
}

}  // namespace

Bytes colour_chunk(const Picture* before, const Picture& after)
{
    int first = 0, last = 255;
    if (before) {
        auto differs = [&](int i) {
            return !std::equal(after.palette.begin() + 3 * i, after.palette.begin() + 3 * i + 3,
                               before->palette.begin() + 3 * i);
        };
        while (first < 256 && !differs(first)) ++first;
        if (first == 256) return {};
        while (!differs(last)) --last;
    }
    // One packet from the first changed colour to the last: its start byte means the same
    // whether it is read as an index or as a skip from 0.
    const int n = last - first + 1;
    Bytes d;
    put16(d, 1);
    d.push_back(static_cast<std::uint8_t>(first));
    d.push_back(static_cast<std::uint8_t>(n == 256 ? 0 : n));
    for (int i = 3 * first; i < 3 * (last + 1); ++i) d.push_back(after.palette[static_cast<std::size_t>(i)] & 63);
    return chunk(kColor, d);
}

Bytes brun_chunk(const Picture& p)
{
    Bytes d;
    for (int y = 0; y < kHeight; ++y) {
        Bytes line;
        int count = 0;
        runs(p.pixels.data() + y * kWidth, 0, kWidth, false, 0, line, count);
        d.push_back(static_cast<std::uint8_t>(count));  // at most 160 packets in 320 pixels
        d.insert(d.end(), line.begin(), line.end());
    }
    return chunk(kBrun, d);
}

Bytes lc_chunk(const Picture& before, const Picture& after)
{
    int y0 = 0, y1 = kHeight - 1;
    auto same = [&](int y) {
        return std::equal(after.pixels.begin() + y * kWidth, after.pixels.begin() + (y + 1) * kWidth,
                          before.pixels.begin() + y * kWidth);
    };
    while (y0 < kHeight && same(y0)) ++y0;
    if (y0 == kHeight) return {};
    while (same(y1)) --y1;
    Bytes d;
    put16(d, static_cast<unsigned>(y0));
    put16(d, static_cast<unsigned>(y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y)
        if (!lc_line(before.pixels.data() + y * kWidth, after.pixels.data() + y * kWidth, d)) return {};
    d.push_back(0);  // the byte the game's player steps over after the last line
    return chunk(kLc, d);
}

Bytes copy_chunk(const Picture& p) { return chunk(kCopy, Bytes(p.pixels.begin(), p.pixels.end())); }

Bytes encode(const std::vector<Picture>& frames, std::uint16_t speed)
{
    if (frames.empty() || frames.size() > 0xFFFF) throw std::length_error("an FLI file holds 1 to 65,535 frames");
    Bytes body = frame({colour_chunk(nullptr, frames[0]), brun_chunk(frames[0])});
    for (std::size_t i = 1; i < frames.size(); ++i) {
        Bytes f = frame(delta(frames[i - 1], frames[i]));
        body.insert(body.end(), f.begin(), f.end());
    }
    Bytes ring = frame(delta(frames.back(), frames[0]));
    body.insert(body.end(), ring.begin(), ring.end());

    Bytes file;
    put32(file, static_cast<std::uint32_t>(128 + body.size()));
    put16(file, kMagic);
    put16(file, static_cast<unsigned>(frames.size()));
    put16(file, kWidth);
    put16(file, kHeight);
    put16(file, 8);
    put16(file, 3);  // finished, with its ring frame
    put16(file, speed);
    file.resize(128, 0);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace marvo::fli
