// The closing screen the game prints on its way out, checked from the console's text.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/shutdown.h"

namespace test_support {

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return out;
}

// What keeps `out` from being the closing screen and nothing else: an empty line, the thanks,
// the notice block and one of the slogans, each ending its line. Empty when it is.
inline std::string closing_screen_fault(const std::string& out)
{
    const auto lines = lines_of(out);
    if (lines.size() != 12) return "12 lines expected:\n" + out;
    std::vector<std::string> head = {"", "Dekujeme za hrani hry MARVO LEXA - verze 2.1"};
    for (auto l : marvo::kNoticeBlock) head.emplace_back(l);
    for (std::size_t i = 0; i < head.size(); ++i)
        if (lines[i] != head[i]) return "line " + std::to_string(i + 1) + " is \"" + lines[i] + "\"";
    if (std::find(marvo::kSlogans.begin(), marvo::kSlogans.end(), lines[11]) == marvo::kSlogans.end())
        return "not a slogan: " + lines[11];
    if (out.back() != '\n') return "the slogan's line does not end";
    return "";
}

}  // namespace test_support
