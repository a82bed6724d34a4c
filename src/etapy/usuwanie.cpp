#include "usuwanie.h"
#include "kolej.h"
#include "komunikaty.h"
#include "nazwy.h"
#include "opoznione.h"
#include "pliki.h"
#include "procesy.h"
#include "skrypty.h"
#include "stan.h"
#include "wielkosc.h"
#include "wiersz.h"
#include "zmienne.h"

bool trybUsuwania(std::string_view wiersz) {
    const std::vector<std::string> a = podziel(wiersz);
    return a.size() >= 2 && rowneBezWielkosci(a[1], "--odinstaluj");
}

void odinstaluj() {
    if (!pytanie("Odinstalować Bramor?\n\nZapisy kariery i rekordy zostaną na komputerze – po ponownej "
                 "instalacji będą dalej dostępne."))
        return;
    // The folder goes once this process has ended and no longer holds Bramor.exe.
    const Usuniecie u = usuniecie(katalogInstalacji, krotka, folderSystemu());
    Znacznik znacznik;
    {
        // Not in the middle of an installation's script over the same shortcuts and key. Past the wait the
        // removal goes on all the same: the player asked for it.
        const Kolej kolej = czekajNaKolej();
        // Whatever the script managed, the player is told the same: nothing here is worth a failure box.
        static_cast<void>(powershell(skryptUsuniecia, {std::string("BRAMOR_LNK=") + plikSkrotu,
                                                       std::string("BRAMOR_KLUCZ=") + kluczDeinstalacji}));
        // Marked before the lock goes: an installation that takes it next waits for the folder to be gone
        // rather than install into it just before the delayed deletion empties it. A mark that cannot be
        // made ("mark NAME: " and the system's text) stops nothing: the player asked for the removal, and
        // only an installation while cmd.exe runs (its two seconds and its tries, about 7.5 s at most) is
        // left unguarded. Like the script's, it is not shown.
        if (!u.katalog.empty()) znacznik = oznaczUsuwanie().znacznik;
    }
    // A folder no command of cmd.exe's can name stays: the player is told so, and where, rather than that
    // Bramor is gone.
    if (u.zaGleboko) {
        komunikatInformacji("Skróty Bramor i wpis na liście programów zostały usunięte, ale folder programu "
                            "zostaje na komputerze – jego ścieżka jest za długa, by go usunąć:\n\n" +
                            std::string(katalogInstalacji));
        return;
    }
    komunikatInformacji("Bramor został odinstalowany.");
    if (u.katalog.empty()) return;
    // Not waited for; a cmd.exe that cannot be started leaves the folder, and nothing else to do. It holds
    // the mark until it ends, after the folder.
    static_cast<void>(uruchom({.program = "cmd.exe",
                               .szukaj = true,
                               .surowyOgon = u.polecenie,
                               .dodatki = u.dodatki,
                               .ukryty = true,
                               .katalog = u.katalog,
                               .dziedziczony = znacznik.get()}));
}
