#include "skrypty.h"
#include "base64.h"
#include "procesy.h"
#include "skrypty_tekst.h"
#include "utf.h"

std::string zakoduj(std::string_view skrypt) {
    std::string bajty;
    for (const char16_t c : naUtf16(skrypt)) {
        bajty += static_cast<char>(c & 0xFF);
        bajty += static_cast<char>(c >> 8);
    }
    return base64(bajty);
}

Blad powershell(std::string_view skrypt, const std::vector<std::string>& dodatki) {
    return uruchom({.program = "powershell.exe",
                    .szukaj = true,
                    .argumenty = {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                                  "-WindowStyle", "Hidden", "-EncodedCommand", zakoduj(skrypt)},
                    .dodatki = dodatki,
                    .ukryty = true,
                    .czekaj = true});
}
