#include "fuzz/script/script_fuzz_entry.h"

#include <string_view>

#include "game/script/objects.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "game/script/text_lookup.h"
#include "game/script/world.h"
#include "tools/script/checker.h"
#include "tools/script/script_show.h"
#include "tools/script/script_source.h"

namespace marvo::fuzz {

namespace {

// Every reader over one script; the numbers asked for come from the script's own bytes.
void exercise(ScriptStore& s)
{
    World w;
    TextBuffer text{};
    const std::uint16_t some = s.buffer.size() > 3 ? static_cast<std::uint16_t>(s.buffer[2] | s.buffer[3] << 8) : 1;
    for (std::uint16_t n : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{12}, some,
                            std::uint16_t{9999}, std::uint16_t{65535}}) {
        lookup_text(s, n, text);
        lookup_description(s, n);
        read_object(s, w, n, ObjectStart::kFromStart);
        read_room(s, n, RoomStart::kFrom7600);
        s.cursor = n;
        read_room(s, n, RoomStart::kContinue);
        s.cursor = n;
        search_record(s, '#', n);
        s.cursor = kScriptStart;
        write_room_exits(s, n, {n, 1, 999, 1000, 0, 155});
        s.cursor = n;
        read_number(s);
        s.cursor = n;
        seek_char(s, ';');
        s.cursor = n;
        skip_comment(s);
        set_picture(w, n, n);
    }
    load_objects(s, w);
    build_picture_table(s, w);
    s.cursor = kScriptStart;
    for (unsigned r = 1; r <= 155; ++r) read_room(s, static_cast<std::uint16_t>(r), RoomStart::kContinue);
    s.cursor = kScriptStart;
    for (unsigned r = 1; r <= 155; ++r) write_room_exits(s, static_cast<std::uint16_t>(r), {1, 2, 3, 4, 5, 6});
    show_script_item(s, "text", some);
    show_script_item(s, "object", some);
    room_map_dot(s);
}

}  // namespace

void run_script_input(const std::uint8_t* data, std::size_t size)
{
    // As the program would carry it: the first two bytes are the length, whatever they say.
    ScriptStore stored;
    load_stored_script(stored, {data, size});
    unscramble_script(stored);
    exercise(stored);
    unload_script(stored);
    exercise(stored);

    // As script text with its true length.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (script_end_index(size) <= kMaxScriptEnd) {
        ScriptStore text = make_script_store(bytes);
        exercise(text);
    }

    // As an author's source.
    check_script(bytes);
}

}  // namespace marvo::fuzz
