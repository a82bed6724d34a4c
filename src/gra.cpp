#include "gra.h"
#include "pliki.h"
#include "procesy.h"
#include "sciezki.h"
#include "stan.h"
#include "system.h"

std::string przegladarka() {
    static constexpr const char* przegladarki[][4] = {{"Microsoft", "Edge", "Application", "msedge.exe"},
                                                      {"Google", "Chrome", "Application", "chrome.exe"}};
    for (const auto& p : przegladarki) {
        for (const char* baza : {"ProgramFiles(x86)", "ProgramFiles", "LOCALAPPDATA"}) {
            const std::string b = zmienna(baza).value_or("");
            if (b.empty()) continue;
            const std::string kandydat = polacz({b, p[0], p[1], p[2], p[3]});
            if (istnieje(kandydat)) return kandydat;
        }
    }
    return {};
}

void uruchomGre() {
    const std::string adresGry = std::string(strona) + "/gra.html";
    const std::string program = przegladarka();
    if (!program.empty()) {
        utworzKatalogi(katalogProfilu); // the browser copes without it
        const Blad b =
            uruchom({.program = program,
                     .argumenty = {"--app=" + adresGry, "--user-data-dir=" + katalogProfilu, "--no-first-run",
                                   "--no-default-browser-check", "--start-maximized",
                                   "--autoplay-policy=no-user-gesture-required", "--disable-sync",
                                   "--no-service-autorun"}});
        if (b)
            komunikat("Nie udało się uruchomić gry:\n" + *b + "\n\nOtwórz ją na stronie: " + adresGry, 0x10);
        return;
    }
    const Blad b = uruchom(
        {.program = "rundll32.exe", .szukaj = true, .argumenty = {"url.dll,FileProtocolHandler", adresGry}});
    if (b)
        komunikat("Nie znaleziono przeglądarki Microsoft Edge ani Google Chrome.\n\nOtwórz grę na stronie: " +
                      adresGry,
                  0x10);
}
