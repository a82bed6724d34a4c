// Benchmark (not a test): how long the installed Bramor.exe takes from its start to the browser stand-in's
// start, against minimalny.exe, which only starts that stand-in; the peak memory of each; Bramor.exe's size.
// Usage: pomiar.exe RUNS NAGRYWACZ.EXE BRAMOR.EXE MINIMALNY.EXE MINIMALNY_Z_MANIFESTEM.EXE
#include <windows.h>
// after windows.h
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
std::wstring folder;

struct Wynik {
    double ms;
    SIZE_T szczyt;
};

// With `pamiec`, the memory counters are read throughout (which costs time: those runs are not timed).
Wynik raz(const std::wstring& exe, const std::wstring& wiersz, const std::wstring& srodowisko, bool pamiec) {
    const std::wstring zapis = folder + L"\\nagrania\\msedge-1.txt";
    DeleteFileW(zapis.c_str());
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    std::wstring w = wiersz;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(exe.c_str(), w.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        const_cast<wchar_t*>(srodowisko.c_str()), folder.c_str(), &si, &pi))
        return {-1, 0};
    // The stand-in creates its record first thing: its existence marks the browser's start. Wine reports no
    // memory counters for a process that has ended, so the peak is read while it runs.
    PROCESS_MEMORY_COUNTERS pmc{sizeof pmc};
    SIZE_T szczyt = 0;
    const auto odczytaj = [&] {
        if (!pamiec) return Sleep(0);
        if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc))
            szczyt = std::max(szczyt, pmc.PeakWorkingSetSize);
    };
    while (GetFileAttributesW(zapis.c_str()) == INVALID_FILE_ATTRIBUTES) odczytaj();
    QueryPerformanceCounter(&t1);
    while (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) odczytaj();
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(100); // let the stand-in finish writing before the next run
    return {double(t1.QuadPart - t0.QuadPart) * 1000.0 / double(f.QuadPart), szczyt};
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 6) return 2;
    const int ile = _wtoi(argv[1]);
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    folder = std::wstring(tmp) + L"bramor-pomiar";
    const std::wstring edge = folder + L"\\pf\\Microsoft\\Edge\\Application";
    for (const std::wstring& k :
         {folder, folder + L"\\nagrania", folder + L"\\pf", folder + L"\\pf\\Microsoft",
          folder + L"\\pf\\Microsoft\\Edge", edge, folder + L"\\lad", folder + L"\\lad\\Programs",
          folder + L"\\lad\\Programs\\Bramor"})
        CreateDirectoryW(k.c_str(), nullptr);
    CopyFileW(argv[2], (edge + L"\\msedge.exe").c_str(), FALSE);
    // Started from its installed place, Bramor.exe goes straight to the game.
    const std::wstring bramor = folder + L"\\lad\\Programs\\Bramor\\Bramor.exe";
    CopyFileW(argv[3], bramor.c_str(), FALSE);

    std::wstring srodowisko;
    for (const std::wstring& e :
         {L"LOCALAPPDATA=" + folder + L"\\lad", L"ProgramFiles=" + folder + L"\\pf",
          L"ProgramW6432=" + folder + L"\\pf", L"ProgramFiles(x86)=" + folder + L"\\brak",
          L"NAGRANIA=" + folder + L"\\nagrania", std::wstring(L"SYSTEMROOT=C:\\windows"),
          std::wstring(L"PATH=C:\\windows\\system32")})
        srodowisko += e + L'\0';
    srodowisko += L'\0';

    // Bramor.exe, then the baselines: the minimal program bare, and with Bramor.exe's manifest (whose
    // Common-Controls dependency costs the loader time of its own).
    struct Program {
        const char* opis;
        std::wstring exe, wiersz;
        std::vector<double> czasy;
        SIZE_T szczyt = 0;
    };
    // The baselines are run from Bramor.exe's folder too: under Wine, where a program lies alone changes its
    // start by some 20 ms (the prefix's C: drive against Z:).
    const std::wstring minimalny = folder + L"\\lad\\Programs\\Bramor\\minimalny.exe";
    const std::wstring zManifestem = folder + L"\\lad\\Programs\\Bramor\\minimalny_z_manifestem.exe";
    CopyFileW(argv[4], minimalny.c_str(), FALSE);
    CopyFileW(argv[5], zManifestem.c_str(), FALSE);
    std::vector<Program> programy = {
        {"Bramor.exe", bramor, L"\"" + bramor + L"\"", {}},
        {"minimal program", minimalny, L"minimalny " + edge + L"\\msedge.exe", {}},
        {"minimal program with the same manifest", zManifestem, L"minimalny " + edge + L"\\msedge.exe", {}}};
    for (int i = 0; i < ile; ++i) {
        for (const bool pamiec : {false, true}) {
            for (Program& p : programy) {
                const Wynik w = raz(p.exe, p.wiersz, srodowisko, pamiec);
                if (w.ms < 0) return 1;
                if (pamiec)
                    p.szczyt = std::max(p.szczyt, w.szczyt);
                else
                    p.czasy.push_back(w.ms);
            }
        }
    }
    WIN32_FILE_ATTRIBUTE_DATA a;
    GetFileAttributesExW(argv[3], GetFileExInfoStandard, &a);
    std::printf("runs: %d each, interleaved; time from start to the browser stand-in's start, median\n", ile);
    const double b = mediana(programy[0].czasy);
    for (const Program& p : programy)
        std::printf("%-40s %8.2f ms  ratio %.3f  peak working set %zu KiB\n", p.opis, mediana(p.czasy),
                    b / mediana(p.czasy), size_t(p.szczyt / 1024));
    std::printf("Bramor.exe size: %lu bytes\n", a.nFileSizeLow);
    return 0;
}
