// World tables. (Filled in by the script engine.)
#pragma once

namespace marvo {

struct World {};

}  // namespace marvo
