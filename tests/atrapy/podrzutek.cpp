// A DLL planted beside Bramor.exe under the names a message box pulls in (version.dll, uxtheme.dll, ...). It
// writes down every process that loads it, into the folder named by NAGRANIA as
// podrzutek-<dll>-<pid>.txt holding the process's executable, and then refuses to load, so that the process
// goes on with the system's own DLL of that name.
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE dll, DWORD powod, LPVOID) {
    if (powod != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t folder[MAX_PATH], nazwa[MAX_PATH], exe[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"NAGRANIA", folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return FALSE;
    const DWORD dn = GetModuleFileNameW(dll, nazwa, MAX_PATH);
    const DWORD de = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring plik(nazwa, dn);
    plik = plik.substr(plik.find_last_of(L'\\') + 1);
    const std::wstring zapis = std::wstring(folder, n) + L"\\podrzutek-" + plik + L"-" +
                               std::to_wstring(GetCurrentProcessId()) + L".txt";
    const HANDLE h = CreateFileW(zapis.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD zapisane;
        WriteFile(h, exe, de * sizeof(wchar_t), &zapisane, nullptr);
        CloseHandle(h);
    }
    return FALSE;
}
