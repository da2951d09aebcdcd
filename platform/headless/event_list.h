// The headless machine's input: an event list, one event a line, '#' starting a comment.
//   key NAME | type TEXT | move X Y | click [left|right|middle] [X Y] | press [BUTTON]
//   release [BUTTON] | wait MS | shot NAME | close (the window's close button)
//   quick-key NAME | quick-click [BUTTON] [X Y]: the press and the release reach the machine
//   in the same moment, as a touchpad's tap or a remote desktop's click does
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace marvo {

struct HeadlessEvent {
    enum class Kind { Key, Move, Press, Release, Wait, Shot, Close };
    Kind kind = Kind::Key;
    KeyStroke key{};           // Key
    int x = 0, y = 0;          // Move
    std::uint16_t button = 1;  // Press, Release: the driver's button bit
    bool quick = false;        // Key, Press: released in the same moment
    unsigned ms = 0;           // Wait; also the least time after the previous event
    std::string name;          // Shot
    int line = 0;              // where it stood in the list
};

struct EventListError {
    int line = 0;
    std::string message;
};

// Parses the list; a click becomes move, press, and a release held 80 ms later; `type`
// becomes one key a character (UTF-8 text typed in Kamenický). Throws EventListError.
std::vector<HeadlessEvent> parse_event_list(std::string_view text);

}  // namespace marvo
