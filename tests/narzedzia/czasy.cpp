// The kit's timings (not a test): on the machine it runs on, the medians of a few runs of a first start (to
// its notice), a silent refresh and a start from the shortcut (each to the browser stand-in's start), each
// beside its floor: Windows PowerShell started with the launcher's switches on an empty script, and a minimal
// program that only starts the browser. Writes them to the file named by its argument. Usage: czasy.exe FILE
// (from the kit's folder: Bramor.exe, nagrywacz.exe and minimalny.exe beside it)
#include "pomoc.h"
#include "wine.h"
#include <algorithm>
#include <cstdio>
// after windows.h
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

// Starts the program and waits for `co`: milliseconds, or -1 when it never came.
double raz(const std::wstring& exe, const std::wstring& argumenty, const std::wstring& srodowisko, Do co) {
    const std::wstring zapis = l.nagr + L"\\msedge-1.txt";
    DeleteFileW(zapis.c_str());
    std::wstring wiersz = L"\"" + exe + L"\"" + argumenty;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    const double t0 = teraz();
    // The engine as the launcher starts it: with a hidden console of its own, not in the runner's, which
    // Windows PowerShell's -WindowStyle Hidden would hide.
    const DWORD flagi = CREATE_UNICODE_ENVIRONMENT | (co == Do::konca ? CREATE_NO_WINDOW : 0);
    if (!CreateProcessW(exe.c_str(), wiersz.data(), nullptr, nullptr, FALSE, flagi,
                        const_cast<wchar_t*>(srodowisko.c_str()), l.korzen.c_str(), &si, &pi))
        return -1;
    double t1 = -1;
    for (const double limit = t0 + 120000; teraz() < limit && t1 < 0; Sleep(co == Do::konca ? 1 : 0)) {
        if (co == Do::przegladarki && jest(zapis)) t1 = teraz();
        if (co == Do::pudelka)
            for (HWND h : pudelka(pi.dwProcessId)) {
                t1 = teraz();
                odpowiedz(h, IDOK);
            }
        if (co == Do::konca && WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) t1 = teraz();
    }
    WaitForSingleObject(pi.hProcess, 120000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(200); // the stand-in finishes its record
    return t1 < 0 ? -1 : t1 - t0;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    wchar_t b[MAX_PATH];
    // The kit's files beside it, also when it is started by hand rather than by the kit's runner.
    if (zestaw().empty()) {
        GetModuleFileNameW(nullptr, b, MAX_PATH);
        std::wstring zestawu = b;
        zestawu.resize(zestawu.find_last_of(L'\\'));
        SetEnvironmentVariableW(L"BRAMOR_ZESTAW", zestawu.c_str());
    }
    GetTempPathW(MAX_PATH, b);
    l = zalozLozko(std::wstring(b) + L"bramor-czasy");
    ustaw(l, L"PATH", zmiennaTestu(L"PATH"));
    const std::wstring edge = przegladarka(l.pf, true), zainstalowany = plikExe(l);
    std::wstring srodowisko;
    for (const std::wstring& e : l.env) srodowisko += e + L'\0';
    srodowisko += L'\0';
    // The floor of a script: the launcher's switches on an empty one ("" in Base64).
    std::wstring powershell = L"powershell.exe";
    if (SearchPathW(nullptr, L"powershell.exe", nullptr, MAX_PATH, b, nullptr)) powershell = b;
    const std::wstring pusty =
        L" -NoProfile -NonInteractive -ExecutionPolicy Bypass -WindowStyle Hidden -EncodedCommand \"\"";

    // Under Wine the numbers say nothing of a player's PC: the suite's run of the kit only shows that the
    // timings run, once each.
    const int ile = powtorzeniaPomiaru();
    std::vector<double> pierwszy, odswiezenie, skrot, skrypt, minimalny;
    for (int i = 0; i < ile; ++i) {
        usunWszystko(l.lad);
        pierwszy.push_back(raz(l.exe, L"", srodowisko, Do::pudelka));
        odswiezenie.push_back(raz(l.exe, L"", srodowisko, Do::przegladarki));
        skrot.push_back(raz(zainstalowany, L"", srodowisko, Do::przegladarki));
        skrypt.push_back(raz(powershell, pusty, srodowisko, Do::konca));
        minimalny.push_back(raz(sciezkaBudowy("minimalny.exe"), L" " + edge, srodowisko, Do::przegladarki));
    }
    FILE* f = _wfopen(argv[1], L"w");
    if (!f) return 1;
    std::fprintf(f, "medians of %d runs, ms (%s)\n", ile, gdziePomiar());
    std::fprintf(f,
                 "first start, to its notice     %9.1f   floor: the script engine on an empty script %9.1f\n",
                 mediana(pierwszy), mediana(skrypt));
    std::fprintf(f,
                 "silent refresh, to the browser %9.1f   floor: the same                             %9.1f\n",
                 mediana(odswiezenie), mediana(skrypt));
    std::fprintf(f,
                 "start from the shortcut        %9.1f   floor: a program that only starts it       %9.1f\n",
                 mediana(skrot), mediana(minimalny));
    std::fclose(f);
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
    const bool wszystkie = std::min({mediana(pierwszy), mediana(odswiezenie), mediana(skrot)}) >= 0;
    return wszystkie ? 0 : 1;
}
