#include "zmienne.h"
#include "szerokie.h"
#include <memory>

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

std::string folderSystemu() {
    const std::optional<std::wstring> f =
        tekstWywolania([](wchar_t* b, DWORD n) { return GetSystemDirectoryW(b, n); });
    return f ? waskie(*f) : std::string();
}
