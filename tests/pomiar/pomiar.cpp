// Benchmark (not a test): how long the installed Bramor.exe takes from its start to the browser stand-in's
// start, against minimalny.exe, which only starts that stand-in; the peak memory of each; Bramor.exe's size.
// Usage: pomiar.exe BRAMOR.EXE MINIMALNY.EXE NAGRYWACZ.EXE [runs]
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
    if (argc < 4) return 2;
    const int ile = argc > 4 ? _wtoi(argv[4]) : 30;
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    folder = std::wstring(tmp) + L"bramor-pomiar";
    const std::wstring edge = folder + L"\\pf\\Microsoft\\Edge\\Application";
    for (const std::wstring& k :
         {folder, folder + L"\\nagrania", folder + L"\\pf", folder + L"\\pf\\Microsoft",
          folder + L"\\pf\\Microsoft\\Edge", edge, folder + L"\\lad", folder + L"\\lad\\Programs",
          folder + L"\\lad\\Programs\\Bramor"})
        CreateDirectoryW(k.c_str(), nullptr);
    CopyFileW(argv[3], (edge + L"\\msedge.exe").c_str(), FALSE);
    // Started from its installed place, Bramor.exe goes straight to the game.
    const std::wstring bramor = folder + L"\\lad\\Programs\\Bramor\\Bramor.exe";
    CopyFileW(argv[1], bramor.c_str(), FALSE);

    std::wstring srodowisko;
    for (const std::wstring& e :
         {L"LOCALAPPDATA=" + folder + L"\\lad", L"ProgramFiles=" + folder + L"\\pf",
          L"ProgramW6432=" + folder + L"\\pf", L"ProgramFiles(x86)=" + folder + L"\\brak",
          L"NAGRANIA=" + folder + L"\\nagrania", std::wstring(L"SYSTEMROOT=C:\\windows"),
          std::wstring(L"PATH=C:\\windows\\system32")})
        srodowisko += e + L'\0';
    srodowisko += L'\0';

    std::vector<double> czasB, czasM;
    SIZE_T szczytB = 0, szczytM = 0;
    for (int i = 0; i < ile; ++i) {
        for (const bool pamiec : {false, true}) {
            const Wynik b = raz(bramor, L"\"" + bramor + L"\"", srodowisko, pamiec);
            const Wynik m = raz(argv[2], L"minimalny " + edge + L"\\msedge.exe", srodowisko, pamiec);
            if (b.ms < 0 || m.ms < 0) return 1;
            if (pamiec) {
                szczytB = std::max(szczytB, b.szczyt);
                szczytM = std::max(szczytM, m.szczyt);
            } else {
                czasB.push_back(b.ms);
                czasM.push_back(m.ms);
            }
        }
    }
    WIN32_FILE_ATTRIBUTE_DATA a;
    GetFileAttributesExW(argv[1], GetFileExInfoStandard, &a);
    const double mb = mediana(czasB), mm = mediana(czasM);
    std::printf("runs: %d each, alternating\n", ile);
    std::printf("to browser start, median: Bramor.exe %.2f ms, minimal program %.2f ms, ratio %.3f\n", mb, mm,
                mb / mm);
    std::printf("peak working set: Bramor.exe %zu KiB, minimal program %zu KiB\n", size_t(szczytB / 1024),
                size_t(szczytM / 1024));
    std::printf("Bramor.exe size: %lu bytes\n", a.nFileSizeLow);
    return 0;
}
