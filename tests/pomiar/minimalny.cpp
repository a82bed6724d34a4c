// The baseline for the benchmark: starts the browser stand-in given as its argument, and nothing else.
#include <string>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR argumenty, int) {
    std::wstring wiersz = L"\"" + std::wstring(argumenty) + L"\" --app=https://bramor.example.pl/gra.html";
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(argumenty, wiersz.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
