// Czech typography in the message window: a line may not end on a one-letter preposition
// or conjunction, and a line may not start with the space that followed a comma at which
// the window broke the line.
#include "game/graphics/wrap.h"
#include "game/script/scan.h"
#include "platform/kamenicky.h"
#include "tools/script/checker_internal.h"

namespace marvo {

namespace checker {

namespace {

// The one-letter words that Czech typography keeps off the end of a line.
bool one_letter_word(std::string_view w)
{
    if (w.size() != 1) return false;
    const char c = static_cast<char>(w[0] | 0x20);
    return c == 'k' || c == 's' || c == 'v' || c == 'z' || c == 'o' || c == 'u' || c == 'a' || c == 'i';
}

}  // namespace

void ScriptChecker::check_typography()
{
    for (const TextRecord& t : texts_) {
        if (t.end == 0 || first_text_.at(t.number) != t.marker) continue;
        std::string text;
        for (std::size_t i = t.number_end + 1; i < t.end; ++i)
            if (passes_filter(at(i))) text += static_cast<char>(at(i));
        const std::vector<std::string> lines = wrap_text_record(text);
        const std::string what = "text record " + std::to_string(t.number) + ": line ";
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::string_view line = lines[k];
            if (k > 0 && !line.empty() && line.front() == ' ')
                warning(t.marker,
                        what + std::to_string(k + 1) + " starts with a space: the window broke the line after a comma");
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            const std::size_t space = line.rfind(' ');
            const std::string_view last = space == std::string_view::npos ? line : line.substr(space + 1);
            if (k + 1 < lines.size() && one_letter_word(last))
                warning(t.marker, what + std::to_string(k + 1) + " ends on the one-letter word '" +
                                      kamenicky::to_utf8(std::string(last)) +
                                      "'; reword it so that the word stays with the next one");
        }
    }
}

}  // namespace checker
}  // namespace marvo
