/*
 * Plays the game from text commands: a line is split into verb and argument, the argument is
 * matched to an object number by name and reach, and that number either moves the object directly
 * or goes to the rules with a trigger character. Moves go through the engine's own `go` once the
 * exit is known to be open. All commands work on the one game state set up when the player is
 * built. A command that cannot be given returns a message; an empty optional means it was
 * accepted.
 */
#include "tests/world/world_script.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "game/rules/actions.h"
#include "game/rules/rules.h"
#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "platform/kamenicky.h"
#include "tests/support/read_text.h"
#include "tools/script/script_source.h"

namespace marvo::world_test {

std::string read_file(const std::string& path)
{
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("cannot read " + path);
    return test_support::read_text(path);
}

ScriptStore load_game_script()
{
    const ScriptSource source = convert_script_source(read_file(MARVO_WORLD_SCRIPT));
    return make_script_store(source.text);
}

Player::Player()
{
    pc_.set_mouse_installed(false);
    // The script must be in place first: the picture table and the objects are both read out of
    // it.
    game_.script = load_game_script();
    clear_world_tables(game_.world);
    build_picture_table(game_.script, game_.world);
    load_objects(game_.script, game_.world);
    game_.world.current_room = 1;
}

bool Player::run_rules(std::uint16_t n, char trigger) { return marvo::run_rules(game_, display_, n, trigger); }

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
    // Names in the world are Kamenický bytes, so the UTF-8 name is converted once before
    // comparing. Used-up objects (count 0) are passed over; among equal names the lowest number
    // that passes `test` wins.
    const std::string wanted = kamenicky::from_utf8(name).bytes;
    for (unsigned i = 1; i <= kObjectCount; ++i)
        if (game_.world.count_of(i) > 0 && (this->*test)(i) && game_.world.name_of(i) == wanted)
            return static_cast<std::uint16_t>(i);
    return std::nullopt;
}

std::optional<std::string> Player::go(const std::string& direction)
{
    // The order must match `Direction` and the exits of a room record, as the index serves for
    // both.
    static const std::array<std::string, kDirectionCount> names{"north", "south", "east", "west", "up", "down"};
    unsigned d = 0;
    while (d < names.size() && names[d] != direction) ++d;
    if (d == names.size()) return "no direction '" + direction + "'";
    const RoomRecord rec = read_room(game_.script, room(), RoomStart::kFrom7600);
    if (rec.exits[d] == 0) return "room " + std::to_string(room()) + " has no exit " + direction;
    marvo::go(game_, display_, static_cast<Direction>(d));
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
    // A '_' rule that answers decides where the object ends up, so a refused drop still returns no
    // error.
    if (!run_rules(*i, '_')) game_.world.set_location(*i, game_.world.current_room);
    return std::nullopt;
}

std::optional<std::string> Player::use(const std::string& name)
{
    const auto i = find(name, &Player::usable);
    if (!i) return "nothing called '" + name + "' to use in room " + std::to_string(room());
    if (!run_rules(*i, '#')) return "no rule answers the use of '" + name + "' in room " + std::to_string(room());
    // Only an answered use costs one; at 0 `find` no longer sees the object.
    game_.world.set_count(*i, static_cast<std::uint16_t>(game_.world.count_of(*i) - 1));
    return std::nullopt;
}

std::optional<std::string> Player::examine(const std::string& name)
{
    const auto i = find(name, &Player::visible);
    if (!i) return "nothing called '" + name + "' to examine in room " + std::to_string(room());
    // Having no rule to answer is no error here, unlike in `use`.
    run_rules(*i, '~');
    return std::nullopt;
}

std::optional<std::string> Player::command(const std::string& line)
{
    // Only the first space splits, so "use salám na psa" gives "use" and "salám na psa".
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
