// The load and save dialogs: a panel of the five save slots with their names, one of
// which the player picks; and the one-line editor in which a slot's name is typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"

namespace marvo {

struct InputParts;

// Shown for a slot without a file, and compared against to know an empty slot.
inline constexpr auto kEmptySlot = kamenicky::kam("      Prázdné místo   ");
inline constexpr std::string_view kEmptySlotText = kEmptySlot.view();

// What a slot dialog did.
enum class SlotOutcome : std::uint8_t {
    loaded,          // the chosen slot's game is the world now
    damaged,         // the chosen slot's file is damaged; the world is as it was
    saved,           // the game is in the chosen slot
    failed,          // the save failed; the slot's earlier save is as it was
    cancelled,       // Esc, or a click outside the list
    nothing_chosen,  // an empty slot, a click between rows, an empty name, a vanished file
};

// Loads the slot the player picks: loaded, damaged, cancelled or nothing_chosen.
SlotOutcome load_dialog(InputParts& game);
// Writes the chosen slot when a non-empty name was entered: saved, failed (told in a
// message box), cancelled or nothing_chosen.
SlotOutcome save_dialog(InputParts& game);

// Edits `text` (Kamenický) in place at (x, y), at most limit - 1 characters, with a
// blinking block cursor. Returns on Enter, or on Esc with `text` emptied.
void edit_line(InputParts& game, int x, int y, std::string& text, unsigned limit);

}  // namespace marvo
