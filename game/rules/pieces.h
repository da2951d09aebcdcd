// The pieces of text the reports and actions are made of, in the game's code page: the
// arrow that opens what the player did or carries, the dot that opens what they see, and
// the letter-spaced titles of the picker.
#pragma once

#include <string>
#include <string_view>

#include "game/graphics/text.h"

namespace marvo {

// Two spaces, the arrow, a space.
std::string bullet_opening();
// Three spaces, the narrow blank, a space.
std::string dot_opening();
// The word's letters (Kamenický bytes) with a narrow blank between each two.
std::string spaced_title(std::string_view word);
// A text of the game written in UTF-8 in the code, in the code page the game prints.
std::string czech(std::string_view utf8);

struct RulesParts;
class WindowWriter;
// Writes `text` and a closing `;` into the text buffer from byte 2, cut where the buffer
// would overflow.
void compose_text(RulesParts& game, std::string_view text);
// Composes `text` and prints it into `window` as a block of its own, broken into lines at
// the last space and justified.
void print_composed(RulesParts& game, WindowWriter& window, std::string_view text);

}  // namespace marvo
