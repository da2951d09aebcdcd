/*
 * Passes a notice's text through `czech` to the transcript if there is one, ignoring the box's
 * position.
 */
#include "game/rules/text_display.h"

#include "game/rules/pieces.h"
#include "game/rules/rules_parts.h"

namespace marvo {

TextDisplay::TextDisplay(RulesParts& game) : WindowDisplay(game), writer_(game) {}

void TextDisplay::notice(const Notice& n)
{
    if (game_.transcript) game_.transcript->box(czech(n.text));
}

}  // namespace marvo
