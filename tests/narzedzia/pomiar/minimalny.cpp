// The floor of the start from the shortcut: starts the browser stand-in given as its argument as the launcher
// starts a browser (its own process starter: the null device on the standard handles, only those inherited),
// with the same switches, and nothing else: no start-up state, no browser search, no installation check.
#include "konfiguracja.h"
#include "nazwy.h"
#include "procesy.h"
#include <string>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR argumenty, int) {
    std::string program(WideCharToMultiByte(CP_UTF8, 0, argumenty, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argumenty, -1, program.data(), int(program.size()), nullptr, nullptr);
    program.pop_back(); // the NUL
    const std::string adres = std::string(BRAMOR_STRONA) + stronaGry;
    return uruchom({.program = program,
                    .argumenty = {"--app=" + adres, "--user-data-dir=C:\\profil", "--no-first-run",
                                  "--no-default-browser-check", "--start-maximized",
                                  "--autoplay-policy=no-user-gesture-required", "--disable-sync",
                                  "--no-service-autorun"}})
               ? 1
               : 0;
}
