/*
 * Turns UTF-8 source into one-byte script text with a source position for each byte, then lays
 * that text out behind a two-byte length, either plain for the scans or combined with the key.
 */
#include "tools/script/script_source.h"

#include "platform/kamenicky.h"

namespace marvo {

SourcePos ScriptSource::at_index(std::size_t p) const
{
    // Index 5 gives positions[3]; the length bytes 0 and 1 fall through to the end.
    if (p >= 2 && p - 2 < positions.size()) return positions[p - 2];
    return end;
}

ScriptSource convert_script_source(std::string_view utf8)
{
    ScriptSource src;
    SourcePos pos;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = kamenicky::decode_utf8(utf8, i);
        auto code = kamenicky::from_unicode(cp);
        if (!code || cp == 0xFFFD) {
            src.unmapped.push_back({pos, cp});
            code = static_cast<std::uint8_t>('?');
        }
        src.text += static_cast<char>(*code);
        // Stored before the position advances, so a newline belongs to the line it ends.
        src.positions.push_back(pos);
        if (cp == U'\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    src.end = pos;
    return src;
}

namespace {

std::vector<std::uint8_t> image(std::string_view text, std::uint8_t key)
{
    const std::size_t L = script_end_index(text.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() + 2);
    // High byte first and never keyed: 300 characters give L = 301, stored as 1, 45.
    bytes.push_back(static_cast<std::uint8_t>(L >> 8 & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(L & 0xFF));
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c) ^ key);
    return bytes;
}

}  // namespace

ScriptStore make_script_store(std::string_view text)
{
    ScriptStore s;
    s.buffer = image(text, 0);
    s.length = static_cast<std::uint16_t>(script_end_index(text.size()));
    s.cursor = 0;
    return s;
}

std::vector<std::uint8_t> scramble_script(std::string_view text) { return image(text, kScriptKey); }

}  // namespace marvo
