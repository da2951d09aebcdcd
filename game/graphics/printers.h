// The two printers of the message window: a text record of the script by its number, and
// a text that an action has composed in the text buffer. Both wrap the text into justified
// lines (the last line of a text stays unpadded) and reveal the block at once.
#pragma once

#include <cstdint>

namespace marvo {

struct GraphicsParts;

// Text records wrap before 299 pixels, composed texts before 302.
constexpr std::uint16_t kRecordWrapWidth = 299;
constexpr std::uint16_t kComposedWrapWidth = 302;

class WindowWriter;

// Each prints into `window`: the screen's, or a text writer that draws nothing.
void print_text_record(GraphicsParts& game, WindowWriter& window, std::uint16_t n);
// The text in the text buffer from byte 2 through its `;`; every caller passes 254.
void print_text_buffer(GraphicsParts& game, WindowWriter& window, std::uint8_t colour);

// The same on the player's screen.
void print_text_record(GraphicsParts& game, std::uint16_t n);
void print_text_buffer(GraphicsParts& game, std::uint8_t colour);

}  // namespace marvo
