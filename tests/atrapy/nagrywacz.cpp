// A stand-in for msedge.exe, chrome.exe, rundll32.exe and powershell.exe in the end-to-end tests. It writes
// down how it was started into the folder named by NAGRANIA, as <name>-<n>.txt (UTF-8 lines "key=value"),
// decodes an -EncodedCommand script into <name>-<n>.ps1, and exits with the code in NAGRYWACZ_KOD, after
// NAGRYWACZ_CZEKAJ_<name> or else NAGRYWACZ_CZEKAJ milliseconds when that is set. "czas" is GetTickCount64 at
// its start: one clock for every process of the prefix, so a test can put the starts of several programs in
// order; "zegar" the system time, to set beside another process's end; "pid" and "rodzic" its own process and
// the one that started it. With NAGRYWACZ_DZIECKO set it first starts one copy of itself (without that
// variable, so the copy starts none) and records its id as "dziecko": what a script may start and leave
// behind; the copy waits NAGRYWACZ_CZEKAJ_DZIECKA milliseconds when that is set. "praca" says whether it was
// in a job from its first instruction. It uses only the system's own parsing and decoding, never the
// launcher's.
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <tlhelp32.h>
#include <wincrypt.h>

#include <cwchar>
#include <string>
#include <utility>

namespace {
std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring zmienna(const wchar_t* nazwa) {
    wchar_t bufor[32768];
    const DWORD n = GetEnvironmentVariableW(nazwa, bufor, 32768);
    return n && n < 32768 ? std::wstring(bufor, n) : std::wstring();
}

void zapisz(const std::wstring& sciezka, const std::string& tresc) {
    const HANDLE h = CreateFileW(sciezka.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD n;
    WriteFile(h, tresc.data(), DWORD(tresc.size()), &n, nullptr);
    CloseHandle(h);
}

// The system time, in the units of GetProcessTimes: a test compares this start with another process's end.
unsigned long long zegar() {
    FILETIME f;
    GetSystemTimePreciseAsFileTime(&f);
    return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

DWORD rodzic() {
    const HANDLE migawka = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W p{};
    p.dwSize = sizeof p;
    DWORD wynik = 0;
    for (BOOL jest = Process32FirstW(migawka, &p); jest; jest = Process32NextW(migawka, &p))
        if (p.th32ProcessID == GetCurrentProcessId()) wynik = p.th32ParentProcessID;
    CloseHandle(migawka);
    return wynik;
}

std::string typ(DWORD ktory) {
    const HANDLE h = GetStdHandle(ktory);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return "brak";
    switch (GetFileType(h)) {
    case FILE_TYPE_CHAR:
        return "znakowy";
    case FILE_TYPE_DISK:
        return "plik";
    case FILE_TYPE_PIPE:
        return "potok";
    default:
        return "inny";
    }
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t modul[32768];
    const DWORD dm = GetModuleFileNameW(nullptr, modul, 32768);
    const std::wstring exe(modul, dm);
    std::wstring nazwa = exe.substr(exe.find_last_of(L'\\') + 1);
    nazwa = nazwa.substr(0, nazwa.rfind(L'.'));

    const ULONGLONG start = GetTickCount64();
    std::string r = "czas=" + std::to_string(start) + "\nzegar=" + std::to_string(zegar()) +
                    "\npid=" + std::to_string(GetCurrentProcessId()) +
                    "\nrodzic=" + std::to_string(rodzic()) + "\nexe=" + utf8(exe) +
                    "\nwiersz=" + utf8(GetCommandLineW()) + "\n";
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring zakodowany;
    for (int i = 1; i < argc; ++i) {
        r += "arg=" + utf8(argv[i]) + "\n";
        if (i > 1 && std::wstring(argv[i - 1]) == L"-EncodedCommand") zakodowany = argv[i];
    }
    LocalFree(argv);
    wchar_t katalog[32768];
    const DWORD dk = GetCurrentDirectoryW(32768, katalog);
    r += "katalog=" + utf8(std::wstring(katalog, dk)) + "\n";
    r += "we=" + typ(STD_INPUT_HANDLE) + "\nwy=" + typ(STD_OUTPUT_HANDLE) + "\nbl=" + typ(STD_ERROR_HANDLE) +
         "\n";
    r += std::string("rozne=") +
         (GetStdHandle(STD_OUTPUT_HANDLE) != GetStdHandle(STD_ERROR_HANDLE) ? "tak" : "nie") + "\n";
    // Whether it is in a job at its first instruction (the launcher's scripts must be).
    BOOL wPracy = FALSE;
    IsProcessInJob(GetCurrentProcess(), nullptr, &wPracy);
    r += std::string("praca=") + (wPracy ? "tak" : "nie") + "\n";
    STARTUPINFOW si;
    GetStartupInfoW(&si);
    r += "flagi=" + std::to_string(si.dwFlags) + "\npokaz=" + std::to_string(si.wShowWindow) + "\n";
    const LPWCH blok = GetEnvironmentStringsW();
    for (const wchar_t* p = blok; *p; p += wcslen(p) + 1) r += "env=" + utf8(p) + "\n";
    FreeEnvironmentStringsW(blok);

    std::wstring czekaj = zmienna((L"NAGRYWACZ_CZEKAJ_" + nazwa).c_str());
    if (czekaj.empty()) czekaj = zmienna(L"NAGRYWACZ_CZEKAJ");
    // The copy reports its record written through an event, so that a test of what happens to it after
    // this one ends finds its record whatever the timing.
    HANDLE zgloszone = nullptr;
    if (!zmienna(L"NAGRYWACZ_DZIECKO").empty()) {
        SetEnvironmentVariableW(L"NAGRYWACZ_DZIECKO", nullptr);
        if (const std::wstring d = zmienna(L"NAGRYWACZ_CZEKAJ_DZIECKA"); !d.empty())
            SetEnvironmentVariableW(L"NAGRYWACZ_CZEKAJ", d.c_str());
        const std::wstring zdarzenie = L"Local\\Nagrywacz.dziecko." + std::to_wstring(GetCurrentProcessId());
        zgloszone = CreateEventW(nullptr, TRUE, FALSE, zdarzenie.c_str());
        SetEnvironmentVariableW(L"NAGRYWACZ_ZGLOS", zdarzenie.c_str());
        STARTUPINFOW sd{sizeof sd};
        PROCESS_INFORMATION pd{};
        std::wstring wiersz = L"\"" + exe + L"\"";
        if (CreateProcessW(exe.c_str(), wiersz.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &sd,
                           &pd)) {
            r += "dziecko=" + std::to_string(pd.dwProcessId) + "\n";
            CloseHandle(pd.hThread);
            CloseHandle(pd.hProcess);
        } else {
            CloseHandle(std::exchange(zgloszone, nullptr));
        }
    }

    r += "koniec=1\n"; // the record is complete: the test waits for this line
    const std::wstring folder = zmienna(L"NAGRANIA");
    if (!folder.empty()) {
        // The first free number: several starts of one stand-in keep separate records.
        for (int k = 1; k < 1000; ++k) {
            const std::wstring baza = folder + L"\\" + nazwa + L"-" + std::to_wstring(k);
            // Kept open and written through this handle: the test may be reading the file meanwhile, and it
            // counts the record only once the last line is there.
            const HANDLE h = CreateFileW((baza + L".txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_NEW, 0, nullptr);
            if (h == INVALID_HANDLE_VALUE) continue;
            if (!zakodowany.empty() || r.find("arg=-EncodedCommand\n") != std::string::npos) {
                DWORD n = 0;
                CryptStringToBinaryW(zakodowany.c_str(), 0, CRYPT_STRING_BASE64, nullptr, &n, nullptr,
                                     nullptr);
                std::wstring skrypt(n / 2, L'\0');
                if (n)
                    CryptStringToBinaryW(zakodowany.c_str(), 0, CRYPT_STRING_BASE64,
                                         reinterpret_cast<BYTE*>(skrypt.data()), &n, nullptr, nullptr);
                zapisz(baza + L".ps1", utf8(skrypt));
            }
            DWORD n;
            WriteFile(h, r.data(), DWORD(r.size()), &n, nullptr);
            CloseHandle(h);
            break;
        }
    }
    if (zgloszone) {
        WaitForSingleObject(zgloszone, 30000);
        CloseHandle(zgloszone);
    } else if (const std::wstring zglos = zmienna(L"NAGRYWACZ_ZGLOS"); !zglos.empty()) {
        if (const HANDLE z = OpenEventW(EVENT_MODIFY_STATE, FALSE, zglos.c_str())) {
            SetEvent(z);
            CloseHandle(z);
        }
    }
    if (!czekaj.empty()) Sleep(DWORD(std::wcstoul(czekaj.c_str(), nullptr, 10)));
    const std::wstring kod = zmienna(L"NAGRYWACZ_KOD");
    return kod.empty() ? 0 : int(std::wcstoul(kod.c_str(), nullptr, 0));
}
