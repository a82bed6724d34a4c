// Drives the real Bramor.exe into each situation that shows a box, for scripts/obrazki: when a box is up it
// writes "<name> <geometry>" to the request file and waits until the script, having taken the picture,
// deletes it; then it answers the box. Usage: obrazki.exe REQUEST-FILE
// Exit code 0 when every expected box appeared, in order, with the caption "Bramor".
#include "pomoc.h"
#include "sciezki_testow.h"
#include <cstdio>
#include <shellapi.h>

namespace {
struct Drzewo {
    std::wstring korzen, lad, pf, pf86, bin, pobrane, nagr;
    std::wstring instalacja() const { return lad + L"\\Programs\\Bramor"; }
    std::wstring plikExe() const { return instalacja() + L"\\Bramor.exe"; }
};

std::wstring prosba;
int bledy = 0;

// Each situation on a clean tree, with the paths a player would see in the boxes: the user "Gracz", the
// program folders where Windows has them. Only the stand-ins' own folders are under the test's one.
Drzewo nowe(const std::wstring& nazwa) {
    Drzewo d;
    d.korzen = L"C:\\Users\\Gracz";
    usunWszystko(d.korzen);
    d.lad = d.korzen + L"\\AppData\\Local";
    d.pobrane = d.korzen + L"\\Downloads";
    d.pf = L"C:\\Program Files";
    d.pf86 = L"C:\\Program Files (x86)";
    for (const auto& pf : {d.pf, d.pf86})
        for (const wchar_t* p : {L"\\Microsoft\\Edge", L"\\Google\\Chrome"}) usunWszystko(pf + p);
    const std::wstring pomocnicze = nowyKatalog(L"obrazki\\" + nazwa);
    d.bin = pomocnicze + L"\\bin";
    d.nagr = pomocnicze + L"\\nagrania";
    for (const auto& k : {d.lad, d.pf, d.pf86, d.bin, d.pobrane, d.nagr}) zalozKatalogi(k);
    kopiujPlik(bramorExe(), d.pobrane + L"\\Bramor.exe");
    kopiujPlik(nagrywaczExe(), d.bin + L"\\powershell.exe");
    kopiujPlik(nagrywaczExe(), d.bin + L"\\rundll32.exe");
    return d;
}

void edge(const Drzewo& d) {
    zalozKatalogi(d.pf + L"\\Microsoft\\Edge\\Application");
    kopiujPlik(nagrywaczExe(), d.pf + L"\\Microsoft\\Edge\\Application\\msedge.exe");
}

void zainstalowany(const Drzewo& d) {
    zalozKatalogi(d.instalacja());
    kopiujPlik(bramorExe(), d.plikExe());
}

std::vector<std::wstring> srodowisko(const Drzewo& d, const std::vector<std::wstring>& dodatki) {
    std::vector<std::wstring> e =
        srodowiskoBez({L"LOCALAPPDATA", L"ProgramFiles", L"ProgramW6432", L"ProgramFiles(x86)", L"PATH",
                       L"PATHEXT", L"NAGRANIA", L"NAGRYWACZ_KOD"});
    for (const std::wstring& w :
         {L"LOCALAPPDATA=" + d.lad, L"ProgramFiles=" + d.pf, L"ProgramW6432=" + d.pf,
          L"ProgramFiles(x86)=" + d.pf86, L"PATH=" + d.bin + L";C:\\windows\\system32;C:\\windows",
          std::wstring(L"PATHEXT=.COM;.EXE;.BAT;.CMD"), L"NAGRANIA=" + d.nagr})
        e.push_back(w);
    for (const std::wstring& w : dodatki) {
        std::erase_if(e, [&](const std::wstring& x) { return maNazwe(x, w.substr(0, w.find(L'='))); });
        e.push_back(w);
    }
    return e;
}

struct Pudelko {
    const wchar_t* nazwa; // of the picture
    int przycisk;
};

// Starts the launcher and, for each expected box in turn, has its picture taken and answers it.
void sytuacja(const std::wstring& exe, const std::wstring& argumenty, const std::vector<std::wstring>& env,
              const std::wstring& katalog, const std::vector<Pudelko>& oczekiwane) {
    std::wstring blok;
    for (const auto& e : env) blok += e + L'\0';
    blok += L'\0';
    std::wstring linia = L"\"" + exe + L"\"" + argumenty;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), linia.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        blok.data(), katalog.c_str(), &si, &pi)) {
        fprintf(stderr, "cannot start %ls\n", exe.c_str());
        ++bledy;
        return;
    }
    HWND poprzednie = nullptr;
    for (const Pudelko& p : oczekiwane) {
        HWND okno = nullptr;
        for (int i = 0; i < 300 && (!okno || okno == poprzednie); ++i) {
            Sleep(100);
            const std::vector<HWND> o = pudelka(pi.dwProcessId);
            okno = o.empty() ? nullptr : o[0];
        }
        if (!okno || okno == poprzednie) {
            fprintf(stderr, "%ls: no box appeared\n", p.nazwa);
            ++bledy;
            break;
        }
        poprzednie = okno;
        Sleep(700); // painted
        RECT r;
        GetWindowRect(okno, &r);
        wchar_t podpis[64];
        GetWindowTextW(okno, podpis, 64);
        if (std::wstring(podpis) != L"Bramor") {
            fprintf(stderr, "%ls: caption \"%ls\"\n", p.nazwa, podpis);
            ++bledy;
        }
        const int margines = 12;
        char geometria[128];
        snprintf(geometria, sizeof geometria, "%ldx%ld+%ld+%ld\n", r.right - r.left + 2 * margines,
                 r.bottom - r.top + 2 * margines, r.left > margines ? r.left - margines : 0,
                 r.top > margines ? r.top - margines : 0);
        zapisz(prosba + L".tmp", u(p.nazwa) + " " + geometria);
        MoveFileExW((prosba + L".tmp").c_str(), prosba.c_str(), MOVEFILE_REPLACE_EXISTING);
        for (int i = 0; i < 300 && jest(prosba); ++i) Sleep(100);
        if (jest(prosba)) {
            fprintf(stderr, "%ls: no picture was taken\n", p.nazwa);
            ++bledy;
        }
        odpowiedz(okno, p.przycisk);
    }
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        ++bledy;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2) return 2;
    prosba = argv[1];

    // A first start from Downloads: the notice.
    Drzewo d = nowe(L"instalacja");
    edge(d);
    sytuacja(d.pobrane + L"\\Bramor.exe", L"", srodowisko(d, {}), d.pobrane, {{L"instalacja", IDOK}});
    // The script failing at its third step, the Desktop shortcut.
    d = nowe(L"blad-instalacji");
    edge(d);
    sytuacja(d.pobrane + L"\\Bramor.exe", L"", srodowisko(d, {L"NAGRYWACZ_KOD=3"}), d.pobrane,
             {{L"blad-instalacji", IDOK}});
    // Edge's place taken by a folder: the browser cannot start.
    d = nowe(L"blad-uruchomienia");
    zainstalowany(d);
    zalozKatalogi(d.pf86 + L"\\Microsoft\\Edge\\Application\\msedge.exe");
    sytuacja(d.plikExe(), L"", srodowisko(d, {}), d.pobrane, {{L"blad-uruchomienia", IDOK}});
    // No browser and no default handler to be found.
    d = nowe(L"brak-przegladarki");
    zainstalowany(d);
    DeleteFileW((d.bin + L"\\rundll32.exe").c_str());
    sytuacja(d.plikExe(), L"", srodowisko(d, {L"PATH=" + d.bin}), d.pobrane, {{L"brak-przegladarki", IDOK}});
    // The removal: the question, answered Yes, and the notice.
    d = nowe(L"usuwanie");
    zainstalowany(d);
    sytuacja(d.plikExe(), L" --odinstaluj", srodowisko(d, {}), d.pobrane,
             {{L"pytanie", IDYES}, {L"odinstalowany", IDOK}});
    LocalFree(argv);
    // Started inside Wine's virtual desktop, whose exit code says nothing: the result goes to a file.
    zapisz(prosba + L".koniec", std::to_string(bledy));
    return bledy;
}
