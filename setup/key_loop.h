// The setup program's key loop: arrows move the mark, Enter acts on the marked item.
#pragma once

#include <cstdint>

#include "platform/key_codes.h"
#include "setup/setup_screen.h"

namespace marvo::setup {

// Keys as the BIOS gives them: one byte, an extended key as 0 followed by its scan code.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual bool key_waiting() = 0;
    virtual std::uint8_t read_key() = 0;  // waits for a key
};

namespace key {
constexpr std::uint8_t kEnter = ascii::Enter;
constexpr std::uint8_t kEsc = ascii::Esc;
constexpr std::uint8_t kScanUp = scan::Up;
constexpr std::uint8_t kScanDown = scan::Down;
}  // namespace key

// How the key loop ended.
enum class MenuEnd {
    Escape,  // Esc: no file, no closing notice
    Save,    // item 3: write the file, then the closing notice
    Leave,   // item 4: the closing notice only
};

// Reads and drops keys while any is waiting.
void discard_waiting_keys(KeySource& keys);

// Runs until Esc or Enter on item 3 or 4, drawing into `screen` as the mark and values change.
MenuEnd run_key_loop(SetupMenu& menu, TextScreen& screen, KeySource& keys);

}  // namespace marvo::setup
