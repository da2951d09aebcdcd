// One game: its set-up (also on a restart) and the loop that performs one command a pass,
// until the end flag is set.
#pragma once

namespace marvo {

struct ShellParts;

void play(ShellParts& game);

}  // namespace marvo
