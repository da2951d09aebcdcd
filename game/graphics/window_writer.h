// Where the message window's lines go. The printers and the reports compose a text into
// lines and hand them to a writer block by block; every writer counts the window's lines
// and tells the transcript the same lines in the same order. The screen's writer also draws
// them; the text writer draws nothing, so a caller that only reads what the player reads
// (a test, a search) gets the player's lines without a pixel.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/graphics/message_window.h"

namespace marvo {

struct GraphicsParts;

class WindowWriter {
public:
    explicit WindowWriter(GraphicsParts& game) : game_(game) {}
    virtual ~WindowWriter() = default;
    WindowWriter(const WindowWriter&) = delete;
    WindowWriter& operator=(const WindowWriter&) = delete;

    // The window is empty; the next line is its first.
    void clear();
    // The lines that follow stay hidden until the block is revealed.
    void hide_new();
    // One line at the next line position, scrolling first when the window is full.
    void place_line(std::string_view s, std::uint8_t colour = kNewTextColour);
    // The block is complete and shown at once.
    void reveal_new();
    // An empty line: the next line position, or a scroll when the window is full.
    void newline();

protected:
    GraphicsParts& game() { return game_; }

    // The screen's share of each step.
    virtual void paint_clear() = 0;
    virtual void paint_hide() = 0;
    virtual void paint_line(int y, std::string_view s, std::uint8_t colour) = 0;
    virtual void paint_scroll() = 0;
    virtual void paint_reveal() = 0;

private:
    // The next line's row: the counter moves on while the window has room; a full window
    // scrolls and its last line is used again.
    int next_line_y();

    GraphicsParts& game_;
};

// The player's message window on the screen (message_window.cpp).
class ScreenWriter final : public WindowWriter {
public:
    using WindowWriter::WindowWriter;

private:
    void paint_clear() override;
    void paint_hide() override;
    void paint_line(int y, std::string_view s, std::uint8_t colour) override;
    void paint_scroll() override;
    void paint_reveal() override;
};

// The same lines, counted and told to the transcript, and nothing drawn.
class TextWriter final : public WindowWriter {
public:
    using WindowWriter::WindowWriter;

private:
    void paint_clear() override {}
    void paint_hide() override {}
    void paint_line(int, std::string_view, std::uint8_t) override {}
    void paint_scroll() override {}
    void paint_reveal() override {}
};

}  // namespace marvo
