// The VGA frame buffer of the 320 x 200 x 256 mode: 64,000 bytes, pixel (x, y) at 320*y + x.
//
// Every way in that can write marks the rows it may write, with a count of writes that only
// grows. Whoever shows the frame remembers the count it last showed and then needs to look
// only at the rows marked since: the pointer's cross changing colour at every retrace touches
// thirteen rows, not the 64,000 bytes. Reading (a const Frame, begin(), data()) marks nothing.
// A row marked but written with what it held before is still the same; only a row written
// and not marked would be missed, so writing goes through operator[] (that byte's row),
// rows() or all(), and a pointer taken from one byte is never used to write others.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace marvo {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr std::size_t kFrameBytes = 64000;

class Frame {
public:
    using Bytes = std::array<std::uint8_t, kFrameBytes>;

    std::size_t size() const { return kFrameBytes; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    // The one byte at i, to write; marks its row.
    std::uint8_t& operator[](std::size_t i)
    {
        mark(static_cast<int>(i / kScreenWidth));
        return bytes_[i];
    }
    // Reading only, even from a frame that may be written.
    const std::uint8_t* data() const { return bytes_.data(); }
    Bytes::const_iterator begin() const { return bytes_.begin(); }
    Bytes::const_iterator end() const { return bytes_.end(); }
    const Bytes& bytes() const { return bytes_; }
    // The bytes of screen row y (0..199).
    std::span<const std::uint8_t, kScreenWidth> row(int y) const
    {
        return std::span<const std::uint8_t, kScreenWidth>(bytes_.data() + static_cast<std::size_t>(y) * kScreenWidth,
                                                           kScreenWidth);
    }

    // Rows first..last (within 0..199) as one run of bytes to write; marks them.
    std::span<std::uint8_t> rows(int first, int last)
    {
        for (int y = first; y <= last; ++y) mark(y);
        const auto from = static_cast<std::size_t>(first) * kScreenWidth;
        return std::span<std::uint8_t>(bytes_.data() + from, static_cast<std::size_t>(last - first + 1) * kScreenWidth);
    }
    // The whole frame, to write; marks every row.
    std::span<std::uint8_t, kFrameBytes> all()
    {
        rows(0, kScreenHeight - 1);
        return std::span<std::uint8_t, kFrameBytes>(bytes_);
    }
    void fill(std::uint8_t v)
    {
        const auto whole = all();
        std::fill(whole.begin(), whole.end(), v);
    }

    // How many times a way to write was taken; a row marked after a count c was written
    // (or may have been) since the frame was seen at c.
    std::uint64_t writes() const { return writes_; }
    bool row_marked_since(int y, std::uint64_t count) const { return marks_[static_cast<std::size_t>(y)] > count; }

    friend bool operator==(const Frame& a, const Frame& b) { return a.bytes_ == b.bytes_; }

private:
    void mark(int y) { marks_[static_cast<std::size_t>(y)] = ++writes_; }

    Bytes bytes_{};
    std::array<std::uint64_t, kScreenHeight> marks_{};
    std::uint64_t writes_ = 0;
};

}  // namespace marvo
