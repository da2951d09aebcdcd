/*
 * Emulates a graphics kernel by writing straight into the 320 x 200, 256-colour frame of the VGA
 * card held by the `Pc`. A driver is first registered, then initgraph chooses it, checks its file
 * and switches the video mode; a failure on the way is kept in `result_` until graphresult fetches
 * it. Lines and rectangles go pixel by pixel through plot, which clips and obeys the colour and
 * write mode, while bars and image blocks write to the card themselves and ignore the write mode.
 */
#include "game/graphics/bgi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

#include "game/graphics/bgi_driver.h"
#include "platform/dos_file.h"
#include "platform/pc.h"

namespace marvo {

namespace {

constexpr std::size_t kMaxUserDrivers = 10;
// A driver's number is its place in `drivers_` plus 11, so entries must keep their order once a
// number has been handed out.
constexpr int kFirstUserDriver = 11;  // after the kernel's own drivers 1..10

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool on_screen(int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; }

}  // namespace

// Registering a name again, in whatever case, replaces the detect routine and keeps the old
// number, even when the table is full. A second new name gets 12.
int Bgi::installuserdriver(std::string_view name, DetectRoutine detect)
{
    for (std::size_t i = 0; i < drivers_.size(); ++i)
        if (lower(drivers_[i].name) == lower(name)) {
            drivers_[i].detect = std::move(detect);
            return kFirstUserDriver + static_cast<int>(i);
        }
    if (drivers_.size() >= kMaxUserDrivers) {
        result_ = bgi::grError;
        return bgi::grError;
    }
    drivers_.push_back(UserDriver{std::string(name), std::move(detect)});
    return kFirstUserDriver + static_cast<int>(drivers_.size() - 1);
}

// Looks only at the machine's BIOS, not at the registered drivers.
void Bgi::detectgraph(int& driver, int& mode)
{
    if (pc_.bios_has_vga()) {
        driver = bgi::VGA;
        mode = 2;  // VGAHI
    } else {
        driver = bgi::grNotDetected;
        mode = 0;
        result_ = bgi::grNotDetected;
    }
}

// Each failure returns before the video mode or drawing state is touched, though under DETECT
// `driver` and `mode` may already have been overwritten.
void Bgi::initgraph(int& driver, int& mode, std::string_view path)
{
    const UserDriver* chosen = nullptr;
    if (driver == bgi::DETECT) {
        for (const auto& d : drivers_) {
            // The first routine to answer zero or more wins, and its answer becomes the mode. A
            // driver without a routine counts as grError, which is negative, and is passed over.
            int m = d.detect ? d.detect() : bgi::grError;
            if (m >= 0) {
                chosen = &d;
                mode = m;
                driver = kFirstUserDriver + static_cast<int>(&d - drivers_.data());
                break;
            }
        }
        if (!chosen) {
            result_ = bgi::grNotDetected;
            driver = bgi::grNotDetected;
            return;
        }
    } else if (driver >= kFirstUserDriver && driver < kFirstUserDriver + static_cast<int>(drivers_.size())) {
        chosen = &drivers_[static_cast<std::size_t>(driver - kFirstUserDriver)];
    } else {
        result_ = bgi::grInvalidDriver;  // only the registered 256-colour driver exists here
        return;
    }
    // This also covers a mode that came from a detect routine: a driver answering 2 is chosen
    // above and then refused here.
    if (mode != 0) {
        result_ = bgi::grInvalidMode;
        return;
    }
    // The driver file: NAME.BGI in the given folder, which must be the current one (installed,
    // the data folder).
    if (!path.empty() && path != ".") {
        result_ = bgi::grFileNotFound;
        return;
    }
    auto file = pc_.find_data_file(lower(chosen->name) + ".bgi");
    if (!file) {
        result_ = bgi::grFileNotFound;
        return;
    }
    // Read as the run time reads every file: a driver that cannot be opened is not found; a
    // file that fails under the reads ends the program with the run-time error report.
    DosFile in;
    if (!in.open_read(*file)) {
        result_ = bgi::grFileNotFound;
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::uint32_t n = in.size();
    // An empty file, one of 64 KB or more, or a short read leaves `bytes` empty, which the check
    // below reports as too short and so as grInvalidDriver.
    if (n > 0 && n < 65536) {
        bytes.resize(n);
        if (in.read_some(bytes) != n) bytes.clear();
    }
    in.close();
    BgiDriverInfo info;
    switch (check_bgi_driver(bytes, &info)) {
    case BgiDriverProblem::None: break;
    case BgiDriverProblem::Version: result_ = bgi::grInvalidVersion; return;
    default: result_ = bgi::grInvalidDriver; return;
    }
    // The name inside the file must match the registered one too, so a different driver renamed to
    // this file name is refused.
    if (lower(info.name) != lower(chosen->name)) {
        result_ = bgi::grInvalidDriver;
        return;
    }
    graphics_ = true;
    colour_ = 15;
    write_mode_ = bgi::COPY_PUT;
    fill_pattern_ = bgi::SOLID_FILL;
    fill_colour_ = 15;
    pc_.set_video_mode(Pc::kGraphicsMode);
    result_ = bgi::grOk;
}

// Reading clears the error, so a caller that needs the code twice must keep it: a second call
// gives grOk.
int Bgi::graphresult()
{
    int r = result_;
    result_ = bgi::grOk;
    return r;
}

std::string Bgi::grapherrormsg(int code) const
{
    switch (code) {
    case bgi::grOk: return "No error";
    case bgi::grNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
    case bgi::grNotDetected: return "Graphics hardware not detected";
    case bgi::grFileNotFound: return "Device driver file not found (VGA256.BGI)";
    case bgi::grInvalidDriver: return "Invalid device driver file (VGA256.BGI)";
    case bgi::grNoLoadMem: return "Not enough memory to load driver";
    case bgi::grInvalidMode: return "Invalid graphics mode for selected driver";
    case bgi::grError: return "Graphics error";
    case bgi::grInvalidVersion: return "Invalid File Version Number";
    default: return "Graphics error (" + std::to_string(code) + ")";
    }
}

// The mode is switched only if graphics are on, so a repeated call leaves the text screen alone.
void Bgi::closegraph()
{
    if (graphics_) pc_.set_video_mode(Pc::kTextMode);
    graphics_ = false;
}

void Bgi::cleardevice() { pc_.vga.frame.fill(0); }

void Bgi::setpalette(int index, int colour)
{
    // The kernel's palette table holds 16 entries; the rest are ignored.
    if (index >= 0 && index < 16) palette_[index] = static_cast<std::uint8_t>(colour);
}

// In XOR mode, plotting the same pixel twice in the same colour restores what was there.
void Bgi::plot(int x, int y)
{
    if (!on_screen(x, y)) return;
    std::uint8_t& p = pc_.vga.pixel(x, y);
    p = write_mode_ == bgi::XOR_PUT ? static_cast<std::uint8_t>(p ^ colour_) : colour_;
}

// Read through a const card: the writing pixel() would mark the row as written.
int Bgi::getpixel(int x, int y) const { return on_screen(x, y) ? std::as_const(pc_.vga).pixel(x, y) : 0; }

void Bgi::line(int x1, int y1, int x2, int y2)
{
    // Bresenham; every pixel once, both ends included.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // `dy` is kept negative, so `err` balances the two axes. From (0,0) to (3,1) it starts at 3 -
    // 1 = 2, and the pixels are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        // Both tests must use this one value, taken before `err` changes, so that a single step
        // can move diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Bgi::rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Each outline pixel once, so that XOR drawing is undone by drawing again.
    for (int x = x1; x <= x2; ++x) plot(x, y1);
    if (y2 != y1)
        for (int x = x1; x <= x2; ++x) plot(x, y2);
    // The sides leave out the corners, which the two rows have already drawn.
    for (int y = y1 + 1; y < y2; ++y) {
        plot(x1, y);
        if (x2 != x1) plot(x2, y);
    }
}

void Bgi::setfillstyle(int pattern, int colour)
{
    fill_pattern_ = pattern;
    fill_colour_ = static_cast<std::uint8_t>(colour);
}

// Corners are ordered before clipping, so a bar wholly off the screen ends up with its start past
// its end and draws nothing: x 330..340 becomes 330..319.
void Bgi::bar(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, 319);
    y2 = std::min(y2, 199);
    // Only the solid and the empty fill exist here; the empty one fills with the background.
    std::uint8_t c = fill_pattern_ == bgi::EMPTY_FILL ? 0 : fill_colour_;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pc_.vga.pixel(x, y) = c;
}

// Both corners are included, plus 4 bytes of header: the full screen needs 4 + 320 * 200 = 64004.
// Larger results stop at 65535.
unsigned Bgi::imagesize(int x1, int y1, int x2, int y2) const
{
    long w = std::abs(static_cast<long>(x2) - x1) + 1;
    long h = std::abs(static_cast<long>(y2) - y1) + 1;
    long n = 4 + w * h;
    return n >= 0xFFFF ? 0xFFFFu : static_cast<unsigned>(n);
}

// A block that is too small is left untouched. Pixels outside the screen are stored as 0.
void Bgi::getimage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) const
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    std::size_t w = static_cast<std::size_t>(x2 - x1 + 1), h = static_cast<std::size_t>(y2 - y1 + 1);
    if (block.size() < 4 || block.size() < 4 + w * h) return;
    block[0] = static_cast<std::uint8_t>(w);
    block[1] = static_cast<std::uint8_t>(w >> 8);
    block[2] = static_cast<std::uint8_t>(h);
    block[3] = static_cast<std::uint8_t>(h >> 8);
    std::size_t i = 4;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) block[i++] = static_cast<std::uint8_t>(getpixel(x, y));
}

