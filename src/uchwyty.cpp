#include "uchwyty.h"
#include "sciezki.h"
#include "utf.h"

std::wstring szerokie(std::string_view s) {
    const std::u16string w = naUtf16(s);
    return std::wstring(w.begin(), w.end());
}

std::string waskie(std::wstring_view w) {
    return naUtf8(std::u16string(w.begin(), w.end()));
}

std::wstring sciezkaSystemu(std::string_view sciezka) {
    std::wstring w = szerokie(sciezka);
    // Below this length every call accepts the plain form (CreateDirectoryW stops at MAX_PATH - 12).
    if (w.size() < MAX_PATH - 12) return w;
    if (!bezwzgledna(sciezka)) {
        const std::optional<std::wstring> pelna =
            tekstWywolania([&](wchar_t* b, DWORD n) { return GetFullPathNameW(w.c_str(), n, b, nullptr); });
        if (!pelna) return w;
        return szerokie(rozszerzona(wyczysc(waskie(*pelna))));
    }
    return szerokie(rozszerzona(sciezka));
}

Uchwyt otworzDoAtrybutow(const std::wstring& sciezka, bool link) {
    return uchwyt(CreateFileW(
        sciezka.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (link ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr));
}

DWORD atrybutyCelu(std::string_view sciezka) {
    const std::wstring w = sciezkaSystemu(sciezka);
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return a;
    // A link or junction counts only when its target is there: opening follows it.
    const Uchwyt h = otworzDoAtrybutow(w);
    BY_HANDLE_FILE_INFORMATION i;
    if (!h || !GetFileInformationByHandle(h.get(), &i)) return INVALID_FILE_ATTRIBUTES;
    return i.dwFileAttributes;
}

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
