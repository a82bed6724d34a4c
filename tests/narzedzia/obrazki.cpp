// Drives the real Bramor.exe into each situation that shows a box, for scripts/obrazki: when a box is up and
// painted, it saves its picture (zapiszObraz, with a margin of the desktop) as FOLDER\NAME.png, then answers
// it. Usage: obrazki.exe FOLDER RESULT-FILE (the number of failures is written to RESULT-FILE)
// Exit code 0 when every expected box appeared, in order, with the caption "Bramor".
#include "pomoc.h"
#include "sciezki_testow.h"
#include <cstdio>
#include <shellapi.h>

namespace {
std::wstring folder; // where the pictures go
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
    const Start start = uruchomProgram(exe, L"\"" + exe + L"\"" + d.argumenty, l.env, katalog);
    if (!start.blad.empty()) {
        fprintf(stderr, "%ls: %s\n", exe.c_str(), start.blad.c_str());
        ++bledy;
        return;
    }
    const PROCESS_INFORMATION pi = start.pi;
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
        // With a margin of the desktop round it, as a player sees it.
        if (!zapiszObraz(okno, folder + L"\\" + w(p.obraz) + L".png", 12)) {
            fprintf(stderr, "%s: no picture was saved\n", p.obraz);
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
    if (argc < 3) return 2;
    folder = argv[1];
    const std::wstring wynik = argv[2];

    for (const Sytuacja& s : sytuacje) sytuacja(s);
    LocalFree(argv);
    // Started inside Wine's virtual desktop, whose exit code says nothing: the result goes to a file.
    zapisz(wynik, std::to_string(bledy));
    return bledy;
}
