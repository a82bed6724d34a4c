// The real Edge the machine has (the kit on Windows; under Wine there is none and the test is skipped):
// started by the installed launcher with ProgramFiles as Windows sets it, seen from the outside: a msedge.exe
// with exactly the eight switches, its window an app window (no tabs or address bar: its title is the page's
// alone, without the " - Microsoft Edge" of a browser window), and the game's profile folder made.
#include "e2e.h"
#include <shellapi.h>
#include <thread>
#include <tlhelp32.h>
#include <winternl.h>

namespace {
// A process's command line, as another process reads it (ProcessCommandLineInformation, Windows 8.1 on).
std::wstring wierszProcesu(DWORD pid) {
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return {};
    using Zapytaj = LONG(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
    const auto zapytaj = reinterpret_cast<Zapytaj>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    std::vector<char> bufor(65536);
    ULONG n = 0;
    std::wstring wynik;
    if (zapytaj && zapytaj(h, 60, bufor.data(), ULONG(bufor.size()), &n) >= 0) {
        const auto* s = reinterpret_cast<const UNICODE_STRING*>(bufor.data());
        wynik.assign(s->Buffer, s->Length / sizeof(wchar_t));
    }
    CloseHandle(h);
    return wynik;
}

std::vector<DWORD> procesy(const wchar_t* nazwa) {
    std::vector<DWORD> r;
    const HANDLE migawka = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W p{};
    p.dwSize = sizeof p;
    for (BOOL jest = Process32FirstW(migawka, &p); jest; jest = Process32NextW(migawka, &p))
        if (_wcsicmp(p.szExeFile, nazwa) == 0) r.push_back(p.th32ProcessID);
    CloseHandle(migawka);
    return r;
}

struct Szukane {
    DWORD pid;
    std::wstring tytul;
};
BOOL CALLBACK okno(HWND h, LPARAM l) {
    auto* s = reinterpret_cast<Szukane*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t t[512];
    if (pid != s->pid || !IsWindowVisible(h) || GetWindowTextW(h, t, 512) == 0) return TRUE;
    s->tytul = t;
    return FALSE;
}
} // namespace

class PrawdziwyEdge : public E2e {};

TEST_F(PrawdziwyEdge, OpensTheGameInAnAppWindowWithItsOwnProfile) {
    bool zainstalowany = false;
    for (const wchar_t* nazwa : {L"ProgramFiles", L"ProgramFiles(x86)"}) {
        const std::wstring systemowa = zmiennaTestu(nazwa);
        zainstalowany |=
            !systemowa.empty() && jest(systemowa + L"\\Microsoft\\Edge\\Application\\msedge.exe");
        ustaw(nazwa, systemowa);
    }
    if (!zainstalowany) GTEST_SKIP() << "no Microsoft Edge on this machine"; // Wine has none
    usun(L"ProgramW6432");

    zalozKatalogi(katalogInstalacji());
    kopiujPlik(bramorExe(), plikExe());
    // Edge does not end by itself: the helper waits 30 s for it, then ends it with the rest of the test's
    // job.
    Przebieg p;
    std::thread t(
        [&] { p = uruchomIOdpowiadaj(plikExe(), L"\"" + plikExe() + L"\"", env, pobrane, {}, 0, 30000); });
    // The browser process that the launcher started: the one with this test's profile and no --type.
    const std::wstring profil = L"--user-data-dir=" + katalogProfilu();
    std::wstring wiersz, tytul;
    for (int i = 0; i < 300 && tytul.empty(); ++i) {
        Sleep(100);
        for (DWORD pid : procesy(L"msedge.exe")) {
            const std::wstring w = wierszProcesu(pid);
            if (w.find(profil) == std::wstring::npos || w.find(L"--type=") != std::wstring::npos) continue;
            wiersz = w;
            Szukane s{pid, {}};
            EnumWindows(okno, reinterpret_cast<LPARAM>(&s));
            tytul = s.tytul;
        }
    }
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(wiersz.c_str(), &argc);
    std::vector<std::string> argumenty;
    for (int i = 1; i < argc; ++i) argumenty.push_back(u(argv[i]));
    if (argv) LocalFree(argv);
    t.join();
    EXPECT_TRUE(p.skonczyl);
    EXPECT_EQ(argumenty,
              (std::vector<std::string>{"--app=" + adresGry, "--user-data-dir=" + u(katalogProfilu()),
                                        "--no-first-run", "--no-default-browser-check", "--start-maximized",
                                        "--autoplay-policy=no-user-gesture-required", "--disable-sync",
                                        "--no-service-autorun"}))
        << u(wiersz);
    EXPECT_FALSE(tytul.empty()) << "no window";
    EXPECT_EQ(tytul.find(L" - Microsoft"), std::wstring::npos) << u(tytul);
    EXPECT_TRUE(jestKatalogiem(katalogProfilu() + L"\\Default") || jest(katalogProfilu() + L"\\Local State"));
    EXPECT_TRUE(p.okna.empty());
}
