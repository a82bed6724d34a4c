#include "szukanie.h"
#include "sciezki.h"

std::vector<std::string> rozszerzenia(std::string_view pathext) {
    std::vector<std::string> wynik;
    for (size_t i = 0; i <= pathext.size();) {
        size_t k = pathext.find(';', i);
        if (k == std::string_view::npos) k = pathext.size();
        std::string e(pathext.substr(i, k - i));
        i = k + 1;
        if (e.empty()) continue;
        for (char& c : e)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        wynik.push_back(e[0] == '.' ? e : '.' + e);
    }
    if (pathext.empty()) wynik = {".com", ".exe", ".bat", ".cmd"};
    return wynik;
}

std::vector<std::string> wpisyPath(std::string_view path) {
    std::vector<std::string> wynik(1);
    bool wCudzyslowie = false;
    for (const char c : path) {
        if (c == '"')
            wCudzyslowie = !wCudzyslowie;
        else if (c == ';' && !wCudzyslowie)
            wynik.emplace_back();
        else
            wynik.back() += c;
    }
    return wynik;
}

namespace {
// The candidate itself when its last element has an extension, then with each extension of the list.
std::string sprawdz(const std::string& kandydat, const std::vector<std::string>& rozsz, const Otoczenie& o) {
    const size_t kropka = kandydat.rfind('.');
    const size_t sep = kandydat.find_last_of("\\/:");
    if (kropka != std::string::npos && (sep == std::string::npos || kropka > sep) && o.plik(kandydat))
        return kandydat;
    for (const std::string& e : rozsz)
        if (o.plik(kandydat + e)) return kandydat + e;
    return {};
}
} // namespace

Program szukaj(std::string_view nazwa, const Otoczenie& o) {
    const std::vector<std::string> rozsz = rozszerzenia(o.pathext);
    const std::string cytat = "exec: \"" + std::string(nazwa) + "\": ";
    const std::string zBiezacego = cytat + "cannot run executable found relative to current directory";
    // A match in the current folder (or under a relative PATH entry) is never run, only remembered: the
    // launcher is often started from Downloads, where anything may lie.
    std::string zapamietany;
    if (!o.bezBiezacego) zapamietany = sprawdz(polacz({".", nazwa}), rozsz, o);
    for (const std::string& wpis : wpisyPath(o.path)) {
        if (wpis.empty()) continue;
        const std::string f = sprawdz(polacz({wpis, nazwa}), rozsz, o);
        if (f.empty()) continue;
        if (!zapamietany.empty() && !o.tenSam(zapamietany, f)) return {{}, zBiezacego};
        if (bezwzgledna(f)) return {f, {}};
        if (zapamietany.empty()) zapamietany = f;
    }
    if (!zapamietany.empty()) return {{}, zBiezacego};
    return {{}, cytat + "executable file not found in %PATH%"};
}
