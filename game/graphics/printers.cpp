#include "game/graphics/printers.h"

#include <string>
#include <vector>

#include "game/graphics/graphics_parts.h"
#include "game/graphics/justify.h"
#include "game/graphics/message_window.h"
#include "game/graphics/window_writer.h"
#include "game/graphics/wrap.h"
#include "game/script/text_lookup.h"

namespace marvo {

namespace {

// The text runs from byte 2 to the first `;`. A buffer without one is read as if its last
// byte were the `;`, so the printer never runs past the buffer.
std::string_view buffer_text(const TextBuffer& buf)
{
    std::size_t end = buf.size() - 1;
    for (std::size_t i = kTextStart; i < buf.size(); ++i)
        if (buf[i] == ';') {
            end = i;
            break;
        }
    return {reinterpret_cast<const char*>(&buf[kTextStart]), end - kTextStart};
}

// Every line but the last is justified; the last keeps its width as the window's line width.
void print_buffer(GraphicsParts& game, WindowWriter& window, std::uint16_t wrap, LineCut cut, std::uint8_t colour)
{
    TextState& t = game.text;
    std::vector<WrappedLine> lines = wrap_message_text(buffer_text(t.buffer), wrap, cut);
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        t.line = std::move(lines[k].text);
        t.line_width = lines[k].width;
        justify_line(game);
        window.place_line(t.line, colour);
    }
    t.line = std::move(lines.back().text);
    window.place_line(t.line, colour);
    t.line_width = lines.back().width;
}

}  // namespace

void print_text_record(GraphicsParts& game, WindowWriter& window, std::uint16_t n)
{
    window.hide_new();
    // Without a record n the buffer still holds an older text: nothing is printed then.
    if (lookup_text(game.script, n, game.text.buffer))
        print_buffer(game, window, kRecordWrapWidth, LineCut::at_word, kNewTextColour);
    window.reveal_new();
}

void print_text_buffer(GraphicsParts& game, WindowWriter& window, std::uint8_t colour)
{
    window.hide_new();
    print_buffer(game, window, kComposedWrapWidth, LineCut::at_last_space, colour);
    window.reveal_new();
}

void print_text_record(GraphicsParts& game, std::uint16_t n)
{
    ScreenWriter window(game);
    print_text_record(game, window, n);
}

void print_text_buffer(GraphicsParts& game, std::uint8_t colour)
{
    ScreenWriter window(game);
    print_text_buffer(game, window, colour);
}

}  // namespace marvo
