// What the setup program prints on the normal screen (UTF-8, one line after another).
#pragma once

namespace marvo::setup {

constexpr const char* kNoVgaLine = "*** Tento program pracuje pouze s videokartou VGA. ***\n";

constexpr const char* kClosingNotice =
    "\n"
    "Konfigurace hardware provedena v poradku.\n"
    "Pokud chcete hru spustit, napiste prikaz:\n"
    "\n"
    "MARVOLEX\n"
    "\n"
    "Chcete-li predefinovat konfiguraci, staci\n"
    "znovu spustit SETUP. Konfigurace je vzdy\n"
    "zapisovana do souboru SETUP.CFG.\n";

constexpr const char* kSaveErrorBox =
    "╔══════════════════════╗\n"
    "║ Chyba pri ukládání ! ║\n"
    "╚══════════════════════╝\n";

}  // namespace marvo::setup
