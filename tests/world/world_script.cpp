#include "tests/world/world_script.h"

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/input/input_loop.h"
#include "game/rules/actions.h"
#include "game/rules/rules.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/rule_format.h"
#include "platform/headless/event_list.h"
#include "platform/kamenicky.h"
#include "tools/script/script_source.h"

namespace marvo::world_test {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScriptStore load_game_script()
{
    const ScriptSource source = convert_script_source(read_file(MARVO_WORLD_SCRIPT));
    return make_script_store(source.text);
}

namespace {

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The digits from `i` on; `i` ends on the first character after them.
std::uint16_t digits(const std::vector<std::uint8_t>& b, std::size_t end, std::size_t& i)
{
    std::uint32_t v = 0;
    while (i <= end && is_digit(b[i])) {
        v = (v * 10 + (b[i] - '0')) & 0xFFFF;
        ++i;
    }
    return static_cast<std::uint16_t>(v);
}

}  // namespace

std::vector<Rule> list_rules(const ScriptStore& s)
{
    const auto& b = s.buffer;
    const std::size_t end = s.length;
    std::vector<Rule> rules;
    for (std::size_t i = 2; i <= end; ++i) {
        const std::uint8_t c = b[i];
        if (c == '{') {
            while (i <= end && b[i] != '}') ++i;
            continue;
        }
        if (c != '#' && c != '~' && c != '%' && c != '_') continue;
        Rule r;
        r.trigger = static_cast<char>(c);
        std::size_t p = i + 1;
        r.room = digits(b, end, p);
        if (r.trigger != '%') {
            ++p;
            r.object = digits(b, end, p);
        }
        while (p <= end && b[p] == '&') {
            Condition cond;
            cond.letter = static_cast<char>(b[p + 1]);
            p += 2;
            cond.state = digits(b, end, p);
            r.conditions.push_back(cond);
        }
        ++p;  // the separator before the actions
        while (p <= end && b[p] != ';') r.actions += static_cast<char>(b[p++]);
        rules.push_back(r);
        i = p;
    }
    return rules;
}

std::vector<Action> parse_actions(const std::string& actions)
{
    std::vector<Action> out;
    for (std::size_t j = 0; j < actions.size(); ++j) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(actions[j])));
        const int n = action_operand_count(static_cast<std::uint8_t>(letter));
        if (n < 0) continue;
        Action a{letter, {}};
        std::size_t p = j;
        for (int k = 0; k < n; ++k) {
            ++p;  // the letter itself, then one separator before each further operand
            std::uint32_t v = 0;
            while (p < actions.size() && is_digit(static_cast<std::uint8_t>(actions[p]))) {
                v = (v * 10 + static_cast<unsigned>(actions[p] - '0')) & 0xFFFF;
                ++p;
            }
            a.operands.push_back(static_cast<std::uint16_t>(v));
        }
        out.push_back(a);
    }
    return out;
}

Player::Player()
{
    pc_.set_mouse_installed(false);
    game_.script = load_game_script();
    clear_world_tables(game_.world);
    build_picture_table(game_.script, game_.world);
    load_objects(game_.script, game_.world);
    game_.world.current_room = 1;
}

// A rule's R waits for a key or a click: a few keys that nothing else reads stand ready.
void Player::ready_keys()
{
    flush_keys(game_);
    pc_.set_events(parse_event_list("key q\nkey q\nkey q\n"));
}

bool Player::run_rules(std::uint16_t n, char trigger)
{
    ready_keys();
    return marvo::run_rules(game_, screen_, n, trigger);
}

bool Player::takeable_here(unsigned i) const
{
    return game_.world.location_of(i) == game_.world.current_room && game_.world.takeable_of(i) == 1;
}
bool Player::carried(unsigned i) const { return game_.world.location_of(i) == kCarried; }
bool Player::usable(unsigned i) const
{
    return carried(i) || (game_.world.location_of(i) == game_.world.current_room && game_.world.carry_only_of(i) == 0);
}
bool Player::visible(unsigned i) const { return carried(i) || game_.world.location_of(i) == game_.world.current_room; }

std::optional<std::uint16_t> Player::find(const std::string& name, bool (Player::*test)(unsigned) const) const
{
    const std::string wanted = kamenicky::from_utf8(name).bytes;
    for (unsigned i = 1; i <= kObjectCount; ++i)
        if (game_.world.count_of(i) > 0 && (this->*test)(i) && game_.world.name_of(i) == wanted)
            return static_cast<std::uint16_t>(i);
    return std::nullopt;
}

std::optional<std::string> Player::go(const std::string& direction)
{
    static const std::array<std::string, kDirectionCount> names{"north", "south", "east", "west", "up", "down"};
    unsigned d = 0;
    while (d < names.size() && names[d] != direction) ++d;
    if (d == names.size()) return "no direction '" + direction + "'";
    const RoomRecord rec = read_room(game_.script, room(), RoomStart::kFrom7600);
    if (rec.exits[d] == 0) return "room " + std::to_string(room()) + " has no exit " + direction;
    ready_keys();
    marvo::go(game_, screen_, static_cast<Direction>(d));
    return std::nullopt;
}

std::optional<std::string> Player::take(const std::string& name)
{
    const auto i = find(name, &Player::takeable_here);
    if (!i) return "nothing called '" + name + "' to take in room " + std::to_string(room());
    game_.world.set_location(*i, kCarried);
    return std::nullopt;
}

std::optional<std::string> Player::put_down(const std::string& name)
{
    const auto i = find(name, &Player::carried);
    if (!i) return "not carrying '" + name + "'";
    if (!run_rules(*i, '_')) game_.world.set_location(*i, game_.world.current_room);
    return std::nullopt;
}

std::optional<std::string> Player::use(const std::string& name)
{
    const auto i = find(name, &Player::usable);
    if (!i) return "nothing called '" + name + "' to use in room " + std::to_string(room());
    if (!run_rules(*i, '#')) return "no rule answers the use of '" + name + "' in room " + std::to_string(room());
    game_.world.set_count(*i, static_cast<std::uint16_t>(game_.world.count_of(*i) - 1));
    return std::nullopt;
}

std::optional<std::string> Player::examine(const std::string& name)
{
    const auto i = find(name, &Player::visible);
    if (!i) return "nothing called '" + name + "' to examine in room " + std::to_string(room());
    run_rules(*i, '~');
    return std::nullopt;
}

std::optional<std::string> Player::command(const std::string& line)
{
    const auto space = line.find(' ');
    if (space == std::string::npos) return "no argument in '" + line + "'";
    const std::string verb = line.substr(0, space);
    const std::string arg = line.substr(space + 1);
    if (verb == "go") return go(arg);
    if (verb == "take") return take(arg);
    if (verb == "drop") return put_down(arg);
    if (verb == "use") return use(arg);
    if (verb == "examine") return examine(arg);
    return "unknown command '" + line + "'";
}

}  // namespace marvo::world_test
