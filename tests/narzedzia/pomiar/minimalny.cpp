// The baseline for the benchmark: starts the browser stand-in given as its argument, and nothing else.
#include "konfiguracja.h"
#include "nazwy.h"
#include <string>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR argumenty, int) {
    // The same address as the launcher's, built the same way (ASCII: the build accepts no other).
    const std::string adres = std::string(BRAMOR_STRONA) + stronaGry;
    std::wstring wiersz =
        L"\"" + std::wstring(argumenty) + L"\" --app=" + std::wstring(adres.begin(), adres.end());
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(argumenty, wiersz.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
