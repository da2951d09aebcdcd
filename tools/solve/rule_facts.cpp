#include "tools/solve/rule_facts.h"

#include <algorithm>
#include <set>

#include "game/script/rule_format.h"
#include "game/script/scan.h"
#include "game/script/world.h"

namespace marvo::solve {

namespace {

// The actions from the character after `from` up to the first `;`, scanned as the
// interpreter scans them: each letter reads its numbers, then the scan goes on with the
// character after the letter.
std::vector<RuleFacts::Action> read_actions(ScriptStore& s, std::uint16_t from)
{
    std::vector<RuleFacts::Action> out;
    s.cursor = from;
    const std::uint16_t end = scan_end(s);
    for (;;) {
        step_cursor(s);
        const std::uint16_t at = s.cursor;
        std::uint8_t c = script_byte(s, at);
        if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
        const int n = action_operand_count(c);
        if (n >= 0) {
            RuleFacts::Action a{c, {}};
            for (int i = 0; i < n; ++i) a.operands[static_cast<std::size_t>(i)] = read_number(s);
            out.push_back(a);
        }
        s.cursor = at;
        if (script_byte(s, at) == ';' || at >= end) break;
    }
    return out;
}

}  // namespace

std::vector<RuleFacts> read_rule_facts(const ScriptStore& script)
{
    ScriptStore s = script;
    std::vector<RuleFacts> rules;
    const std::uint16_t end = scan_end(s);
    s.cursor = kScriptStart;
    for (;;) {
        if (script_byte(s, s.cursor) == '{') skip_comment(s);
        step_cursor(s);
        if (s.cursor >= end) break;
        const std::uint8_t t = script_byte(s, s.cursor);
        if (!is_trigger(t)) continue;
        RuleFacts r;
        r.trigger = t;
        r.room = read_number(s);
        if (t != kEntryTrigger) r.object = read_number(s);
        const std::uint16_t header_end = s.cursor;
        if (script_byte(s, s.cursor) == '&') {
            r.has_chain = true;
            do {
                step_cursor(s);
                const std::uint8_t letter = script_byte(s, s.cursor);
                if (!is_condition_letter(letter)) {
                    r.conditions.push_back({letter, 0});
                    break;
                }
                r.conditions.push_back({letter, read_number(s)});
            } while (script_byte(s, s.cursor) == '&');
        }
        const std::uint16_t chain_end = s.cursor;
        r.actions = read_actions(s, rule_tests_conditions(t, r.object) ? chain_end : header_end);
        rules.push_back(std::move(r));
        // The search goes on right after the header, as the interpreter's does.
        s.cursor = chain_end;
    }
    return rules;
}

namespace {

// The entry an action writes, or 0.
std::uint16_t written_entry(const RuleFacts::Action& a)
{
    switch (a.letter) {
    case 'D':
    case 'E':
    case 'I':
    case 'J': return a.operands[0];
    default: return 0;
    }
}

// True when the rule changes nothing but the entries of `part` (texts, waits and K aside).
bool self_only(const RuleFacts& r, const std::set<std::uint16_t>& part)
{
    for (const auto& a : r.actions) {
        switch (a.letter) {
        case 'T':
        case 'C':
        case 'R':
        case 'K': break;
        case 'D':
        case 'E':
        case 'I':
        case 'J':
            if (!part.contains(a.operands[0])) return false;
            break;
        default: return false;  // O, G, Z, S
        }
    }
    return true;
}

}  // namespace

InertFacts find_inert_objects(const std::vector<RuleFacts>& rules)
{
    InertFacts f;
    f.chains_everywhere = std::all_of(rules.begin(), rules.end(), [](const RuleFacts& r) {
        return r.has_chain || !rule_tests_conditions(r.trigger, r.object);
    });
    // Who tests and who sets each entry; which entries are only ever set.
    std::vector<std::set<std::size_t>> tested(kStateCount + 1), set_by(kStateCount + 1);
    std::vector<char> only_set(kStateCount + 1, 1);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        for (const auto& c : rules[i].conditions)
            if (c.entry >= 1 && c.entry <= kStateCount) tested[c.entry].insert(i);
        for (const auto& a : rules[i].actions) {
            const std::uint16_t k = written_entry(a);
            if (k < 1 || k > kStateCount) continue;
            set_by[k].insert(i);
            if (a.letter != 'E') only_set[k] = 0;
        }
    }
    for (std::uint16_t k = 1; k <= kObjectCount; ++k) only_set[k] = 0;  // take and put down move objects

