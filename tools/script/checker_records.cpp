// The checker's pass over the text: comments, reserved characters, text, room and object
// records (rules are in checker_rules.cpp).
#include <algorithm>

#include "game/graphics/font_widths.h"
#include "game/script/rooms.h"
#include "game/script/scan.h"
#include "game/script/world.h"
#include "platform/kamenicky.h"
#include "tools/script/checker_internal.h"

namespace marvo::checker {

namespace {

// `check_words` also compares its `wrap` with this value to decide whether a comma ends a word, so
// the two widths must stay different.
constexpr unsigned kTextWrap = 299;      // text records: the printer's wrap width
constexpr unsigned kComposedWrap = 302;  // composed texts (the examine reply)
// Both limits are inclusive, and the error messages spell the numbers out as text, so they have to
// be changed together.
constexpr std::size_t kMaxText = 1999;
constexpr std::size_t kMaxDescription = 1958;
constexpr const char* kDirections[6] = {"north", "south", "east", "west", "up", "down"};

}  // namespace

std::string role_of_marker(std::uint8_t c)
{
    switch (c) {
    case '@': return "'@' opens text records";
    case '$': return "'$' opens room records";
    case '|': return "'|' opens object records";
    case '#':
    case '~':
    case '%':
    case '_': return std::string("'") + static_cast<char>(c) + "' opens rules";
    default: return "'{' opens comments";
    }
}

namespace {

// Leading spaces, then digits to the end of the group.
bool exit_group_is_number(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    const std::uint8_t g[3] = {a, b, c};
    // Numbers must be pushed to the right: "  5", " 12" and "123" pass, while "5  " and "1 2" fail
    // on the space behind a digit. Three spaces fail too.
    unsigned i = 0;
    while (i < 3 && g[i] == ' ') ++i;
    if (i == 3) return false;
    for (; i < 3; ++i)
        if (g[i] < '0' || g[i] > '9') return false;
    return true;
}

}  // namespace

void ScriptChecker::scan()
{
    const std::uint8_t first = at(2);
    // An empty script passes this test. A marker found here is still read as a record below, so
    // its own mistakes are reported as well.
    if (end_ >= 2 && first != '{' && first != ' ' && first != '\n' && first != '\r')
        error(2,
              "the script must begin with a comment, a space or a line break: the scans that "
              "start at its first character never take it for a marker");
    std::size_t p = 2;
    // Each handler gets the index of its marker and returns where to go on; that must lie past the
    // marker, or the loop would not end. A handler that stops at the marker of the next record
    // returns its index, and the next turn reads it.
    while (p <= end_) {
        const std::uint8_t c = at(p);
        switch (c) {
        case '{': p = comment(p); break;
        case '}':
            error(p, "'}' without its '{'");
            ++p;
            break;
        case '@': p = text_record(p); break;
        case '$': p = room_record(p); break;
        case '|': p = object_record(p); break;
        case '#':
        case '~':
        case '%':
        case '_': p = rule(p); break;
        default: ++p; break;
        }
    }
}

bool ScriptChecker::misplaced(std::size_t i, const std::string& unended, const std::string& inside)
{
    // Spaces and tabs before the character are ignored: an indented '@7' at the start of a line is
    // taken for a record whose predecessor was left open, while the one in 'see @7' is a stray
    // character. On true the caller hands the index back to the scan; on false it goes on with its
    // own record.
    std::size_t b = i;
    while (b > 2 && (at(b - 1) == ' ' || at(b - 1) == '\t')) --b;
    if (b == 2 || at(b - 1) == '\n' || at(b - 1) == '\r') {
        error(i, unended + " before this next record");
        return true;
    }
    error(i, role_of_marker(at(i)) + " and cannot stand inside " + inside);
    return false;
}

std::size_t ScriptChecker::comment(std::size_t p)
{
    // Comments do not nest: the first '}' closes, even after a second '{'. One left open takes the
    // rest of the script with it, so nothing behind it is read.
    for (std::size_t i = p + 1; i <= end_; ++i)
        if (at(i) == '}') return i + 1;
    error(p, "comment left open: no '}' before the end of the script");
    return end_ + 1;
}

std::size_t ScriptChecker::check_words(std::size_t from, std::size_t to, unsigned wrap, const std::string& what)
{
    // Words as the printer reads them: control codes dropped, each word up to and including
    // a space, a comma or the `;`. Composed text is cut only at a space, so there a word runs
    // on over its commas to the next space: a longer one would never find a place to break.
    const bool comma_ends_word = wrap == kTextWrap;
    std::size_t count = 0;
    std::size_t word_start = 0;
    std::string word;
    unsigned width = 0;
    for (std::size_t i = from; i <= to && in_text(i); ++i) {
        const std::uint8_t c = at(i);
        if (!passes_filter(c)) continue;
        // The byte at `to` adds to the width of the last word but not to the count, so the ending
        // ';' is measured and not counted as a character.
        if (i < to) ++count;
        if (word.empty()) word_start = i;
        word += static_cast<char>(c);
        width += kMessageFontWidths[c];
        // For "a,b c;" a text record gives the words "a,", "b " and "c;", composed text "a,b " and
        // "c;". The space or comma is part of the measured width, and a word exactly as wide as
        // `wrap` is accepted.
        if (c == ' ' || (c == ',' && comma_ends_word) || c == ';' || i == to) {
            if (width > wrap) {
                std::string shown = word;
                while (!shown.empty() && (shown.back() == ' ' || shown.back() == ';')) shown.pop_back();
                error(word_start, "the word '" + kamenicky::to_utf8(shown) + "' of " + what + " is " +
                                      std::to_string(width) + " pixels wide; the message window wraps at " +
                                      std::to_string(wrap));
            }
            word.clear();
            width = 0;
        }
    }
    return count;
}

std::size_t ScriptChecker::text_record(std::size_t p)
{
    const Number n = number_at(p + 1);
    if (!check_number(n, "text record number")) {
        flagged_.push_back(p);
        return n.end;
    }
    const auto number = static_cast<std::uint16_t>(n.value);
    const std::string what = "text record " + std::to_string(number);
    // `end` stays 0 here and is filled in once the ending ';' is found, so a record that returns
    // early can be told apart.
    texts_.push_back({number, p, n.end});
    if (auto [it, fresh] = first_text_.emplace(number, p); !fresh)
        warning(p, what + " again: lookup_text finds the first one, at " + where(it->second));

    const std::size_t sep = n.end;
    const std::uint8_t s = at(sep);
    if (sep >= end_) {
        error(p, what + " has no ending ';'");
        return end_ + 1;
    }
    if (s == ';') {
        // In "@12;Hello;" the first ';' is the separator and the text would be "Hello". The scan
        // goes on behind that first ';'.
        error(sep, what +
                       ": the ';' right after the number is stepped over as the separator, so the "
                       "text would run on to the next ';'");
        flagged_.push_back(p);
        return sep + 1;
    }
    // "@12Hello;" would come out as "ello". The function does not return here, so the rest of the
    // text is still checked.
    if (is_letter(s)) {
        error(sep, what + ": the character after the number is stepped over as the separator; '" + show(sep, sep + 1) +
                       "' would be lost");
    }
    if (is_reserved(s)) {
        error(sep, what + ": " + role_of_marker(s) + " and cannot stand inside a text");
        return sep;
    }
    std::size_t i = sep + 1;
    for (; i <= end_ && at(i) != ';'; ++i) {
        if (is_reserved(at(i))) {
            // A misplaced character does not end the loop, so one text can yield several errors
            // and flag its marker more than once; `check_engine_finds` turns the list into a set.
            flagged_.push_back(p);
            if (misplaced(i, what + " has no ending ';'", what)) return i;
        }
        if (at(i) == '}') error(i, "'}' without its '{'");
    }
    if (i >= end_) {  // a `;` at the very end is never copied
        error(p, what + " has no ending ';'");
        return end_ + 1;
    }
    texts_.back().end = i;
    const std::size_t count = check_words(sep + 1, i, kTextWrap, what);
    if (count > kMaxText)
        error(p, what + " has " + std::to_string(count) + " characters; at most 1999 fit the text buffer");
    return i + 1;
}

// Where the engine's field search from `from` finds `letter`; empty when it lies at or past
// `limit` (in a later record) or nowhere.
std::optional<std::size_t> ScriptChecker::field(std::size_t from, std::size_t limit, std::uint8_t letter,
                                                std::uint16_t room, std::size_t& found)
{
    // This runs the engine's own search, which does not stop at the next record. If room 4 has no
    // O, the cursor lands on the O of room 5, and the comparison with `limit` catches that.
    // `found` is set on failure too, so callers have to go by the returned optional.
    store_.cursor = static_cast<std::uint16_t>(from);
    seek_char(store_, letter);
    found = store_.cursor;
    if (found >= end_ || at(found) != letter || found >= limit) {
        error(from, "room record " + std::to_string(room) + " has no " + static_cast<char>(letter) + " field" +
                        (found < end_ && at(found) == letter
                             ? " before the next record (the reader would take the one at " + where(found) + ")"
                             : std::string()));
        return std::nullopt;
    }
    return found;
}

std::size_t ScriptChecker::exits_field(std::size_t s, std::uint16_t room, RoomRecordInfo& info)
{
    const std::string what = "exits field of room " + std::to_string(room);
    const std::size_t f = s + 2;  // `S`, its separator, then the field
    info.exits_pos = f;
    if (f + kExitsFieldLength - 1 > end_) {
        error(s, what + " runs past the end of the script");
        return end_ + 1;
    }
    for (unsigned d = 0; d < 6; ++d) {
        // A group is three characters and a comma, so they start four apart: north at `f`, south
        // at `f + 4`, down at `f + 20`.
        const std::size_t g = f + 4 * d;
        const std::uint8_t a = at(g), b = at(g + 1), c = at(g + 2);
        const std::uint16_t v = parse_exit_group(a, b, c);
        if (!exit_group_is_number(a, b, c))
            error(g, what + ": the " + kDirections[d] + " exit '" + show(g, g + 3) +
                         "' is not a right-aligned three-character number");
        info.exits[d] = v;
        // An exit of 0 names no room. Other targets are noted and looked up after the scan, since
        // the room may come later in the script.
        if (v != 0)
            refs_.push_back(
                {RefKind::kRoom, g, v, "the " + std::string(kDirections[d]) + " exit of room " + std::to_string(room)});
        if (d < 5 && at(g + 3) != ',') error(g + 3, what + ": ',' expected after the " + kDirections[d] + " exit");
    }
    return f + kExitsFieldLength;
}

std::size_t ScriptChecker::room_record(std::size_t p)
{
    const Number n = number_at(p + 1);
    if (!check_number(n, "room number")) {
        flagged_.push_back(p);
        return n.end;
    }
    const auto number = static_cast<std::uint16_t>(n.value);
    const std::string what = "room record " + std::to_string(number);
    RoomRecordInfo info;
    info.number = number;
    info.marker = p;
    info.number_end = n.end;

    const std::size_t errors_before = diags_.size();
    // Counts on from the number last written, not from how many rooms there are: after 1, 2, 5 the
    // error is at 5, and a following 6 is accepted.
    const std::uint16_t expected = static_cast<std::uint16_t>(rooms_.empty() ? 1 : rooms_.back().number + 1);
    if (number != expected && p > kRoomRecordsStart)
        error(p + 1, what + " out of order: room records are numbered 1, 2, 3 … in script order, so " +
                         std::to_string(expected) + " was expected here");
    if (number > 155) error(p + 1, what + ": there are at most 155 rooms");
    // A marker on byte 7600 itself is too early as well.
    if (p <= kRoomRecordsStart)
        error(p, what + " is at byte " + std::to_string(p) +
                     "; room records must come after byte 7600, where read_room starts searching");
    // The field searches start one character after the number they follow.
    const std::uint8_t after_number = at(n.end);
    // In "$3T5" the search begins behind the T and would miss it. Both field searches are then
    // skipped, so that one missing separator does not bring further errors.
    const bool stepped_over = after_number == 'T' || after_number == 'S' || after_number == 'O';
    if (stepped_over)
        error(n.end, what + ": the field letter " + static_cast<char>(after_number) +
                         " straight after the number is stepped over; put a separator between");

    const std::size_t limit = next_marker(n.end);
    std::size_t t = 0, s = 0, o = 0;
    std::size_t last = n.end;
    if (!stepped_over && field(n.end, limit, 'T', number, t)) {
        const Number text = number_at(t + 1);
        if (check_number(text, "text number of room " + std::to_string(number)))
            refs_.push_back({RefKind::kText, t + 1, text.value, "room " + std::to_string(number)});
        last = std::max(last, text.end);
        if (at(text.end) == 'S')
            error(text.end, what +
                                ": the field letter S straight after the text number is stepped over; "
                                "put a separator between");
        else if (field(text.end, limit, 'S', number, s))
            last = std::max(last, exits_field(s, number, info));
    }
    // O is searched from the room number, not from the exits, so it may stand before T or after
    // the exits. S is searched from the end of the text number and has to follow T.
    if (!stepped_over && field(n.end, limit, 'O', number, o)) {
        const Number picture = number_at(o + 1);
        check_number(picture, "picture number of room " + std::to_string(number));
        last = std::max(last, picture.end);
    }
    // No other field letter may stand where the readers look, comments included.
    const std::size_t field_end = std::min(last, limit);
    // Stray letters are looked for when the record has no error so far, since `t`, `s` and `o` are
    // not dependable after a failed search.
    const bool fields_found = diags_.size() == errors_before;
    for (std::size_t i = n.end; fields_found && i < field_end; ++i) {
        const std::uint8_t c = at(i);
        if ((c == 'T' || c == 'S' || c == 'O') && i != t && i != s && i != o &&
            !(info.exits_pos && i >= info.exits_pos && i < info.exits_pos + kExitsFieldLength))
            error(i, what + ": another '" + std::string(1, static_cast<char>(c)) +
                         "' among its fields; T, S and O may stand only once each up to the last field");
    }
    if (diags_.size() != errors_before) flagged_.push_back(p);
    if (p > kRoomRecordsStart) {  // read_room never sees the others
        // A room with errors in its fields is stored too, so that exits leading to it are not
        // reported as having no target.
        rooms_.push_back(info);
        first_room_.emplace(number, p);
    }
    return std::max(field_end, n.end);
}

std::size_t ScriptChecker::object_record(std::size_t p)
{
    const Number n = number_at(p + 1);
    if (!check_number(n, "object number")) {
        flagged_.push_back(p);
        return n.end;
    }
    const auto number = static_cast<std::uint16_t>(n.value);
    const std::string what = "object " + std::to_string(number);
    const std::size_t errors_before = diags_.size();
    if (number < 1 || number > kObjectCount) error(p + 1, what + ": object numbers are 1…98");
    // Starting from 0 makes 1 the required first number. After 2, a 5 is reported for the gap, and
    // a 6 behind it is accepted because the list takes in the 5.
    const std::uint16_t previous = objects_.empty() ? 0 : objects_.back().number;
    if (number <= previous)
        error(p + 1,
              what + " after object " + std::to_string(previous) + ": object records must come in ascending order");
    else if (number != previous + 1 && number <= kObjectCount)
        error(p + 1, what + " after object " + std::to_string(previous) +
                         ": the objects between are missing, and load_objects stops at the first missing one");
    objects_.push_back({number, p, n.end});
    first_object_.emplace(number, p);

    auto finish = [&](std::size_t resume) {
        if (diags_.size() != errors_before) flagged_.push_back(p);
        return resume;
    };

    // Name: the first character always belongs to it, then up to `+`, `-` or `;`.
    std::size_t i = n.end;
    std::size_t name_length = 0;
    unsigned name_width = 0;
    do {
        if (is_reserved(at(i)) && misplaced(i, what + " ends before its sign", "the name of " + what)) return finish(i);
        // Characters that the filter drops do not count. The width is summed for the first
        // `kNameLength` characters, which is enough, because a longer name gets the length error
        // and its width is not judged.
        if (passes_filter(at(i)) && name_length++ < kNameLength) name_width += kMessageFontWidths[at(i)];
        ++i;
    } while (i < end_ && at(i) != '+' && at(i) != '-' && at(i) != ';');
    if (name_length > kNameLength)
        error(n.end, "the name of " + what + " has " + std::to_string(name_length) + " characters; at most 20");
    else if (name_width > kPickerNameWidth)
        warning(n.end, "the name of " + what + " is " + std::to_string(name_width) +
                           " pixels wide; a picker with a "
                           "scroll bar shows " +
                           std::to_string(kPickerNameWidth) + " and cuts the rest at the bar");
    if (i >= end_) {
        error(p, what + ": the record ends before its sign");
        return finish(end_ + 1);
    }
    if (at(i) == ';') {
        error(i, "the name of " + what + " must end with '+' (it can be taken) or '-' (it cannot)");
        return finish(i + 1);
    }
    const Number count = number_at(i + 1);
    // "T-shirt+1;" is caught here: the '-' ends the name after "T", and a letter follows instead
    // of a count. Reading stops, as the rest cannot be matched to fields.
    if (!count.present() && is_letter(at(i + 1))) {
        error(i, "the name of " + what + " ends at this '" + show(i, i + 1) +
                     "', but no count follows: a name cannot hold '+', '-' or ';'");
        return finish(i + 1);
    }
    check_number(count, "the count of " + what);
    i = count.end;
    if (at(i) == '*') ++i;
    if (at(i) != ';') {
        error(i, what + ": ';' expected right after the count" +
                     std::string(count.present() ? "" : " and its optional '*'"));
        return finish(i);
    }
    const std::size_t desc = i + 1;
    std::size_t j = desc;
    // The loop stops before the last byte, so a ';' standing there is taken as missing; the
    // location has to come after it.
    for (; j < end_ && at(j) != ';'; ++j) {
        if (is_reserved(at(j)) &&
            misplaced(j, "the description of " + what + " has no ending ';'", "the description of " + what))
            return finish(j);
        if (at(j) == '}') error(j, "'}' without its '{'");
    }
    if (j >= end_) {
        error(p, what + ": the description has no ending ';'");
        return finish(end_ + 1);
    }
    if (j == desc)
        error(j, "the description of " + what +
                     " is empty, which lookup_description does not see: it "
                     "copies the ending ';' and reads on to the next one");
    const std::size_t length = check_words(desc, j, kComposedWrap, "the description of " + what);
    if (length > kMaxDescription)
        error(desc, "the description of " + what + " has " + std::to_string(length) +
                        " characters; at most 1958 fit the examine reply");
    const Number location = number_at(j + 1);
    if (check_number(location, "the location of " + what))
        refs_.push_back({RefKind::kLocation, location.start, location.value, what});
    // When no location follows, the scan still resumes behind the ';'.
    return finish(std::max(location.end, j + 1));
}

}  // namespace marvo::checker
