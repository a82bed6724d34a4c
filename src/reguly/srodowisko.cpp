#include "srodowisko.h"
#include "wielkosc.h"

std::string_view nazwaZmiennej(std::string_view wpis) {
    return wpis.substr(0, wpis.find('=', wpis.empty() ? 0 : 1));
}

std::vector<std::string> scal(const std::vector<std::string>& baza, const std::vector<std::string>& dodatki,
                              std::string_view systemRoot) {
    std::vector<std::string> wszystkie = baza;
    wszystkie.insert(wszystkie.end(), dodatki.begin(), dodatki.end());
    std::vector<std::string> wynik;
    bool jestSystemRoot = false;
    for (size_t i = 0; i < wszystkie.size(); ++i) {
        const std::string_view nazwa = nazwaZmiennej(wszystkie[i]);
        bool pozniejszy = false;
        for (size_t k = i + 1; k < wszystkie.size() && !pozniejszy; ++k)
            pozniejszy = rowneBezWielkosci(nazwa, nazwaZmiennej(wszystkie[k]));
        if (pozniejszy) continue;
        jestSystemRoot = jestSystemRoot || rowneBezWielkosci(nazwa, "SYSTEMROOT");
        wynik.push_back(wszystkie[i]);
    }
    if (!jestSystemRoot) wynik.push_back("SYSTEMROOT=" + std::string(systemRoot));
    return wynik;
}
