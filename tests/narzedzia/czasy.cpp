// The timing program (not a test), the kit's timings and the benchmark alike: on the machine it runs on, on
// the end-to-end bed, the medians of interleaved runs, each beside its floor with the ratio:
// - a first start (to its notice) against the engine running the installation script alone, started by the
//   launcher's own runner with the launcher's command line and variables: the ratio is the launcher's share;
// - that script run against the engine on "exit 0", started the same way: the script's own share;
// - a silent refresh (to the browser stand-in's start) against the script run alone;
// - a start from the shortcut against a minimal program that only starts the browser, built as the launcher
//   is, bare and with Bramor.exe's manifest.
// Before every run the state is set the same: the engine's JIT profile gone, which every start of it rewrites
// (a run after another was up to a second slower, and a kept profile made a script faster), and the
// installation as that run needs it. Then the peak memory of the start from the shortcut and of its floors
// (read in runs of their own, which are not timed) and Bramor.exe's size. Progress goes to standard error.
// Usage: czasy.exe FILE [RUNS] (FILE "-": standard output; RUNS as wine.h says unless given), with
// minimalny.exe and minimalny_z_manifestem.exe beside it, and Bramor.exe and nagrywacz.exe the kit's or the
// build's.
#include "konfiguracja.h"
#include "nazwy.h"
#include "pomoc.h"
#include "skrypty.h"
#include "wine.h"
#include <algorithm>
#include <cstdio>
// after windows.h
#include <psapi.h>
#include <shlobj.h>

namespace {
// The end-to-end bed (pomoc.h), below the temporary folder, with the system's PATH: the engine is the one the
// system has.
Lozko l;

double teraz() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

// What a run is timed to: the browser stand-in's record, or the launcher's box (answered).
enum class Do { przegladarki, pudelka };

struct Wynik {
    double ms = -1; // -1 when what it is timed to never came
    SIZE_T szczyt = 0;
};

// Starts the program and waits for `co`. With `pamiec`, its memory counters are read throughout, which costs
// time: such a run gives the peak only. (Wine reports no counters for a process that has ended, so the peak
// is read while it runs.)
Wynik raz(const std::wstring& exe, const std::wstring& argumenty, Do co, bool pamiec = false) {
    const std::wstring zapis = l.nagr + L"\\msedge-1.txt";
    DeleteFileW(zapis.c_str());
    const double t0 = teraz();
    const Start s = uruchomProgram(exe, L"\"" + exe + L"\"" + argumenty, l.env, l.korzen);
    if (!s.blad.empty()) return {};
    Wynik w;
    PROCESS_MEMORY_COUNTERS pmc{sizeof pmc};
    double t1 = -1;
    for (const double limit = t0 + 120000; teraz() < limit && t1 < 0; Sleep(0)) {
        if (pamiec && GetProcessMemoryInfo(s.pi.hProcess, &pmc, sizeof pmc))
            w.szczyt = std::max(w.szczyt, pmc.PeakWorkingSetSize);
        if (co == Do::przegladarki && jest(zapis)) t1 = teraz();
        if (co == Do::pudelka)
            for (HWND h : pudelka(s.pi.dwProcessId)) {
                t1 = teraz();
                odpowiedz(h, IDOK);
            }
    }
    while (pamiec && WaitForSingleObject(s.pi.hProcess, 0) == WAIT_TIMEOUT)
        if (GetProcessMemoryInfo(s.pi.hProcess, &pmc, sizeof pmc))
            w.szczyt = std::max(w.szczyt, pmc.PeakWorkingSetSize);
    WaitForSingleObject(s.pi.hProcess, 120000);
    CloseHandle(s.pi.hThread);
    CloseHandle(s.pi.hProcess);
    Sleep(200); // the stand-in finishes its record
    if (t1 >= 0) w.ms = t1 - t0;
    return w;
}

// The launcher's own runner, timed: the engine as the launcher starts it (the same command line, hidden, in
// its job, the null device on its handles). -1 when the script failed.
Wynik skryptem(const char* skrypt, const std::vector<std::string>& dodatki) {
    const double t0 = teraz();
    const Blad b = powershell(skrypt, dodatki);
    return {b ? -1 : teraz() - t0, 0};
}

// The engine's JIT profile, which each of its starts rewrites, gone: Windows PowerShell's and PowerShell 7's,
// below the bed's LOCALAPPDATA (the launcher's runs) and this program's own (the runner's).
void bezProfiluJit() {
    wchar_t b[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", b, MAX_PATH);
    for (const std::wstring& lokalne : {l.lad, std::wstring(b, n < MAX_PATH ? n : 0)})
        for (const wchar_t* p : {L"\\Microsoft\\Windows\\PowerShell\\StartupProfileData-NonInteractive",
                                 L"\\Microsoft\\PowerShell\\StartupProfileData-NonInteractive"})
            DeleteFileW((lokalne + p).c_str());
}

// No shortcuts and no uninstall entry, as before a first installation.
void bezSkrotowIWpisu() {
    for (const GUID& id : {FOLDERID_Desktop, FOLDERID_Programs}) {
        PWSTR p = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &p)))
            DeleteFileW((std::wstring(p) + L"\\Bramor.lnk").c_str());
        CoTaskMemFree(p);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor");
}

