// What a test program left running, for the kit's runner once the program has ended: every process still
// running that was created after the program and is its child, a child of another such process, or runs an
// image from one of the given folders (the kit's stand-ins, the tests' own folders). Each is printed as
// "left running: IMAGE PID" and ended, so that the next program starts clean. The exit code is how many
// there were (0: none). Usage: pozostale.exe PID CREATED FOLDER... (CREATED: the program's creation time as
// a FILETIME, in decimal; the runner holds the program's process object, so its PID is not reused meanwhile).
// Toolhelp's snapshot gives each process's parent, as Windows' WMI does; Wine's WMI does not answer the
// PowerShell under Wine (README: Wine is not Windows).
#include "uchwyty.h"
#include <cstdio>
#include <string>
#include <vector>
// after windows.h
#include <tlhelp32.h>

namespace {
struct Proces {
    DWORD pid, rodzic;
    std::wstring obraz, sciezka;
    Uchwyt h;
    bool pozostaly = false;
};

std::wstring maleLitery(std::wstring s) {
    CharLowerBuffW(s.data(), DWORD(s.size()));
    return s;
}

// The folder in its long form, lower-cased, with its closing backslash: how a process's image is matched.
std::wstring folder(const wchar_t* f) {
    std::wstring s(32768, L'\0');
    const DWORD n = GetLongPathNameW(f, s.data(), DWORD(s.size()));
    s = n && n < s.size() ? s.substr(0, n) : std::wstring(f);
    if (s.empty() || s.back() != L'\\') s += L'\\';
    return maleLitery(s);
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("Usage: pozostale.exe PID CREATED FOLDER...\n", stderr);
        return 255;
    }
    const DWORD program = std::wcstoul(argv[1], nullptr, 10);
    const ULONGLONG od = std::wcstoull(argv[2], nullptr, 10);
    std::vector<std::wstring> foldery;
    for (int i = 3; i < argc; ++i) foldery.push_back(folder(argv[i]));

    const Uchwyt migawka = uchwyt(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!migawka) {
        std::fprintf(stderr, "no snapshot of the processes: error %lu\n", GetLastError());
        return 255;
    }
    std::vector<Proces> procesy;
    PROCESSENTRY32W e{sizeof e};
    for (BOOL jest = Process32FirstW(migawka.get(), &e); jest; jest = Process32NextW(migawka.get(), &e)) {
        if (e.th32ProcessID == program || e.th32ProcessID == GetCurrentProcessId()) continue;
        Uchwyt h = uchwyt(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE,
                                      FALSE, e.th32ProcessID));
        FILETIME utworzony, koniec, jadro, uzytkownik;
        DWORD kod = 0;
        // Not ours to end, or no longer running, or there before the program: none of the program's.
        if (!h || !GetProcessTimes(h.get(), &utworzony, &koniec, &jadro, &uzytkownik) ||
            !GetExitCodeProcess(h.get(), &kod) || kod != STILL_ACTIVE)
            continue;
        if ((ULONGLONG(utworzony.dwHighDateTime) << 32 | utworzony.dwLowDateTime) < od) continue;
        std::wstring sciezka(32768, L'\0');
        DWORD n = DWORD(sciezka.size());
        sciezka.resize(QueryFullProcessImageNameW(h.get(), 0, sciezka.data(), &n) ? n : 0);
        procesy.push_back(
            {e.th32ProcessID, e.th32ParentProcessID, e.szExeFile, maleLitery(sciezka), std::move(h)});
    }
    // The program's descendants, through any number of generations, and whatever runs from the folders.
    for (bool dalej = true; dalej;) {
        dalej = false;
        for (Proces& p : procesy) {
            if (p.pozostaly) continue;
            bool nasz = p.rodzic == program;
            for (const Proces& q : procesy) nasz = nasz || (q.pozostaly && q.pid == p.rodzic);
            for (const std::wstring& f : foldery) nasz = nasz || p.sciezka.rfind(f, 0) == 0;
            if (nasz) p.pozostaly = dalej = true;
        }
    }
    // A moment for what was already ending on its own (a console host after its program, a process its job
    // is still taking down on Windows).
    const ULONGLONG koniec = GetTickCount64() + 2000;
    for (Proces& p : procesy)
        if (p.pozostaly) {
            const ULONGLONG t = GetTickCount64();
            p.pozostaly = WaitForSingleObject(p.h.get(), DWORD(t < koniec ? koniec - t : 0)) != WAIT_OBJECT_0;
        }
    int ile = 0;
    for (Proces& p : procesy) {
        if (!p.pozostaly) continue;
        ++ile;
        std::wprintf(L"left running: %ls %lu\n", p.obraz.c_str(), p.pid);
        TerminateProcess(p.h.get(), 1);
    }
    // Ending is asynchronous on Windows: gone before the next program starts.
    for (Proces& p : procesy)
        if (p.pozostaly) WaitForSingleObject(p.h.get(), 5000);
    std::fflush(stdout);
    return ile;
}
