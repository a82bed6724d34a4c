#include "instalacja.h"
#include "konfiguracja.h"
#include "miejsce.h"
#include "nazwy.h"
#include "pliki.h"
#include "sciezki.h"
#include "skrypty.h"
#include "stan.h"
#include "system.h"

Blad zainstaluj(const std::string& source) {
    // A "resources" entry is left by an older layout of the folder: start from an empty one.
    if (istnieje(polacz({katalogInstalacji, "resources"}))) usunDrzewo(katalogInstalacji);
    if (Blad b = utworzKatalogi(katalogInstalacji)) return b;
    if (Blad b = kopiuj(source, plikExe)) return b;
    return powershell(skryptInstalacji,
                      {"BRAMOR_EXE=" + plikExe, "BRAMOR_DIR=" + katalogInstalacji,
                       std::string("BRAMOR_LNK=") + plikSkrotu,
                       std::string("BRAMOR_KLUCZ=") + kluczDeinstalacji, "BRAMOR_WER=" BRAMOR_WERSJA,
                       "BRAMOR_STRONA=" + std::string(strona)});
}

void etapInstalacji() {
    const std::string wlasna = wlasnaSciezka();
    if (wlasna.empty() || lokalneDane.empty()) return;
    const std::optional<std::string> zrodlo = zrodloInstalacji(wlasna, plikExe, ostateczna);
    if (!zrodlo) return;
    const bool bylo = istnieje(plikExe);
    if (const Blad b = zainstaluj(*zrodlo)) {
        komunikatBledu("Nie udało się zainstalować gry (uruchamiam ją bez instalacji):\n" + *b);
    } else if (!bylo) {
        komunikatInformacji("Bramor jest zainstalowany!\n\n"
                            "Skrót do gry jest na Pulpicie i w menu Start.\n"
                            "Gra sama się aktualizuje – zawsze masz najnowszą wersję.\n\n"
                            "Pierwsze uruchomienie potrzebuje internetu, potem gra działa też bez niego.");
    }
}
