// Drives the real Bramor.exe into each situation that shows a box, for scripts/obrazki: when a box is up it
// writes "<name> <geometry>" to the request file and waits until the script, having taken the picture,
// deletes it; then it answers the box. Usage: obrazki.exe REQUEST-FILE
// Exit code 0 when every expected box appeared, in order, with the caption "Bramor".
#include "pomoc.h"
#include "sciezki_testow.h"
#include <cstdio>
#include <shellapi.h>

namespace {
std::wstring prosba;
int bledy = 0;

// Starts the launcher in the situation and, for each of its boxes in turn, has its picture taken and answers
// it.
void sytuacja(const Sytuacja& s) {
    // On a clean bed, with the paths a player would see in the boxes: the user "Gracz", the program folders
    // where Windows has them.
    Lozko l = zalozLozko(L"C:\\Users\\Gracz", L"C:");
    const DoStartu d = przygotuj(l, s.droga);
    const std::wstring& exe = d.program;
    const std::wstring& katalog = l.pobrane;
    std::wstring blok;
    for (const auto& e : l.env) blok += e + L'\0';
    blok += L'\0';
    std::wstring linia = L"\"" + exe + L"\"" + d.argumenty;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), linia.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        blok.data(), katalog.c_str(), &si, &pi)) {
        fprintf(stderr, "cannot start %ls\n", exe.c_str());
        ++bledy;
        return;
    }
    HWND poprzednie = nullptr;
    for (const Pudelko& p : s.pudelka) {
        HWND okno = nullptr;
        for (int i = 0; i < 300 && (!okno || okno == poprzednie); ++i) {
            Sleep(100);
            const std::vector<HWND> o = pudelka(pi.dwProcessId);
            okno = o.empty() ? nullptr : o[0];
        }
        if (!okno || okno == poprzednie) {
            fprintf(stderr, "%s: no box appeared\n", p.obraz);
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
            fprintf(stderr, "%s: caption \"%ls\"\n", p.obraz, podpis);
            ++bledy;
        }
        const int margines = 12;
        char geometria[128];
        snprintf(geometria, sizeof geometria, "%ldx%ld+%ld+%ld\n", r.right - r.left + 2 * margines,
                 r.bottom - r.top + 2 * margines, r.left > margines ? r.left - margines : 0,
                 r.top > margines ? r.top - margines : 0);
        zapisz(prosba + L".tmp", std::string(p.obraz) + " " + geometria);
        MoveFileExW((prosba + L".tmp").c_str(), prosba.c_str(), MOVEFILE_REPLACE_EXISTING);
        for (int i = 0; i < 300 && jest(prosba); ++i) Sleep(100);
        if (jest(prosba)) {
            fprintf(stderr, "%s: no picture was taken\n", p.obraz);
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

    for (const Sytuacja& s : sytuacje) sytuacja(s);
    LocalFree(argv);
    // Started inside Wine's virtual desktop, whose exit code says nothing: the result goes to a file.
    zapisz(prosba + L".koniec", std::to_string(bledy));
    return bledy;
}
