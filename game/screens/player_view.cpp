/*
 * Carries the rules' requests to the screen: an offer of objects becomes a picker whose result
 * goes straight back, a notice becomes a message box, and a room is shown as its picture or, when
 * dark, as a filled rectangle. The pointer is hidden before a wait and shown again by finished().
 */
#include "game/screens/player_view.h"

#include "game/graphics/room_picture.h"
#include "game/input/input_loop.h"
#include "game/input/pointer.h"
#include "game/popups/message_box.h"
#include "game/popups/picker.h"
#include "game/rules/pieces.h"
#include "game/screens/screens_parts.h"

namespace marvo {

std::uint8_t PickerChooser::choose_object(const ObjectOffer& offer)
{
    return pick_object(game_, offer.x, offer.y, spaced_title(czech(offer.title)), offer.count, offer.names);
}

ScreenDisplay::ScreenDisplay(ScreensParts& game) : WindowDisplay(game), screens_(game), writer_(game) {}

void ScreenDisplay::notice(const Notice& n) { message_box(screens_, n.x, n.y, czech(n.text), kNoticeColour); }

void ScreenDisplay::hide_pointer() { pointer_hide(screens_); }

void ScreenDisplay::show_picture(bool dark)
{
    if (dark) {
        // bar() fills with the current style, so the style is set first.
        screens_.bgi.setfillstyle(bgi::SOLID_FILL, 0);
        screens_.bgi.bar(kPictureX, kPictureY, 146, 77);
    } else {
        show_room_picture(screens_, screens_.world.current_room);
    }
}

void ScreenDisplay::pause()
{
    pointer_hide(screens_);
    wait_key_or_click(screens_);
}

void ScreenDisplay::finished() { pointer_show(screens_); }

}  // namespace marvo
