#include "miejsce.h"
#include "sciezki.h"
#include "wielkosc.h"

bool zMiejscaInstalacji(std::string_view wlasna, std::string_view plikExe,
                        std::string (*ostateczna)(const std::string& sciezka)) {
    const std::string w = bezPrzedrostka(wlasna);
    // Started from its own shortcut, the spelling is the same: nothing needs resolving.
    if (rowneBezWielkosci(wyczysc(w), wyczysc(plikExe))) return true;
    return rowneBezWielkosci(wyczysc(ostateczna(w)), wyczysc(ostateczna(std::string(plikExe))));
}
