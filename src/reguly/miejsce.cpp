#include "miejsce.h"
#include "sciezki.h"
#include "wielkosc.h"

std::optional<std::string> zrodloInstalacji(std::string_view wlasna, std::string_view plikExe,
                                            std::string (*ostateczna)(const std::string& sciezka)) {
    // Cleaned as Windows would: "." and ".." are dropped, not walked as links.
    const std::string w = wyczysc(bezPrzedrostka(wlasna));
    // Started from its own shortcut, the spelling is the same: nothing needs resolving.
    if (rowneBezWielkosci(w, wyczysc(plikExe))) return std::nullopt;
    std::string zrodlo = ostateczna(w);
    if (rowneBezWielkosci(wyczysc(zrodlo), wyczysc(ostateczna(std::string(plikExe))))) return std::nullopt;
    return zrodlo;
}
