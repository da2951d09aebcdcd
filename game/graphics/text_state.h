// The message window's state. (Filled in by the text renderer.)
#pragma once

namespace marvo {

struct TextState {};

}  // namespace marvo
