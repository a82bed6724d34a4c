#include "przegladarki.h"
#include "sciezki.h"

std::vector<std::string> kandydaciPrzegladarki(std::string_view pf86, std::string_view pf,
                                               std::string_view lokalne) {
    static constexpr const char* przegladarki[][4] = {{"Microsoft", "Edge", "Application", "msedge.exe"},
                                                      {"Google", "Chrome", "Application", "chrome.exe"}};
    std::vector<std::string> wynik;
    for (const auto& p : przegladarki)
        for (const std::string_view baza : {pf86, pf, lokalne})
            // A base that is not absolute ("C:", "Programy") would name a place below the current folder, the
            // download folder, where anything may have been planted.
            if (bezwzgledna(baza)) wynik.push_back(polacz({baza, p[0], p[1], p[2], p[3]}));
    return wynik;
}

std::string wybierzPrzegladarke(std::string_view pf86, std::string_view pf, std::string_view lokalne,
                                bool (*istnieje)(std::string_view sciezka)) {
    for (const std::string& k : kandydaciPrzegladarki(pf86, pf, lokalne))
        if (istnieje(k)) return k;
    return {};
}
