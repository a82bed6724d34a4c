#include "system.h"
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
        const DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
        if (n == 0) return w;
        std::wstring pelna(n, L'\0');
        const DWORD m = GetFullPathNameW(w.c_str(), n, pelna.data(), nullptr);
        if (m == 0 || m >= n) return w;
        pelna.resize(m);
        return szerokie(rozszerzona(wyczysc(waskie(pelna))));
    }
    return szerokie(rozszerzona(sciezka));
}

std::optional<std::string> zmienna(const char* nazwa) {
    const std::wstring n = szerokie(nazwa);
    std::wstring w(256, L'\0');
    while (true) {
        SetLastError(0);
        const DWORD k = GetEnvironmentVariableW(n.c_str(), w.data(), static_cast<DWORD>(w.size()));
        if (k == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (k < w.size()) {
            w.resize(k);
            return waskie(w);
        }
        w.resize(k);
    }
}

std::vector<std::string> srodowiskoProcesu() {
    std::vector<std::string> wynik;
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> blok(GetEnvironmentStringsW(),
                                                                            &FreeEnvironmentStringsW);
    if (!blok) return wynik;
    for (const wchar_t* p = blok.get(); *p; p += wcslen(p) + 1) wynik.push_back(waskie(p));
    return wynik;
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

bool istnieje(std::string_view sciezka) {
    const std::wstring w = sciezkaSystemu(sciezka);
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return false;
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // A link or junction counts only when its target is there: opening follows it.
    return bool(uchwyt(CreateFileW(w.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}

int komunikat(std::string_view tekst, unsigned styl) {
    using MessageBox = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
    // user32.dll is loaded at the first box only, so that a launcher that shows none never loads it.
    static const MessageBox pokaz = [] {
        const HMODULE m = LoadLibraryW(L"user32.dll");
        return m ? reinterpret_cast<MessageBox>(reinterpret_cast<void*>(GetProcAddress(m, "MessageBoxW")))
                 : nullptr;
    }();
    if (!pokaz) return 0;
    const std::wstring t = szerokie(tekst);
    // A text holding NUL cannot be handed over whole: it goes as a null pointer rather than cut short.
    const bool nul = tekst.find('\0') != std::string_view::npos;
    return pokaz(nullptr, nul ? nullptr : t.c_str(), L"Bramor", styl | MB_SETFOREGROUND);
}
