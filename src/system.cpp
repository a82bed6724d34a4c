#include "system.h"
#include "nazwy.h"
#include "sciezki.h"
#include "uchwyty.h"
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

std::optional<std::string> zmienna(const char* nazwa) {
    const std::wstring n = szerokie(nazwa);
    DWORD kod = 0;
    const std::optional<std::wstring> w =
        tekstWywolania([&](wchar_t* b, DWORD r) { return GetEnvironmentVariableW(n.c_str(), b, r); }, &kod);
    if (w) return waskie(*w);
    // 0 is also the length of a variable that is set but empty.
    if (kod == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
}

std::vector<std::string> srodowiskoProcesu() {
    std::vector<std::string> wynik;
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> blok(GetEnvironmentStringsW(),
                                                                            &FreeEnvironmentStringsW);
    if (!blok) return wynik;
    for (const wchar_t* p = blok.get(); *p; p += wcslen(p) + 1) wynik.push_back(waskie(p));
    return wynik;
}

std::string wlasnyWiersz() {
    return waskie(GetCommandLineW());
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

void Zwalniacz::operator()(void* mutex) const {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

Blad czekajNaKolej(Blokada& kolej, unsigned ms) {
    const std::wstring nazwaW = szerokie(blokadaInstalacji);
    Uchwyt m = uchwyt(CreateMutexW(nullptr, FALSE, nazwaW.c_str()));
    if (!m) return std::string("lock ") + blokadaInstalacji + ": " + opisBledu(GetLastError());
    switch (WaitForSingleObject(m.get(), ms)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        kolej.reset(m.release());
        return std::nullopt;
    case WAIT_TIMEOUT:
        return "another installation did not finish within " + std::to_string(ms / 1000) + " s";
    default: {
        const DWORD kod = GetLastError();
        return std::string("wait ") + blokadaInstalacji + ": " + opisBledu(kod);
    }
    }
}

bool istnieje(std::string_view sciezka) {
    return atrybutyCelu(sciezka) != INVALID_FILE_ATTRIBUTES;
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

void komunikatBledu(std::string_view tekst) {
    komunikat(tekst, MB_ICONERROR | MB_OK);
}

void komunikatInformacji(std::string_view tekst) {
    komunikat(tekst, MB_ICONINFORMATION | MB_OK);
}

bool pytanie(std::string_view tekst) {
    return komunikat(tekst, MB_ICONQUESTION | MB_YESNO) == IDYES;
}
