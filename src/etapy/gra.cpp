#include "gra.h"
#include "komunikaty.h"
#include "nazwy.h"
#include "pliki.h"
#include "procesy.h"
#include "przegladarki.h"
#include "stan.h"
#include "zmienne.h"

std::string przegladarka() {
    return wybierzPrzegladarke(zmienna("ProgramFiles(x86)").value_or(""),
                               zmienna("ProgramFiles").value_or(""), lokalneDane, istnieje);
}

void uruchomGre() {
    const std::string adresGry = std::string(strona) + stronaGry;
    const std::string program = przegladarka();
    if (!program.empty()) {
        static_cast<void>(utworzKatalogi(katalogProfilu)); // the browser copes without it
        const Blad b =
            uruchom({.program = program,
                     .argumenty = {"--app=" + adresGry, "--user-data-dir=" + katalogProfilu, "--no-first-run",
                                   "--no-default-browser-check", "--start-maximized",
                                   "--autoplay-policy=no-user-gesture-required", "--disable-sync",
                                   "--no-service-autorun"}});
        if (b)
            komunikatBledu("Nie udało się uruchomić gry:\n" + *b + "\n\nOtwórz ją na stronie: " + adresGry);
        return;
    }
    const Blad b = uruchom(
        {.program = "rundll32.exe", .szukaj = true, .argumenty = {"url.dll,FileProtocolHandler", adresGry}});
    if (b)
        komunikatBledu(
            "Nie znaleziono przeglądarki Microsoft Edge ani Google Chrome.\n\nOtwórz grę na stronie: " +
            adresGry);
}
