#include "game/rules/window_display.h"

#include <string>

#include "game/graphics/printers.h"
#include "game/graphics/window_writer.h"
#include "game/rules/pieces.h"
#include "game/rules/reports.h"
#include "game/rules/rules_parts.h"
#include "game/script/text_lookup.h"
#include "platform/kamenicky.h"

namespace marvo {

using namespace kamenicky::literals;

// A rule's move clears the window before the picture; a walk shows the picture first and
// reveals the whole description as one block.
void WindowDisplay::entered_room(Arrival how)
{
    hide_pointer();
    WindowWriter& w = window();
    if (how == Arrival::moved) {
        w.clear();
        show_picture(false);
        describe_room(game_, w);
        return;
    }
    show_picture(how == Arrival::walked_dark);
    w.clear();
    w.hide_new();
    describe_room(game_, w);
    w.reveal_new();
}

void WindowDisplay::picture_changed()
{
    hide_pointer();
    show_picture(false);
}

void WindowDisplay::text(std::uint16_t record)
{
    hide_pointer();
    print_text_record(game_, window(), record);
}

void WindowDisplay::deed(const char* deed, const std::string& name)
{
    hide_pointer();
    print_composed(game_, window(), bullet_opening() + czech(deed) + name + ".");
}

// The arrow, "Prozkoumal jsi ", the name, ". " and the object's description.
void WindowDisplay::description(std::uint16_t n, const std::string& name)
{
    hide_pointer();
    lookup_description(game_.script, n);
    const TextBuffer& d = game_.script.description;
    const std::uint16_t c = description_count(game_.script);
    std::string text = bullet_opening() + "Prozkoumal jsi "_kam + name + ". ";
    for (std::size_t i = 2; i <= c && i < d.size(); ++i) text += static_cast<char>(d[i]);
    print_composed(game_, window(), text);
}

void WindowDisplay::clear_window()
{
    hide_pointer();
    window().clear();
}

}  // namespace marvo
