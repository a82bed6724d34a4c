#include "bledy_systemu.h"
#include "szerokie.h"

DWORD wiadomoscSystemu(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar) {
    return FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, kod, jezyk,
                          bufor, rozmiar, nullptr);
}

std::string opisBledu(DWORD kod, Wiadomosci wiadomosc) {
    // The limit of 300 units, NUL included, is part of what the texts look like: longer ones give way to
    // the number.
    wchar_t bufor[300];
    for (const DWORD jezyk : {DWORD(0x409), DWORD(0)}) {
        DWORD n = wiadomosc(kod, jezyk, bufor, 300);
        if (n == 0) continue;
        while (n > 0 && (bufor[n - 1] == L'\r' || bufor[n - 1] == L'\n')) --n;
        return waskie(std::wstring_view(bufor, n));
    }
    return "winapi error #" + std::to_string(kod);
}

std::string bladPliku(std::string_view operacja, std::string_view sciezka, DWORD kod) {
    return std::string(operacja) + ' ' + std::string(sciezka) + ": " + opisBledu(kod);
}
