// The stand-ins' records.
#include "pomoc.h"

std::string wartosc(const Nagranie& n, const std::string& klucz) {
    for (const auto& [k, v] : n)
        if (k == klucz) return v;
    return "<brak " + klucz + ">";
}

std::vector<std::string> wszystkie(const Nagranie& n, const std::string& klucz) {
    std::vector<std::string> r;
    for (const auto& [k, v] : n)
        if (k == klucz) r.push_back(v);
    return r;
}

std::vector<Nagranie> nagrania(const std::wstring& folder, const std::wstring& nazwa, size_t ile, DWORD ms) {
    const DWORD koniec = GetTickCount() + ms;
    while (true) {
        std::vector<Nagranie> r;
        bool wszystkieGotowe = true;
        for (int k = 1;; ++k) {
            const std::wstring p = folder + L"\\" + nazwa + L"-" + std::to_wstring(k) + L".txt";
            if (!jest(p)) break;
            const std::string t = czytaj(p);
            if (t.find("koniec=1\n") == std::string::npos) wszystkieGotowe = false;
            Nagranie n;
            for (size_t i = 0; i < t.size();) {
                size_t j = t.find('\n', i);
                if (j == std::string::npos) j = t.size();
                const std::string l = t.substr(i, j - i);
                const size_t rowna = l.find('=');
                if (rowna != std::string::npos) n.emplace_back(l.substr(0, rowna), l.substr(rowna + 1));
                i = j + 1;
            }
            r.push_back(std::move(n));
        }
        if ((r.size() >= ile && wszystkieGotowe) || GetTickCount() > koniec) return r;
        Sleep(50);
    }
}
