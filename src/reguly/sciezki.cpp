#include "sciezki.h"
#include <vector>

size_t dlugoscWoluminu(std::string_view p) {
    if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
        return 2;
    // \\server\share: both names present and not separators themselves.
    if (p.size() >= 3 && separator(p[0]) && separator(p[1]) && !separator(p[2])) {
        size_t i = 2;
        while (i < p.size() && !separator(p[i])) ++i;
        if (i + 1 < p.size() && !separator(p[i + 1])) {
            ++i;
            while (i < p.size() && !separator(p[i])) ++i;
            return i;
        }
    }
    return 0;
}

bool bezwzgledna(std::string_view p) {
    const size_t w = dlugoscWoluminu(p);
    if (w > 2) return true;
    return w == 2 && p.size() > 2 && separator(p[2]);
}

std::string wyczysc(std::string_view p) {
    const size_t w = dlugoscWoluminu(p);
    std::string wynik(p.substr(0, w));
    for (char& c : wynik)
        if (c == '/') c = '\\';
    const bool zakorzeniona = w < p.size() && separator(p[w]);
    std::vector<std::string_view> elementy;
    for (size_t i = w; i < p.size();) {
        while (i < p.size() && separator(p[i])) ++i;
        size_t k = i;
        while (k < p.size() && !separator(p[k])) ++k;
        const std::string_view e = p.substr(i, k - i);
        i = k;
        if (e.empty() || e == ".") continue;
        if (e == "..") {
            if (!elementy.empty() && elementy.back() != "..")
                elementy.pop_back();
            else if (!zakorzeniona)
                elementy.push_back(e);
            continue;
        }
        elementy.push_back(e);
    }
    if (zakorzeniona) wynik += '\\';
    for (size_t i = 0; i < elementy.size(); ++i) {
        if (i) wynik += '\\';
        wynik += elementy[i];
    }
    // An empty relative path is the current folder; a share keeps its bare name.
    if (elementy.empty() && !zakorzeniona && w < 3) wynik += '.';
    // A relative path whose first element holds a colon (".\C:", "x\..\C:\w") would read as a volume once
    // cleaned: it keeps ".\" in front, so it stays relative and cleans again to itself.
    if (w == 0 && !zakorzeniona && !elementy.empty() && elementy[0].find(':') != std::string_view::npos)
        wynik.insert(0, ".\\");
    return wynik;
}

std::string polacz(std::initializer_list<std::string_view> elementy) {
    std::string wynik;
    for (std::string_view e : elementy) {
        if (e.empty()) continue;
        if (!wynik.empty()) {
            const char ostatni = wynik.back();
            if (separator(ostatni)) {
                while (!e.empty() && separator(e.front())) e.remove_prefix(1);
            } else if (ostatni != ':') {
                wynik += '\\';
            }
        }
        wynik += e;
    }
    return wynik.empty() ? wynik : wyczysc(wynik);
}

std::string rozszerzona(std::string_view p) {
    if (!bezwzgledna(p) || p.substr(0, 4) == "\\\\?\\" || p.substr(0, 4) == "\\\\.\\") return std::string(p);
    if (dlugoscWoluminu(p) == 2) return "\\\\?\\" + std::string(p);
    return "\\\\?\\UNC\\" + std::string(p.substr(2));
}

std::string bezPrzedrostka(std::string_view p) {
    if (p.substr(0, 8) == "\\\\?\\UNC\\") return "\\\\" + std::string(p.substr(8));
    if (p.substr(0, 4) == "\\\\?\\" && dlugoscWoluminu(p.substr(4)) == 2) return std::string(p.substr(4));
    return std::string(p);
}
