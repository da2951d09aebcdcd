#include "tools/solve/rule_facts.h"

#include <algorithm>
#include <set>

#include "game/script/rule_format.h"
#include "game/script/world.h"
#include "tools/script/rule_reader.h"

namespace marvo::solve {

std::vector<RuleFacts> read_rule_facts(const ScriptStore& script)
{
    std::vector<RuleFacts> facts;
    for (const ScriptRule& rule : read_rules(script)) {
        RuleFacts r;
        r.trigger = rule.trigger;
        r.room = rule.room;
        r.object = rule.trigger == kEntryTrigger ? 0 : rule.object;
        r.has_chain = !rule.conditions.empty();
        // The chain as the interpreter reads it: a letter that is no condition ends it.
        for (const RuleCondition& c : rule.conditions) {
            const bool condition = is_condition_letter(c.letter);
            r.conditions.push_back({c.letter, condition ? c.number.kept : std::uint16_t{0}});
            if (!condition) break;
        }
        for (const RuleAction& a : rule.actions)
            r.actions.push_back({a.letter, {a.operand(0), a.operand(1), a.operand(2)}});
        facts.push_back(std::move(r));
    }
    return facts;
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

// The entries a rule needs unset (E k) among those the rules only ever set, without those
// `skip` names: once one of them is set, the rule can never match again. Each entry once.
template <class Skip>
std::vector<std::uint16_t> lasting_gates(const RuleFacts& r, const std::vector<char>& only_set, Skip skip)
{
    std::vector<std::uint16_t> group;
    for (const auto& c : r.conditions)
        if (c.letter == 'E' && c.entry > kObjectCount && c.entry <= kStateCount && only_set[c.entry] &&
            !skip(c.entry) && std::find(group.begin(), group.end(), c.entry) == group.end())
            group.push_back(c.entry);
    return group;
}

void add_group(std::vector<std::vector<std::uint16_t>>& groups, std::vector<std::uint16_t> group)
{
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(std::move(group));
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
        if (x == kLamp || !tested[x].empty()) continue;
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
            std::vector<std::uint16_t> group =
                lasting_gates(rules[i], only_set, [&](std::uint16_t k) { return part.contains(k); });
            // A rule for 91..98 matches whatever its chain says.
            if (group.empty() || !object_tests_conditions(x)) {
                possible = false;
                break;
            }
            add_group(io.needs_one_set, std::move(group));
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
        for (std::uint16_t k = kObjectCount + 1; k <= kStateCount; ++k) {
            if (tested[k].empty()) continue;
            InertFacts::Retired r{k, {}};
            for (const auto i : tested[k]) {
                std::vector<std::uint16_t> group =
                    lasting_gates(rules[i], only_set, [k](std::uint16_t e) { return e == k; });
                if (group.empty()) {
                    r.needs_one_set.clear();
                    break;
                }
                add_group(r.needs_one_set, std::move(group));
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
