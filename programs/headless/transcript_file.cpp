/*
 * Collects what the player reads as UTF-8 lines. Lines of the message window gather in a pending
 * block, which becomes one line when it ends. The other events close that block before adding
 * their own line, so the transcript keeps the order of events.
 */
#include "programs/headless/transcript_file.h"

#include "platform/kamenicky.h"

namespace marvo {

namespace {

constexpr unsigned char kArrow = 0xBA, kBlank = 0xB7, kPadding = 0xBC;

// "V·e·z·m·i" reads as the word it spells.
std::string readable_title(std::string_view kamenicky)
{
    std::string letters;
    // The blanks go before the conversion, because readable_text would turn each into a space and
    // split the word into letters.
    for (char c : kamenicky)
        if (static_cast<unsigned char>(c) != kBlank) letters += c;
    return readable_text(letters);
}

// A list entry as the reader sees it: the slot panel pads its names into columns.
std::string readable_item(std::string_view kamenicky)
{
    // Converted before trimming, so that blanks which become spaces are trimmed too. For "  Ab "
    // the first letter is at 2 and the last at 3, which leaves two characters.
    std::string s = readable_text(kamenicky);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string readable_text(std::string_view kamenicky)
{
    std::string out;
    for (char c : kamenicky) {
        // Where char is signed, BAh would be negative and never match the constants above.
        const auto b = static_cast<unsigned char>(c);
        if (b == kArrow)
            out += "\u2192";
        else if (b == kBlank)
            out += ' ';
        else if (b != kPadding)
            kamenicky::append_shown(out, kamenicky::to_unicode(b));
    }
    return out;
}

void TranscriptLines::window_line(std::string_view line)
{
    // Trailing spaces go because end_block puts its own space between lines. A line of spaces
    // alone ends up empty and is dropped.
    std::string s = readable_text(line);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) block_.push_back(std::move(s));  // an empty line is only a gap
}

void TranscriptLines::window_block_end() { end_block(); }

// Does nothing when no block is pending, so every event can call it freely and a repeated end adds
// no empty line.
void TranscriptLines::end_block()
{
    if (block_.empty()) return;
    std::string joined;
    for (const auto& l : block_) {
        if (!joined.empty()) joined += ' ';
        joined += l;
    }
    lines_.push_back(std::move(joined));
    block_.clear();
}

void TranscriptLines::box(std::string_view notice)
{
    end_block();
    lines_.push_back("[box] " + readable_text(notice));
}

void TranscriptLines::pick(std::string_view title, const std::vector<std::string>& items)
{
    end_block();
    std::string line = "[pick " + readable_title(title) + "]";
    for (std::size_t i = 0; i < items.size(); ++i) line += (i == 0 ? " " : " | ") + readable_item(items[i]);
    lines_.push_back(std::move(line));
}

void TranscriptLines::chose(std::string_view item)
{
    end_block();
    // Only a truly empty item counts as no choice; one made of spaces alone reads "[chose ]".
    lines_.push_back(item.empty() ? std::string("[chose nothing]") : "[chose " + readable_item(item) + "]");
}

// The intro types its lines padded with spaces to a fixed width; the padding is left out.
void TranscriptLines::screen_line(std::string_view line)
{
    end_block();
    std::string s = readable_text(line);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    lines_.push_back(s.empty() ? std::string("[screen]") : "[screen] " + s);
}

void TranscriptLines::console(std::string_view utf8)
{
    end_block();
    // A final newline adds no extra line, but an empty line in between is kept: "a\r\n\nb" gives
    // "[console] a", "[console]" and "[console] b".
    while (!utf8.empty()) {
        const auto nl = utf8.find('\n');
        std::string line(utf8.substr(0, nl));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line.empty() ? std::string("[console]") : "[console] " + line);
        if (nl == std::string_view::npos) break;
        utf8.remove_prefix(nl + 1);
    }
}

std::string TranscriptLines::text() const
{
    std::string out;
    for (const auto& l : lines_) out += l + '\n';
    // Joins the pending block as end_block does but leaves it open, so the text can be asked for
    // after each window line without splitting the block.
    if (!block_.empty()) {
        std::string joined;
        for (const auto& l : block_) joined += (joined.empty() ? "" : " ") + l;
        out += joined + '\n';
    }
    return out;
}

}  // namespace marvo
