/*
 * Turns script text into rule records without performing anything. number_at() is the base:
 * action_at() chains it for operands, read_rule_header() for the room, object and condition links,
 * and read_rules() walks the text and joins each header with the result of read_actions().
 * Positions are kept along with values, since each step starts from where the previous number
 * ended.
 */
#include "tools/script/rule_reader.h"

#include <algorithm>

#include "game/script/scan.h"

namespace marvo {

namespace {

std::uint8_t byte_at(const ScriptStore& s, std::size_t pos)
{
    // Positions past 16 bits read as 0, which ends digit runs and condition chains instead of
    // wrapping round to the start.
    return pos <= 0xFFFF ? script_byte(s, static_cast<unsigned>(pos)) : 0;
}

}  // namespace

ScriptNumber number_at(const ScriptStore& s, std::size_t start)
{
    const std::size_t end = scan_end(s);
    ScriptNumber n{start, start, 0, 0};
    for (; n.end < end; ++n.end) {
        const std::uint8_t c = byte_at(s, n.end);
        if (c < '0' || c > '9') break;
        const unsigned digit = c - '0';
        // value saturates while kept wraps: 70000 gives 70000 and 4464, 123456 gives 100000 and
        // 57920.
        n.value = std::min<std::uint32_t>(n.value * 10 + digit, 100000);
        n.kept = static_cast<std::uint16_t>(n.kept * 10u + digit);
    }
    return n;
}

std::optional<RuleAction> action_at(const ScriptStore& s, std::size_t pos)
{
    const std::uint8_t c = byte_at(s, pos);
    const int count = action_operand_count(c);
    if (count < 0) return std::nullopt;
    RuleAction a;
    a.pos = pos;
    a.letter = action_letter(c);
    a.count = count;
    std::size_t q = pos;
    for (int k = 0; k < count; ++k) {
        ScriptNumber& n = a.operands[static_cast<std::size_t>(k)];
        n = number_at(s, q + 1);
        q = n.end;
    }
    return a;
}

std::vector<RuleAction> read_actions(const ScriptStore& s, std::size_t from)
{
    std::vector<RuleAction> out;
    const std::size_t end = scan_end(s);
    for (std::size_t p = from + 1;; ++p) {
        if (const auto a = action_at(s, p)) out.push_back(*a);
        if (byte_at(s, p) == ';' || p >= end) break;
    }
    return out;
}

ScriptRule read_rule_header(const ScriptStore& s, std::size_t marker)
{
    const std::size_t end = scan_end(s);
    ScriptRule r;
    r.trigger = byte_at(s, marker);
    r.marker = marker;
    r.room_digits = number_at(s, marker + 1);
    r.room = r.room_digits.kept;
    std::size_t p = r.room_digits.end;
    r.object_digits = {p, p, 0, 0};
    if (r.trigger != kEntryTrigger) {
        r.object_digits = number_at(s, p + 1);
        r.object = r.object_digits.kept;
        p = r.object_digits.end;
    }
    r.header_end = p;
    std::optional<std::size_t> chain_end;
    while (p < end && byte_at(s, p) == '&') {
        const RuleCondition c{p, byte_at(s, p + 1), number_at(s, p + 2)};
        // A letter that is no condition is never true: the chain stops on it.
        if (!chain_end && !is_condition_letter(c.letter)) chain_end = p + 1;
        // Later links are still collected: for `&X5&M3` chain_end stays on the X while links_end
        // comes after the 3.
        r.conditions.push_back(c);
        p = c.number.end;
    }
    r.links_end = p;
    r.chain_end = chain_end.value_or(p);
    return r;
}

std::vector<ScriptRule> read_rules(const ScriptStore& script)
{
    // Scanning a copy leaves the caller's cursor where it is; index and write_log are cleared
    // because the copy would otherwise share them with the caller's store.
    ScriptStore s = script;
    s.index = nullptr;
    s.write_log = nullptr;
    std::vector<ScriptRule> rules;
    const std::uint16_t end = scan_end(s);
    s.cursor = kScriptStart;
    for (;;) {
        if (script_byte(s, s.cursor) == '{') skip_comment(s);
        step_cursor(s);
        if (s.cursor >= end) break;
        if (!is_trigger(script_byte(s, s.cursor))) continue;
        ScriptRule r = read_rule_header(s, s.cursor);
        // When no conditions are tested, the links themselves are read as action text, hence
        // header_end.
        r.actions = read_actions(s, r.tests_conditions() ? r.chain_end : r.header_end);
        // The search goes on right after the chain, as the interpreter's does.
        s.cursor = static_cast<std::uint16_t>(r.chain_end);
        rules.push_back(std::move(r));
    }
    return rules;
}

}  // namespace marvo
