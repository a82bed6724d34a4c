#include "wiersz.h"

std::vector<std::string> podziel(std::string_view w) {
    std::vector<std::string> argumenty;
    size_t i = 0;
    while (true) {
        while (i < w.size() && (w[i] == ' ' || w[i] == '\t')) ++i;
        if (i >= w.size()) break;
        std::string a;
        bool wCudzyslowie = false;
        size_t ukosniki = 0;
        for (; i < w.size(); ++i) {
            const char c = w[i];
            if (c == '\\') {
                ++ukosniki;
                continue;
            }
            if (c == '"') {
                a.append(ukosniki / 2, '\\');
                if (ukosniki % 2) {
                    a += '"';
                } else {
                    if (wCudzyslowie && i + 1 < w.size() && w[i + 1] == '"') a += '"', ++i;
                    wCudzyslowie = !wCudzyslowie;
                }
                ukosniki = 0;
                continue;
            }
            a.append(ukosniki, '\\');
            ukosniki = 0;
            if ((c == ' ' || c == '\t') && !wCudzyslowie) break;
            a += c;
        }
        a.append(ukosniki, '\\');
        argumenty.push_back(std::move(a));
    }
    return argumenty;
}

std::string zacytuj(std::string_view a) {
    if (!a.empty() && a.find_first_of(" \t\"") == std::string_view::npos) return std::string(a);
    std::string w = "\"";
    size_t ukosniki = 0;
    for (const char c : a) {
        if (c == '\\') {
            ++ukosniki;
        } else {
            // Backslashes count only before a quote: double them there, and escape the quote.
            if (c == '"') w.append(ukosniki + 1, '\\');
            ukosniki = 0;
        }
        w += c;
    }
    w.append(ukosniki, '\\'); // before the closing quote
    return w + '"';
}

std::string wierszPolecen(std::string_view nazwa, const std::vector<std::string>& argumenty) {
    std::string w = zacytuj(nazwa);
    for (const std::string& a : argumenty) w += ' ' + zacytuj(a);
    return w;
}
