#include "skrypty.h"
#include "kodowanie.h"
#include "procesy.h"
#include "skrypty_tekst.h"

Blad powershell(std::string_view skrypt, const std::vector<std::string>& dodatki) {
    return uruchom({.program = "powershell.exe",
                    .szukaj = true,
                    .argumenty = {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                                  "-WindowStyle", "Hidden", "-EncodedCommand", zakoduj(skrypt)},
                    .dodatki = dodatki,
                    .ukryty = true,
                    .czekaj = true,
                    .limitMs = czasNaSkrypt});
}
