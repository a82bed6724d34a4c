#include "system.h"
#include "uchwyty.h"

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

void Zwalniacz::operator()(void* mutex) const {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

Kolej czekajNaKolej(unsigned ms, const char* blokada) {
    const std::wstring nazwaW = szerokie(blokada);
    const ULONGLONG koniec = GetTickCount64() + ms;
    const auto zaDlugo = [&]() -> Kolej {
        return {nullptr, "another installation did not finish within " + std::to_string(ms / 1000) + " s"};
    };
    while (true) {
        Uchwyt m = uchwyt(CreateMutexW(nullptr, FALSE, nazwaW.c_str()));
        if (!m) {
            const DWORD kod = GetLastError();
            // A mutex made by an elevated process, or by another user, refuses this one access: held, for as
            // long as its maker keeps it.
            if (kod != ERROR_ACCESS_DENIED)
                return {nullptr, std::string("lock ") + blokada + ": " + opisBledu(kod)};
            if (GetTickCount64() >= koniec) return zaDlugo();
            Sleep(100);
            continue;
        }
        const ULONGLONG teraz = GetTickCount64();
        switch (WaitForSingleObject(m.get(), teraz < koniec ? DWORD(koniec - teraz) : 0)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            return {Blokada(m.release()), std::nullopt};
        case WAIT_TIMEOUT:
            return zaDlugo();
        default: {
            const DWORD kod = GetLastError();
            return {nullptr, std::string("wait ") + blokada + ": " + opisBledu(kod)};
        }
        }
    }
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
    const std::wstring podpis = szerokie(nazwa);
    return pokaz(nullptr, nul ? nullptr : t.c_str(), podpis.c_str(), styl | MB_SETFOREGROUND);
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
