// The graphics kernel: the BGI operations the game draws with, on the emulated VGA.
// Names and meanings are those of the Borland kernel the game was written for.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marvo {

class Pc;

namespace bgi {
constexpr int DETECT = 0;
constexpr int MCGA = 2;
constexpr int VGA = 9;
constexpr int COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4;
constexpr int EMPTY_FILL = 0, SOLID_FILL = 1;

// graphresult codes
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;
constexpr int grInvalidDriver = -4;
constexpr int grNoLoadMem = -5;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grInvalidVersion = -18;
}  // namespace bgi

using DetectRoutine = std::function<int()>;

class Bgi {
public:
    explicit Bgi(Pc& pc) : pc_(pc) {}

    // Registers a driver file NAME.BGI with its detect routine; returns its driver number,
    // or grError when the table of user drivers is full.
    int installuserdriver(std::string_view name, DetectRoutine detect);
    void detectgraph(int& driver, int& mode);
    // Driver DETECT asks the detect routines of the registered drivers; the driver file is
    // then loaded from `path` (empty: the current directory) and checked.
    void initgraph(int& driver, int& mode, std::string_view path);
    int graphresult();  // the last error, then reset to grOk
    std::string grapherrormsg(int code) const;
    void closegraph();
    bool in_graphics() const { return graphics_; }

    void cleardevice();
    // The 256-colour driver keeps no background colour of its own: the game sets one at the
    // start of each game and nothing it draws depends on it.
    void setbkcolor(int /*colour*/) {}
    void setpalette(int index, int colour);
    int getmaxx() const { return 319; }
    int getmaxy() const { return 199; }
    void setcolor(int colour) { colour_ = static_cast<std::uint8_t>(colour); }
    int getcolor() const { return colour_; }
    void setwritemode(int mode) { write_mode_ = mode == bgi::XOR_PUT ? bgi::XOR_PUT : bgi::COPY_PUT; }
    int getwritemode() const { return write_mode_; }
    void line(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);
    void setfillstyle(int pattern, int colour);
    void bar(int x1, int y1, int x2, int y2);
    int getpixel(int x, int y) const;

    // Image blocks: u16 width, u16 height (the counts themselves), then the pixels row by row.
    unsigned imagesize(int x1, int y1, int x2, int y2) const;
    void getimage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) const;
    std::vector<std::uint8_t> getimage(int x1, int y1, int x2, int y2) const;
    // Pixels that would fall off the screen are not drawn; a block shorter than its
    // header says draws nothing.
    void putimage(int x, int y, std::span<const std::uint8_t> block, int op);

private:
    void plot(int x, int y);  // in the drawing colour and write mode, clipped

    struct UserDriver {
        std::string name;
        DetectRoutine detect;
    };
    Pc& pc_;
    std::vector<UserDriver> drivers_;
    int result_ = bgi::grOk;
    bool graphics_ = false;
    std::uint8_t colour_ = 15;
    int write_mode_ = bgi::COPY_PUT;
    int fill_pattern_ = bgi::SOLID_FILL;
    std::uint8_t fill_colour_ = 15;
    std::uint8_t palette_[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

}  // namespace marvo