// The middle value; -1 when any run failed.
double mediana(std::vector<Wynik> v) {
    if (std::any_of(v.begin(), v.end(), [](const Wynik& w) { return w.ms < 0; })) return -1;
    std::sort(v.begin(), v.end(), [](const Wynik& a, const Wynik& b) { return a.ms < b.ms; });
    return v.size() % 2 ? v[v.size() / 2].ms : (v[v.size() / 2 - 1].ms + v[v.size() / 2].ms) / 2;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    wchar_t b[MAX_PATH];
    GetModuleFileNameW(nullptr, b, MAX_PATH);
    std::wstring obok = b;
    obok.resize(obok.find_last_of(L'\\'));
    // In the kit, its files beside it, also when it is started by hand rather than by the kit's runner; in
    // the build (the benchmark), the build's own.
    if (zestaw().empty() && jest(obok + L"\\Bramor.exe"))
        SetEnvironmentVariableW(L"BRAMOR_ZESTAW", obok.c_str());
    GetTempPathW(MAX_PATH, b);
    l = zalozLozko(std::wstring(b) + L"bramor-czasy");
    // The real engine first (under Wine, not Wine's stand-in, which does nothing), for the launcher's runs
    // and for the launcher's runner called from here, which looks it up along this program's own PATH.
    const std::wstring sciezki = silnik() + L";" + zmiennaTestu(L"PATH");
    ustaw(l, L"PATH", sciezki);
    SetEnvironmentVariableW(L"PATH", sciezki.c_str());
    const std::wstring edge = przegladarka(l.pf, true), zainstalowany = plikExe(l);
    // The minimal programs are run from Bramor.exe's folder: under Wine, where a program lies changes its
    // start by some 20 ms (the prefix's C: drive against Z:).
    const std::wstring katalog = katalogInstalacji(l), minimalny = katalog + L"\\minimalny.exe",
                       zManifestem = katalog + L"\\minimalny_z_manifestem.exe";

    // The installation script's variables, as the launcher hands them over for the bed's installed copy.
    const std::vector<std::string> zmienne = {"BRAMOR_EXE=" + u(zainstalowany),
                                              "BRAMOR_DIR=" + u(katalog),
                                              std::string("BRAMOR_LNK=") + plikSkrotu,
                                              std::string("BRAMOR_KLUCZ=") + kluczDeinstalacji,
                                              "BRAMOR_WER=" BRAMOR_WERSJA,
                                              "BRAMOR_STRONA=" BRAMOR_STRONA};

    const int ile = argc > 2 ? _wtoi(argv[2]) : powtorzeniaPomiaru();
    std::vector<Wynik> pierwszy, odswiezenie, skrot, skrypt, pusty, minimalne, zManifestemCzasy;
    const auto przed = [](bool nic) {
        bezProfiluJit();
        if (nic) bezSkrotowIWpisu();
    };
    for (int i = 0; i < ile; ++i) {
        std::fprintf(stderr, "round %d of %d\n", i + 1, ile);
        usunWszystko(l.lad);
        przed(true);
        pierwszy.push_back(raz(l.exe, L"", Do::pudelka));
        przed(false);
        odswiezenie.push_back(raz(l.exe, L"", Do::przegladarki));
        // The start from the shortcut beside its floors, one after another, each after a short program rather
        // than after the engine, whose end keeps Wine's server busy for a while.
        kopiujPlik(obok + L"\\minimalny.exe", minimalny); // into the folder the first start made anew
        kopiujPlik(obok + L"\\minimalny_z_manifestem.exe", zManifestem);
        przed(false);
        minimalne.push_back(raz(minimalny, L" " + edge, Do::przegladarki));
        przed(false);
        skrot.push_back(raz(zainstalowany, L"", Do::przegladarki));
        przed(false);
        zManifestemCzasy.push_back(raz(zManifestem, L" " + edge, Do::przegladarki));
        // The script as the first start runs it: the copy in place, no shortcuts and no entry yet.
        przed(true);
        skrypt.push_back(skryptem(skryptInstalacji, zmienne));
        przed(false);
        pusty.push_back(skryptem("exit 0", {}));
    }
    const SIZE_T szczyt[] = {raz(zainstalowany, L"", Do::przegladarki, true).szczyt,
                             raz(minimalny, L" " + edge, Do::przegladarki, true).szczyt,
                             raz(zManifestem, L" " + edge, Do::przegladarki, true).szczyt};
    WIN32_FILE_ATTRIBUTE_DATA a{};
    GetFileAttributesExW(zainstalowany.c_str(), GetFileExInfoStandard, &a);

    FILE* f = std::wstring(argv[1]) == L"-" ? stdout : _wfopen(argv[1], L"w");
    if (!f) return 1;
    std::fprintf(f, "medians of %d interleaved runs, ms (%s); each beside its floor, and the ratio\n", ile,
                 gdziePomiar());
    const auto wiersz = [&](const char* co, const std::vector<Wynik>& v, const char* podloga,
                            const std::vector<Wynik>& p) {
        std::fprintf(f, "%-31s %9.1f   %-52s %9.1f   %6.3f\n", co, mediana(v), podloga, mediana(p),
                     mediana(v) / mediana(p));
    };
    wiersz("first start, to its notice", pierwszy, "the installation script alone, as the launcher runs it",
           skrypt);
    wiersz("the installation script alone", skrypt, "the engine on \"exit 0\", started the same way", pusty);
    wiersz("silent refresh, to the browser", odswiezenie, "the installation script alone", skrypt);
    wiersz("start from the shortcut", skrot, "a program that only starts the browser", minimalne);
    wiersz("", skrot, "the same, with Bramor.exe's manifest", zManifestemCzasy);
    std::fprintf(f, "peak working set, KiB: Bramor.exe %zu, the floors %zu and %zu\n",
                 size_t(szczyt[0] / 1024), size_t(szczyt[1] / 1024), size_t(szczyt[2] / 1024));
    std::fprintf(f, "Bramor.exe size: %lu bytes\n", a.nFileSizeLow);
    if (f != stdout) std::fclose(f);
    // The first starts ran the real script: its shortcuts and entry point into the folder that goes now.
    bezSkrotowIWpisu();
    usunWszystko(l.korzen);
    const bool wszystkie = std::min({mediana(pierwszy), mediana(odswiezenie), mediana(skrot), mediana(skrypt),
                                     mediana(pusty), mediana(minimalne)}) >= 0;
    return wszystkie ? 0 : 1;
}
