// The checker's working state, shared by its record, rule and cross-reference passes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/script/script_store.h"
#include "tools/script/checker.h"
#include "tools/script/rule_reader.h"
#include "tools/script/script_source.h"

namespace marvo::checker {

// A number as it stands in the text, as the rule reader reads it.
using Number = ScriptNumber;

struct TextRecord {
    std::uint16_t number = 0;
    std::size_t marker = 0;
    std::size_t number_end = 0;
    std::size_t end = 0;  // its ending ';' (0 while the record is broken)
};

struct RoomRecordInfo {
    std::uint16_t number = 0;
    std::size_t marker = 0;
    std::size_t number_end = 0;
    std::uint16_t exits[6] = {};
    std::size_t exits_pos = 0;
};

struct ObjectRecord {
    std::uint16_t number = 0;
    std::size_t marker = 0;
    std::size_t number_end = 0;
};

// A number in a record or rule that must name something that exists.
enum class RefKind { kText, kRoom, kRoomOrNone, kObject, kRuleObject, kLocation };
struct Reference {
    RefKind kind;
    std::size_t pos;
    std::uint32_t value;
    std::string what;  // "text record of room 5", "operand of T" ...
};

struct Rule {
    std::uint8_t trigger = 0;
    std::size_t marker = 0;
    std::uint16_t room = 0;
    std::uint16_t object = 0;
    bool conditions = false;
    struct Move {
        std::size_t pos;
        std::uint16_t room;
    };
    std::vector<Move> moves;  // Z actions
};

class ScriptChecker {
public:
    explicit ScriptChecker(std::string_view utf8);
    std::vector<Diagnostic> run();

private:
    // Reporting.
    void error(std::size_t index, std::string message);
    void warning(std::size_t index, std::string message);
    std::string where(std::size_t index) const;  // "LINE:COL"

    // Reading the text.
    std::uint8_t at(std::size_t i) const;
    bool in_text(std::size_t i) const { return i >= 2 && i <= end_; }
    Number number_at(std::size_t start) const;
    bool check_number(const Number& n, const std::string& what);
    std::string show(std::size_t from, std::size_t to) const;  // UTF-8 of text bytes
    std::size_t next_marker(std::size_t from) const;

    // The record pass (checker_records.cpp).
    void scan();
    std::size_t comment(std::size_t p);
    // A reserved character inside a record: true when it starts a line, where it is taken
    // for the next record and `unended` is reported; otherwise it is reported as misplaced.
    bool misplaced(std::size_t i, const std::string& unended, const std::string& inside);
    std::size_t text_record(std::size_t p);
    std::size_t room_record(std::size_t p);
    std::size_t object_record(std::size_t p);
    std::optional<std::size_t> field(std::size_t p, std::size_t limit, std::uint8_t letter, std::uint16_t room,
                                     std::size_t& found);
    std::size_t exits_field(std::size_t s, std::uint16_t room, RoomRecordInfo& info);
    // Copies [from, to) through the character filter and checks its words against the wrap width.
    std::size_t check_words(std::size_t from, std::size_t to, unsigned wrap, const std::string& what);

    // The rule pass (checker_rules.cpp).
    std::size_t rule(std::size_t p);
    std::size_t actions(std::size_t p, Rule& r);
    void check_shadowing();
    void check_move_cycles();

    // What the engine finds (checker.cpp).
    void check_references();
    void check_engine_finds();
    void check_required();

    // Typography (checker_typography.cpp): how the message window will break the texts.
    void check_typography();

    ScriptSource src_;
    ScriptStore store_;
    std::size_t end_ = 0;  // L
    std::vector<Diagnostic> diags_;

    std::vector<TextRecord> texts_;
    std::vector<RoomRecordInfo> rooms_;
    std::vector<ObjectRecord> objects_;
    std::vector<Rule> rules_;
    std::vector<Reference> refs_;
    std::map<std::uint16_t, std::size_t> first_text_;  // number -> marker index
    std::map<std::uint16_t, std::size_t> first_room_;
    std::map<std::uint16_t, std::size_t> first_object_;
    std::vector<std::size_t> flagged_;  // marker indices of records that already have an error
};

bool is_reserved(std::uint8_t c);
std::string role_of_marker(std::uint8_t c);  // "'@' opens text records"
bool is_letter(std::uint8_t c);              // ASCII letters and the code page's letters and symbols

}  // namespace marvo::checker
