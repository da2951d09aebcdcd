// The screens' own state over the rules' parts: the animation slots and the menu's and the
// intro's palettes.
#pragma once

#include "game/rules/rules_parts.h"
#include "game/screens/animation_slots.h"
#include "game/screens/screens_state.h"

namespace marvo {

struct ScreensParts : RulesParts {
    using RulesParts::RulesParts;

    AnimationSlots animation;  // where the animations to play lie
    ScreensState screens;      // the menu's and the intro's palettes, grey once a mono monitor made them so
};

}  // namespace marvo
