#include "fuzz/events/event_list_fuzz_entry.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/pc.h"

namespace marvo::fuzz {

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

// Virtual time a list may ask for before it is only parsed, not played: the machine steps
// 50 ms at a time, so a list of long waits would take the fuzzer's time for nothing.
constexpr std::uint64_t kMostPlayedMs = 10 * 60 * 1000;

}  // namespace

void run_event_list_input(const std::uint8_t* data, std::size_t size, const std::filesystem::path& shots)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::vector<HeadlessEvent> events;
    try {
        events = parse_event_list(text);
    } catch (const EventListError& e) {
        // The line it names is in the list, and the message is a short line: an excerpt of
        // what was wrong, its control characters escaped.
        require(e.line >= 1 && e.line <= lines);
        // An excerpt is 40 characters, each shown in at most 4 bytes ("\xFF"), in a sentence.
        require(e.message.size() <= 256);
        require(std::none_of(e.message.begin(), e.message.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }));
        return;
    }
    std::uint64_t wanted_ms = 0;
    const bool closes = std::any_of(events.begin(), events.end(),
                                    [](const HeadlessEvent& e) { return e.kind == HeadlessEvent::Kind::Close; });
    for (const auto& e : events) {
        require(e.line >= 1 && e.line <= lines);
        if (e.kind == HeadlessEvent::Kind::Move) require(e.x >= 0 && e.x <= 319 && e.y >= 0 && e.y <= 199);
        wanted_ms += e.ms;
    }
    if (wanted_ms > kMostPlayedMs) return;

    HeadlessPc pc;
    pc.set_shots_dir(shots);
    pc.set_events(std::move(events));
    try {
        for (;;) {
            if (pc.key_waiting())
                pc.read_key();
            else
                pc.delay(50);
        }
    } catch (const ProgramExit& e) {
        // The list runs out, or the window's close request ends a program that is not in a game.
        require(e.code == HeadlessPc::kEventsExhausted || (closes && e.code == 0));
    }
}

}  // namespace marvo::fuzz