// An area needing more than 65535 bytes comes back as zeroes, a block of width and height 0 that
// putimage draws as nothing.
std::vector<std::uint8_t> Bgi::getimage(int x1, int y1, int x2, int y2) const
{
    std::vector<std::uint8_t> block(imagesize(x1, y1, x2, y2));
    getimage(x1, y1, x2, y2, block);
    return block;
}

void Bgi::putimage(int x, int y, std::span<const std::uint8_t> block, int op)
{
    if (block.size() < 4) return;
    std::size_t w = block[0] | (block[1] << 8);
    std::size_t h = block[2] | (block[3] << 8);
    // Checked before the loops, since they trust the header's width and height when indexing the
    // pixels.
    if (block.size() < 4 + w * h) return;
    const std::uint8_t* src = block.data() + 4;
    for (std::size_t r = 0; r < h; ++r) {
        int sy = y + static_cast<int>(r);
        for (std::size_t c = 0; c < w; ++c) {
            int sx = x + static_cast<int>(c);
            std::uint8_t v = src[r * w + c];
            // Skipping comes after the source index is worked out, so a picture cut by the left or
            // top edge keeps its remaining pixels in place.
            if (!on_screen(sx, sy)) continue;
            std::uint8_t& p = pc_.vga.pixel(sx, sy);
            switch (op) {
            case bgi::XOR_PUT: p ^= v; break;
            case bgi::OR_PUT: p |= v; break;
            case bgi::AND_PUT: p &= v; break;
            case bgi::NOT_PUT: p = static_cast<std::uint8_t>(~v); break;
            default: p = v; break;
            }
        }
    }
}

}  // namespace marvo
