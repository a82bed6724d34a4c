#include "instalacja.h"
#include "kolej.h"
#include "komunikaty.h"
#include "linki_windows.h"
#include "miejsce.h"
#include "nazwy.h"
#include "pliki.h"
#include "procesy.h"
#include "sciezki.h"
#include "skrot.h"
#include "skrypty.h"
#include "stan.h"

Blad zainstaluj(const std::string& source) {
    // A "resources" entry is left by an older layout of the folder: start from an empty one.
    if (istnieje(polacz({katalogInstalacji, "resources"}))) usunDrzewo(katalogInstalacji);
    if (Blad b = utworzKatalogi(katalogInstalacji)) return b;
    if (Blad b = kopiuj(source, plikExe)) return b;
    // A shortcut holds what the shell can read back: the short forms when the long ones do not fit. When
    // neither does, the entry is still written and no shortcut is made, and the reason is the installation's:
    // a shortcut that looks right and starts nothing would be a failure reported as success.
    // No shortcut's name is the script's sign to make none: a variable the launcher always sets, so that
    // nothing in the player's own environment can turn the shortcuts off.
    const DoSkrotu s = doSkrotu(plikExe, katalogInstalacji, krotka);
    if (Blad b = powershell(skryptInstalacji,
                            {"BRAMOR_EXE=" + s.exe, "BRAMOR_DIR=" + s.katalog,
                             std::string("BRAMOR_LNK=") + (s.blad ? "" : plikSkrotu),
                             std::string("BRAMOR_KLUCZ=") + kluczDeinstalacji,
                             std::string("BRAMOR_WER=") + wersja, "BRAMOR_STRONA=" + std::string(strona)}))
        return b;
    return s.blad;
}

// Everything the lock's holder may wait for (a removal's folder to go, the copy's retries, the script to its
// limit and what it started to be gone) ends before a launcher waiting its turn gives up.
static_assert(czasNaUsuniecie + 2 * czasPonawiania + czasNaSkrypt + czasNaKoniec < czasNaKolej);

namespace {
// Two starts of one download at once (a double-click during the silent seconds of a first installation) would
// write the same ".nowy" file and run two scripts over the same shortcuts and key. They take turns instead;
// whether this is a first installation is asked in turn too, so the one that waited refreshes silently. A
// removal that has just let go of the lock has its folder deleted a moment later: that is waited for, and the
// installation is then a first one.
Blad zainstalujPoKolei(const std::string& zrodlo, bool& bylo) {
    const Kolej kolej = czekajNaKolej();
    if (kolej.blad) return kolej.blad;
    if (Blad b = czekajNaUsuniecie()) return b;
    bylo = istnieje(plikExe);
    return zainstaluj(zrodlo);
}
} // namespace

void etapInstalacji() {
    const std::string wlasna = wlasnaSciezka();
    // A relative LOCALAPPDATA (none at all, "dane", "C:") would install below whatever folder the launcher
    // was started in, with relative paths in the shortcuts and the entry: no installation then.
    if (wlasna.empty() || !bezwzgledna(lokalneDane)) return;
    const std::optional<std::string> zrodlo = zrodloInstalacji(wlasna, plikExe, ostateczna);
    // Paths can hide that the running file is the installed one (a hard link to it, a junction where the
    // link walk stops); copied onto itself, its rename would fail at every start.
    if (!zrodlo || tenSamPlik(wlasna, plikExe)) return;
    bool bylo = true;
    if (const Blad b = zainstalujPoKolei(*zrodlo, bylo)) {
        komunikatBledu("Nie udało się zainstalować gry (uruchamiam ją bez instalacji):\n" + *b);
    } else if (!bylo) {
        komunikatInformacji("Bramor jest zainstalowany!\n\n"
                            "Skrót do gry jest na Pulpicie i w menu Start.\n"
                            "Gra sama się aktualizuje – zawsze masz najnowszą wersję.\n\n"
                            "Pierwsze uruchomienie potrzebuje internetu, potem gra działa też bez niego.");
    }
}
