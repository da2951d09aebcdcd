// Mouse and input state. (Filled in by the input subsystem.)
#pragma once

namespace marvo {

struct MouseState {};
struct InputState {};

}  // namespace marvo