    for (std::uint16_t x = 1; x <= kObjectCount; ++x) {
        if (x == 95 || !tested[x].empty()) continue;
        std::vector<std::size_t> own;
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (rules[i].trigger != '%' && rules[i].object == x) own.push_back(i);
        // Private entries: tested and set by x's rules only, and only by rules that change
        // nothing else. Their chains are read in other objects' searches too, which is
        // harmless only when every rule that could inherit a chain's outcome has its own.
        std::set<std::uint16_t> part{x};
        if (f.chains_everywhere) {
            std::set<std::uint16_t> cand;
            for (std::uint16_t k = kObjectCount + 1; k <= kStateCount; ++k) {
                if (tested[k].empty() && set_by[k].empty()) continue;
                bool mine = true;
                for (const auto* users : {&tested[k], &set_by[k]})
                    for (const auto i : *users)
                        if (rules[i].trigger == '%' || rules[i].object != x) mine = false;
                if (mine) cand.insert(k);
            }
            for (bool changed = true; changed;) {
                changed = false;
                std::set<std::uint16_t> with = part;
                with.insert(cand.begin(), cand.end());
                for (auto it = cand.begin(); it != cand.end();) {
                    bool ok = true;
                    for (const auto* users : {&tested[*it], &set_by[*it]})
                        for (const auto i : *users)
                            if (!self_only(rules[i], with)) ok = false;
                    if (ok) {
                        ++it;
                    } else {
                        it = cand.erase(it);
                        changed = true;
                    }
                }
            }
            part.insert(cand.begin(), cand.end());
        }
        InertObject io{x, {}, {}};
        for (const auto k : part)
            if (k != x) io.private_entries.push_back(k);
        bool possible = true;
        for (const auto i : own) {
            if (self_only(rules[i], part)) continue;
            // Dead for good once one of its "not set" conditions on an entry that is only
            // ever set (and is not x's own) is set.
            std::vector<std::uint16_t> group;
            for (const auto& c : rules[i].conditions)
                if (c.letter == 'E' && c.entry > kObjectCount && c.entry <= kStateCount && only_set[c.entry] &&
                    !part.contains(c.entry))
                    group.push_back(c.entry);
            // A rule for 91..98 matches whatever its chain says.
            if (group.empty() || !object_tests_conditions(x)) {
                possible = false;
                break;
            }
            if (std::find(io.needs_one_set.begin(), io.needs_one_set.end(), group) == io.needs_one_set.end())
                io.needs_one_set.push_back(std::move(group));
        }
        if (possible) f.objects.push_back(std::move(io));
    }

    if (f.chains_everywhere) {
        for (std::uint16_t k = kObjectCount + 1; k <= kStateCount; ++k) {
            std::set<std::size_t> users = tested[k];
            users.insert(set_by[k].begin(), set_by[k].end());
            if (users.empty()) continue;
            bool ok = true;
            for (const auto i : users) {
                const RuleFacts& r = rules[i];
                if (r.trigger != '%' && r.trigger != '~') ok = false;
                for (const auto& a : r.actions) {
                    const bool harmless = a.letter == 'T' || a.letter == 'C' || a.letter == 'R' ||
                                          (written_entry(a) == k && a.letter != 'I' && a.letter != 'J');
                    if (!harmless) ok = false;
                }
                // A later rule for the same event would answer when this one does not.
                for (std::size_t j = i + 1; ok && j < rules.size(); ++j) {
                    const RuleFacts& l = rules[j];
                    if (l.trigger != r.trigger) continue;
                    if (r.trigger == '~' && l.object != r.object) continue;
                    if (l.room == r.room || l.room == 0 || r.room == 0) ok = false;
                }
            }
            if (ok) f.decorative.push_back(k);
        }
    }
    if (f.chains_everywhere) {
        for (std::uint16_t k = kObjectCount + 1; k <= kStateCount; ++k) {
            if (tested[k].empty()) continue;
            InertFacts::Retired r{k, {}};
            for (const auto i : tested[k]) {
                std::vector<std::uint16_t> group;
                for (const auto& c : rules[i].conditions)
                    if (c.letter == 'E' && c.entry != k && c.entry > kObjectCount && c.entry <= kStateCount &&
                        only_set[c.entry] && std::find(group.begin(), group.end(), c.entry) == group.end())
                        group.push_back(c.entry);
                if (group.empty()) {
                    r.needs_one_set.clear();
                    break;
                }
                if (std::find(r.needs_one_set.begin(), r.needs_one_set.end(), group) == r.needs_one_set.end())
                    r.needs_one_set.push_back(std::move(group));
            }
            if (!r.needs_one_set.empty()) f.retired.push_back(std::move(r));
        }
    }
    for (std::uint16_t x = 1; x <= kObjectCount; ++x) {
        bool ok = true;
        std::uint16_t once = 0;
        for (const auto& r : rules) {
            for (const auto& a : r.actions)
                if (a.letter == 'D' && a.operands[0] == x) ok = false;
            if (r.trigger != '#' || r.object != x) continue;
            bool renews = false;
            for (const auto& a : r.actions)
                if (((a.letter == 'I' || a.letter == 'J' || a.letter == 'E') && a.operands[0] == x) ||
                    a.letter == 'S' || a.letter == 'K')
                    renews = true;
            if (renews) continue;
            bool only_once = false;
            if (object_tests_conditions(x))
                for (const auto& c : r.conditions)
                    for (const auto& a : r.actions)
                        if (c.letter == 'E' && a.letter == 'E' && a.operands[0] == c.entry && c.entry > kObjectCount &&
                            c.entry <= kStateCount && only_set[c.entry])
                            only_once = true;
            if (only_once)
                ++once;
            else
                ok = false;
        }
        if (ok) f.count_caps.push_back({x, static_cast<std::uint16_t>(once + 1)});
    }
    return f;
}

}  // namespace marvo::solve
