#include "pomoc.h"
#include "wine.h"

Start uruchomProgram(const std::wstring& exe, const std::wstring& wiersz,
                     const std::vector<std::wstring>& srodowisko, const std::wstring& katalog, DWORD flagi) {
    std::wstring blok;
    for (const auto& e : srodowisko) blok += e + L'\0';
    blok += L'\0';
    Start s;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    for (int proba = 1;; ++proba) {
        std::wstring linia = wiersz; // CreateProcessW may write into it
        if (CreateProcessW(exe.c_str(), linia.data(), nullptr, nullptr, FALSE,
                           CREATE_UNICODE_ENVIRONMENT | flagi, blok.data(),
                           katalog.empty() ? nullptr : katalog.c_str(), &si, &s.pi))
            return s;
        const DWORD kod = GetLastError();
        if (!startZgubionyPrzezWine(kod) || proba == 3) {
            s.blad = "CreateProcessW: " + systemowy(kod);
            return s;
        }
        Sleep(200);
    }
}
