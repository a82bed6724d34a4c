// The timing program (not a test), the kit's timings and the benchmark alike: on the machine it runs on, on
// the end-to-end bed, the medians of interleaved runs of a first start (to its notice), a silent refresh and
// a start from the shortcut (each to the browser stand-in's start), each beside its floor: Windows PowerShell
// started with the launcher's switches on an empty script, and a minimal program that only starts the
// browser, bare and with Bramor.exe's manifest; then the peak memory of the start from the shortcut and of
// its floors (read in runs of their own, which are not timed) and Bramor.exe's size. Usage: czasy.exe FILE
// [RUNS] (FILE "-": standard output; RUNS as wine.h says unless given), with minimalny.exe and
// minimalny_z_manifestem.exe beside it, and Bramor.exe and nagrywacz.exe the kit's or the build's.
#include "pomoc.h"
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

// What a run is timed to: the browser stand-in's record, the launcher's box (answered), or the program's end.
enum class Do { przegladarki, pudelka, konca };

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
    // The engine as the launcher starts it: with a hidden console of its own, not in the runner's, which
    // Windows PowerShell's -WindowStyle Hidden would hide.
    const Start s = uruchomProgram(exe, L"\"" + exe + L"\"" + argumenty, l.env, l.korzen,
                                   co == Do::konca ? CREATE_NO_WINDOW : 0);
    if (!s.blad.empty()) return {};
    Wynik w;
    PROCESS_MEMORY_COUNTERS pmc{sizeof pmc};
    double t1 = -1;
    for (const double limit = t0 + 120000; teraz() < limit && t1 < 0; Sleep(co == Do::konca ? 1 : 0)) {
        if (pamiec && GetProcessMemoryInfo(s.pi.hProcess, &pmc, sizeof pmc))
            w.szczyt = std::max(w.szczyt, pmc.PeakWorkingSetSize);
        if (co == Do::przegladarki && jest(zapis)) t1 = teraz();
        if (co == Do::pudelka)
            for (HWND h : pudelka(s.pi.dwProcessId)) {
                t1 = teraz();
                odpowiedz(h, IDOK);
            }
        if (co == Do::konca && WaitForSingleObject(s.pi.hProcess, 0) == WAIT_OBJECT_0) t1 = teraz();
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
    ustaw(l, L"PATH", zmiennaTestu(L"PATH"));
    const std::wstring edge = przegladarka(l.pf, true), zainstalowany = plikExe(l);
    // The floor of a script: the launcher's switches on an empty one ("" in Base64).
    std::wstring powershell = L"powershell.exe";
    if (SearchPathW(nullptr, L"powershell.exe", nullptr, MAX_PATH, b, nullptr)) powershell = b;
    const std::wstring pusty =
        L" -NoProfile -NonInteractive -ExecutionPolicy Bypass -WindowStyle Hidden -EncodedCommand \"\"";
    // The minimal programs are run from Bramor.exe's folder: under Wine, where a program lies changes its
    // start by some 20 ms (the prefix's C: drive against Z:).
    const std::wstring katalog = katalogInstalacji(l), minimalny = katalog + L"\\minimalny.exe",
                       zManifestem = katalog + L"\\minimalny_z_manifestem.exe";

    const int ile = argc > 2 ? _wtoi(argv[2]) : powtorzeniaPomiaru();
    std::vector<Wynik> pierwszy, odswiezenie, skrot, skrypt, minimalne, zManifestemCzasy;
    for (int i = 0; i < ile; ++i) {
        usunWszystko(l.lad);
        pierwszy.push_back(raz(l.exe, L"", Do::pudelka));
        odswiezenie.push_back(raz(l.exe, L"", Do::przegladarki));
        skrot.push_back(raz(zainstalowany, L"", Do::przegladarki));
        skrypt.push_back(raz(powershell, pusty, Do::konca));
        // Into the folder the first start made anew.
        kopiujPlik(obok + L"\\minimalny.exe", minimalny);
        kopiujPlik(obok + L"\\minimalny_z_manifestem.exe", zManifestem);
        minimalne.push_back(raz(minimalny, L" " + edge, Do::przegladarki));
        zManifestemCzasy.push_back(raz(zManifestem, L" " + edge, Do::przegladarki));
    }
    const SIZE_T szczyt[] = {raz(zainstalowany, L"", Do::przegladarki, true).szczyt,
                             raz(minimalny, L" " + edge, Do::przegladarki, true).szczyt,
                             raz(zManifestem, L" " + edge, Do::przegladarki, true).szczyt};
    WIN32_FILE_ATTRIBUTE_DATA a{};
    GetFileAttributesExW(zainstalowany.c_str(), GetFileExInfoStandard, &a);

    FILE* f = std::wstring(argv[1]) == L"-" ? stdout : _wfopen(argv[1], L"w");
    if (!f) return 1;
    std::fprintf(f, "medians of %d interleaved runs, ms (%s)\n", ile, gdziePomiar());
    std::fprintf(f,
                 "first start, to its notice     %9.1f   floor: the script engine on an empty script %9.1f\n",
                 mediana(pierwszy), mediana(skrypt));
    std::fprintf(f,
                 "silent refresh, to the browser %9.1f   floor: the same                             %9.1f\n",
                 mediana(odswiezenie), mediana(skrypt));
    std::fprintf(f,
                 "start from the shortcut        %9.1f   floor: a program that only starts it       %9.1f\n"
                 "                                           with Bramor.exe's manifest too          %9.1f\n",
                 mediana(skrot), mediana(minimalne), mediana(zManifestemCzasy));
    std::fprintf(f, "start from the shortcut against its floors: ratio %.3f, %.3f with the manifest\n",
                 mediana(skrot) / mediana(minimalne), mediana(skrot) / mediana(zManifestemCzasy));
    std::fprintf(f, "peak working set, KiB: Bramor.exe %zu, the floors %zu and %zu\n",
                 size_t(szczyt[0] / 1024), size_t(szczyt[1] / 1024), size_t(szczyt[2] / 1024));
    std::fprintf(f, "Bramor.exe size: %lu bytes\n", a.nFileSizeLow);
    if (f != stdout) std::fclose(f);
    // The first starts ran the real script: its shortcuts and entry point into the folder that goes now.
    for (const GUID& id : {FOLDERID_Desktop, FOLDERID_Programs}) {
        PWSTR p = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &p)))
            DeleteFileW((std::wstring(p) + L"\\Bramor.lnk").c_str());
        CoTaskMemFree(p);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor");
    usunWszystko(l.korzen);
    const bool wszystkie =
        std::min({mediana(pierwszy), mediana(odswiezenie), mediana(skrot), mediana(minimalne)}) >= 0;
    return wszystkie ? 0 : 1;
}
