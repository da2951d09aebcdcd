// Under LeakSanitizer, for every program that opens the desktop machine's window: what the
// system's libraries keep to the end is theirs, not ours (SDL's X11 start leaves libdbus's
// connection behind) ...
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// ... and the list of what was suppressed stays off the player's terminal.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
