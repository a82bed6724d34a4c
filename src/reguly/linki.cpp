#include "linki.h"
#include "sciezki.h"

std::optional<std::string> rozwiazLinki(const std::string& sciezka, const Dostep& d) {
    std::string reszta;       // what is still to be walked, from `i`
    std::string cel;          // what is resolved so far: volume, root and elements
    size_t i = 0, korzen = 0; // `korzen`: the part of `cel` that ".." never removes
    const auto zacznij = [&](std::string od) {
        reszta = std::move(od);
        i = dlugoscWoluminu(reszta);
        cel = reszta.substr(0, i);
        if (i < reszta.size() && separator(reszta[i])) cel += '\\';
        korzen = cel.size();
    };
    zacznij(sciezka);
    int linki = 0;
    while (true) {
        while (i < reszta.size() && separator(reszta[i])) ++i;
        if (i >= reszta.size()) break;
        size_t k = i;
        while (k < reszta.size() && !separator(reszta[k])) ++k;
        const std::string e = reszta.substr(i, k - i);
        i = k;
        if (e == ".") continue;
        const size_t p = cel.find_last_of('\\');
        const size_t ostatni = p == std::string::npos || p < korzen ? korzen : p + 1;
        if (e == "..") {
            if (cel.size() > korzen && cel.compare(ostatni, std::string::npos, "..") != 0) {
                cel.resize(ostatni > korzen ? ostatni - 1 : korzen);
            } else if (korzen == 0 || cel[korzen - 1] != '\\') {
                if (cel.size() > korzen) cel += '\\'; // a relative path climbs above its start
                cel += "..";
            }
            continue;
        }
        const std::string nowy = cel + (cel.size() > korzen ? "\\" : "") + e;
        const Rodzaj r = d.rodzaj(nowy);
        if (r == Rodzaj::brak) return std::nullopt;
        if (r == Rodzaj::link) {
            if (++linki > najwiecejLinkow) return std::nullopt;
            const std::optional<std::string> t = d.cel(nowy);
            if (!t || t->empty()) return std::nullopt;
            const std::string dalej = reszta.substr(i);
            if (dlugoscWoluminu(*t)) {
                zacznij(*t + dalej); // an absolute target starts the walk again
            } else if (separator(t->front())) {
                zacznij(cel.substr(0, dlugoscWoluminu(cel)) + *t + dalej); // rooted on the link's drive
            } else {
                reszta = *t + dalej; // relative to the link's folder, which `cel` already is
                i = 0;
            }
            continue;
        }
        size_t j = i;
        while (j < reszta.size() && separator(reszta[j])) ++j;
        if (r != Rodzaj::katalog && j < reszta.size())
            return std::nullopt; // a file or junction in the middle
        cel = nowy;
    }
    return wyczysc(cel);
}
