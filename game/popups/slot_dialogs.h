// The load and save dialogs: a panel of the five save slots with their names, one of
// which the player picks; and the one-line editor in which a slot's name is typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marvo {

struct Game;

// Shown for a slot without a file, and compared against to know an empty slot.
inline constexpr std::string_view kEmptySlotText = "      Pr\xA0zdn\x82 m\xA1sto   ";

// Results: the cancelled, damaged and restart flags, and the loaded world.
void load_dialog(Game& game);
// Writes the chosen slot when a non-empty name was entered. A save that fails is told in
// a message box; the earlier save of the slot stays as it was.
void save_dialog(Game& game);

// Edits `text` (Kamenický) in place at (x, y), at most limit - 1 characters, with a
// blinking block cursor. Returns on Enter, or on Esc with `text` emptied.
void edit_line(Game& game, int x, int y, std::string& text, unsigned limit);

}  // namespace marvo
