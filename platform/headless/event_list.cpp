/*
 * Turns the text of an event list into a flat vector of records in list order. parse_event_list
 * cuts off one line at a time, strips it, splits the verb from the rest and lets the branch for
 * that verb build the records. One line may give several records or none: a click expands into up
 * to three, a text into one per character. The first mistake throws EventListError with its line
 * number, so the caller gets the whole list or nothing.
 */
#include "platform/headless/event_list.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/kamenicky.h"
#include "platform/keys.h"

namespace marvo {

namespace {

// Stored in the release record's ms, where it is a least gap after the press. It is longer than
// HeadlessPc::kEventGapUs (50 ms), so it is the one that counts.
constexpr unsigned kClickHoldMs = 80;

// The carriage return is stripped too, so lists with CRLF line ends parse the same.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Each round trims before it cuts, so runs of blanks act as one separator and no word is empty.
// The words are views into the text and must not outlive it.
std::vector<std::string_view> words(std::string_view s)
{
    std::vector<std::string_view> w;
    while (true) {
        s = trim(s);
        if (s.empty()) break;
        auto e = s.find_first_of(" \t");
        w.push_back(s.substr(0, e));
        if (e == std::string_view::npos) break;
        s.remove_prefix(e);
    }
    return w;
}

int number(std::string_view w, int line, int lo, int hi)
{
    int v = 0;
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars stops at the first character it cannot use, so the pointer test refuses "12x"; an
    // empty word or an overflow shows in ec.
    if (r.ec != std::errc() || r.ptr != w.data() + w.size() || v < lo || v > hi)
        throw EventListError{line, "'" + kamenicky::excerpt(w) + "' is not a number from " + std::to_string(lo) +
                                       " to " + std::to_string(hi)};
    return v;
}

std::uint16_t button_bit(std::string_view w, int line)
{
    if (w == "left") return 1;
    if (w == "right") return 2;
    if (w == "middle") return 4;
    throw EventListError{line, "unknown button '" + kamenicky::excerpt(w) + "' (left, right or middle)"};
}

}  // namespace

std::vector<HeadlessEvent> parse_event_list(std::string_view text)
{
    std::vector<HeadlessEvent> out;
    int line_no = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // On a last line without a newline the text is emptied explicitly: npos + 1 wraps to 0,
        // and the same line would be parsed forever.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank lines and comments are skipped, so messages give the line's true
        // place in the text.
        ++line_no;
        // This also takes trailing blanks, so the text of a type line cannot end in one.
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto sp = line.find_first_of(" \t");
        std::string_view verb = line.substr(0, sp);
        // Drops exactly one blank: "type", two spaces and "a" types a space and then "a".
        std::string_view rest = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);
        auto args = words(rest);
        HeadlessEvent e;
        e.line = line_no;
        const bool quick = verb == "quick-key" || verb == "quick-click";
        // Cuts the six characters of "quick-", so the key and click branches serve both forms and
        // read e.quick for the difference.
        if (quick) verb.remove_prefix(6);
        e.quick = quick;
        if (verb == "key") {
            if (args.size() != 1) throw EventListError{line_no, "key takes one key name"};
            auto k = key_by_name(args[0]);
            if (!k) {
                // A single non-ASCII character, given in UTF-8.
                std::size_t pos = 0;
                char32_t cp = kamenicky::decode_utf8(args[0], pos);
                // The decoded character must use up the whole word: "č" takes both of its bytes
                // and passes, while a misspelt name such as "Entr" stops after one byte and is
                // refused.
                auto code = pos == args[0].size() ? kamenicky::from_unicode(cp) : std::nullopt;
                if (!code) throw EventListError{line_no, "unknown key '" + kamenicky::excerpt(args[0]) + "'"};
                k = key_for_char(*code);
            }
            e.kind = HeadlessEvent::Kind::Key;
            e.key = *k;
            out.push_back(e);
        } else if (verb == "type") {
            // The text is everything after one separating blank, spaces included.
            auto conv = kamenicky::from_utf8(rest);
            if (conv.error) throw EventListError{line_no, "character without a Kamenický code in the text"};
            for (char c : conv.bytes) {
                e.kind = HeadlessEvent::Kind::Key;
                e.key = key_for_char(static_cast<std::uint8_t>(c));
                out.push_back(e);
            }
        } else if (verb == "move") {
            if (args.size() != 2) throw EventListError{line_no, "move takes X and Y"};
            e.kind = HeadlessEvent::Kind::Move;
            e.x = number(args[0], line_no, 0, 319);
            e.y = number(args[1], line_no, 0, 199);
            out.push_back(e);
        } else if (verb == "click") {
            std::uint16_t bit = 1;
            std::size_t i = 0;
            if (i < args.size() && (args[i] == "left" || args[i] == "right" || args[i] == "middle"))
                bit = button_bit(args[i++], line_no);
            // i is 1 when a button was named, else 0. "click right 10 20" leaves 3 - 1 = 2 words,
            // the coordinates; "click 10" leaves one and throws.
            if (args.size() - i == 2) {
                HeadlessEvent m = e;
                m.kind = HeadlessEvent::Kind::Move;
                m.x = number(args[i], line_no, 0, 319);
                m.y = number(args[i + 1], line_no, 0, 199);
                out.push_back(m);
            } else if (args.size() != i) {
                throw EventListError{line_no, "click takes [BUTTON] [X Y]"};
            }
            HeadlessEvent p = e;
            p.kind = HeadlessEvent::Kind::Press;
            p.button = bit;
            out.push_back(p);
            // HeadlessPc::deliver lets a quick press go by itself, so no release record follows.
            if (quick) continue;
            HeadlessEvent r = p;
            r.kind = HeadlessEvent::Kind::Release;
            r.ms = kClickHoldMs;
            out.push_back(r);
        } else if (verb == "press" || verb == "release") {
            if (args.size() > 1) throw EventListError{line_no, std::string(verb) + " takes at most a button"};
            e.kind = verb == "press" ? HeadlessEvent::Kind::Press : HeadlessEvent::Kind::Release;
            e.button = args.empty() ? 1 : button_bit(args[0], line_no);
            out.push_back(e);
        } else if (verb == "close") {
            if (!args.empty()) throw EventListError{line_no, "close takes nothing"};
            e.kind = HeadlessEvent::Kind::Close;
            out.push_back(e);
        } else if (verb == "wait") {
            if (args.size() != 1) throw EventListError{line_no, "wait takes milliseconds"};
            e.kind = HeadlessEvent::Kind::Wait;
            e.ms = static_cast<unsigned>(number(args[0], line_no, 0, 3'600'000));
            out.push_back(e);
        } else if (verb == "shot") {
            if (args.size() != 1) throw EventListError{line_no, "shot takes a name"};
            // The name becomes a file name in the shots folder; with no slash allowed it cannot
            // name another folder. The cast is needed because isalnum is undefined for negative
            // values.
            for (char c : args[0])
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
                    throw EventListError{line_no, "a shot name is made of letters, digits, '-', '_' and '.'"};
            e.kind = HeadlessEvent::Kind::Shot;
            e.name = std::string(args[0]);
            out.push_back(e);
        } else {
            throw EventListError{line_no, "unknown event '" + kamenicky::excerpt(verb) + "'"};
        }
    }
    return out;
}

}  // namespace marvo
