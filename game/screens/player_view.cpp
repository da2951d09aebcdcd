#include "game/screens/player_view.h"

#include <string>

#include "game/graphics/message_window.h"
#include "game/graphics/printers.h"
#include "game/graphics/room_picture.h"
#include "game/input/input_loop.h"
#include "game/input/pointer.h"
#include "game/popups/message_box.h"
#include "game/popups/picker.h"
#include "game/rules/pieces.h"
#include "game/rules/reports.h"
#include "game/screens/screens_parts.h"
#include "game/script/text_lookup.h"
#include "platform/kamenicky.h"

namespace marvo {

using namespace kamenicky::literals;

std::uint8_t PickerChooser::choose_object(const ObjectOffer& offer)
{
    return pick_object(game_, offer.x, offer.y, spaced_title(czech(offer.title)), offer.count, offer.names);
}

void ScreenDisplay::notice(const Notice& n) { message_box(game_, n.x, n.y, czech(n.text), kNoticeColour); }

void ScreenDisplay::entered_room(Arrival how)
{
    ScreensParts& g = game_;
    pointer_hide(g);
    const std::uint16_t room = g.world.current_room;
    if (how == Arrival::moved) {
        clear_message_window(g);
        show_room_picture(g, room);
        describe_room(g);
        return;
    }
    if (how == Arrival::walked_dark) {
        g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
        g.bgi.bar(kPictureX, kPictureY, 146, 77);
    } else {
        show_room_picture(g, room);
    }
    clear_message_window(g);
    hide_new_text(g);
    describe_room(g);
    reveal_new_text(g);
}

void ScreenDisplay::picture_changed()
{
    pointer_hide(game_);
    show_room_picture(game_, game_.world.current_room);
}

void ScreenDisplay::text(std::uint16_t record)
{
    pointer_hide(game_);
    print_text_record(game_, record);
}

void ScreenDisplay::deed(const char* deed, const std::string& name)
{
    pointer_hide(game_);
    compose_text(game_, bullet_opening() + czech(deed) + name + ".");
    print_text_buffer(game_, kNewTextColour);
}

// The arrow, "Prozkoumal jsi ", the name, ". " and the object's description.
void ScreenDisplay::description(std::uint16_t n, const std::string& name)
{
    ScreensParts& g = game_;
    pointer_hide(g);
    lookup_description(g.script, n);
    const TextBuffer& d = g.script.description;
    const std::uint16_t c = description_count(g.script);
    std::string text = bullet_opening() + "Prozkoumal jsi "_kam + name + ". ";
    for (std::size_t i = 2; i <= c && i < d.size(); ++i) text += static_cast<char>(d[i]);
    compose_text(g, text);
    print_text_buffer(g, kNewTextColour);
}

void ScreenDisplay::clear_window()
{
    pointer_hide(game_);
    clear_message_window(game_);
}

void ScreenDisplay::pause()
{
    pointer_hide(game_);
    wait_key_or_click(game_);
}

void ScreenDisplay::finished() { pointer_show(game_); }

}  // namespace marvo
