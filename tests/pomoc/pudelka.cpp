// Running Bramor.exe while reading and answering its message boxes.
#include "pomoc.h"
#include <algorithm>
#include <set>
#include <thread>

std::string tekstPudelka(HWND h) {
    wchar_t t[4096];
    t[GetDlgItemTextW(h, 0xFFFF, t, 4096)] = 0; // the box's text is the static control 0xFFFF
    return u(t);
}

Okno odpowiedz(HWND h, int przycisk) {
    Okno o;
    wchar_t t[4096];
    t[GetWindowTextW(h, t, 4096)] = 0;
    o.podpis = u(t);
    o.tekst = tekstPudelka(h);
    for (int id : {IDOK, IDCANCEL, IDYES, IDNO})
        if (GetDlgItem(h, id)) o.przyciski.push_back(id);
    o.odpowiedziane = GetTickCount64();
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(przycisk, BN_CLICKED), LPARAM(GetDlgItem(h, przycisk)));
    return o;
}

namespace {
struct Szukane {
    DWORD pid;
    std::vector<HWND> okna;
};

BOOL CALLBACK znajdz(HWND h, LPARAM l) {
    auto* s = reinterpret_cast<Szukane*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t klasa[64];
    GetClassNameW(h, klasa, 64);
    if ((pid == s->pid || s->pid == 0) && std::wstring(klasa) == L"#32770" && IsWindowVisible(h))
        s->okna.push_back(h);
    return TRUE;
}
} // namespace

bool obejrzyjPudelka = false;

std::vector<HWND> pudelka(DWORD pid) {
    Szukane s{pid, {}};
    EnumWindows(znajdz, reinterpret_cast<LPARAM>(&s));
    return s.okna;
}

bool pudelkoZTekstem(const std::string& tekst, DWORD ms, bool widac) {
    for (const ULONGLONG koniec = GetTickCount64() + ms;; Sleep(50)) {
        bool jest = false;
        for (HWND h : pudelka(0)) jest = jest || tekstPudelka(h) == tekst;
        if (jest == widac) return true;
        if (GetTickCount64() >= koniec) return false;
    }
}

Przebieg uruchomIOdpowiadaj(const std::wstring& exe, const std::wstring& wiersz,
                            const std::vector<std::wstring>& srodowisko, const std::wstring& katalog,
                            std::vector<int> odpowiedzi, DWORD zwlokaMs, DWORD czasMs) {
    Przebieg p;
    // Everything the launcher starts runs in one job: the test waits for all of it to end, and closing the
    // job ends whatever still hangs, so a hang fails this test and nothing outlives it.
    const HANDLE praca = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(praca, JobObjectExtendedLimitInformation, &limit, sizeof limit);
    const Start s = uruchomProgram(exe, wiersz, srodowisko, katalog, CREATE_SUSPENDED);
    if (!s.blad.empty()) {
        p.blad = s.blad;
        CloseHandle(praca);
        return p;
    }
    const PROCESS_INFORMATION pi = s.pi;
    if (!AssignProcessToJobObject(praca, pi.hProcess))
        p.blad = "AssignProcessToJobObject: " + systemowy(GetLastError());
    ResumeThread(pi.hThread);
    std::set<HWND> odpowiedziane;
    const bool ekran = rysuje();
    const std::wstring obrazy = zmiennaTestu(L"BRAMOR_OBRAZY"); // where the boxes' pictures go, if anywhere
    size_t nastepna = 0;
    const DWORD koniec = GetTickCount() + czasMs;
    while (WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT) {
        if (GetTickCount() > koniec) {
            TerminateProcess(pi.hProcess, 99);
            break;
        }
        for (HWND h : pudelka(pi.dwProcessId)) {
            if (odpowiedziane.count(h)) continue;
            const ULONGLONG widziane = GetTickCount64();
            bool naWierzchu = GetForegroundWindow() == h;
            Sleep(zwlokaMs);
            std::string ikona = ikonaPudelka(h);
            // On a real display the box may still be on its way up and unpainted: the screen tests give it a
            // moment. Elsewhere (and with the null driver, which draws nothing) it is answered at once, so
            // that no test's time window, such as a launcher that must end before its child, is eaten by the
            // wait.
            for (int i = 0; ekran && obejrzyjPudelka && i < 40 && (ikona == "inna" || !naWierzchu); ++i) {
                Sleep(50);
                naWierzchu = GetForegroundWindow() == h;
                ikona = ikonaPudelka(h);
            }
            if (!obrazy.empty())
                zapiszObraz(h, obrazy + L"\\" + std::to_wstring(p.okna.size() + 1) + L".png");
            p.okna.push_back(odpowiedz(h, nastepna < odpowiedzi.size() ? odpowiedzi[nastepna++] : IDOK));
            p.okna.back().widziane = widziane;
            p.okna.back().naWierzchu = naWierzchu;
            p.okna.back().ikona = ikona;
            odpowiedziane.insert(h);
        }
    }
    p.skonczyl = WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 && GetTickCount() <= koniec;
    p.koniec = GetTickCount64();
    GetExitCodeProcess(pi.hProcess, &p.kod);
    // Then its children: the script, the browser, the delayed deletion. (Wine's desktop process, were a box
    // to start it, would join the job and outlive the test: the kit's runner and scripts/czesci/wine.sh start it
    // before the tests.)
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION r{};
    while (QueryInformationJobObject(praca, JobObjectBasicAccountingInformation, &r, sizeof r, nullptr) &&
           r.ActiveProcesses > 0 && GetTickCount() <= koniec)
        Sleep(20);
    p.wszystkieSkonczyly = p.skonczyl && r.ActiveProcesses == 0;
    p.koniecWszystkich = GetTickCount64();
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(praca);
    return p;
}

std::vector<Przebieg> uruchomRazem(size_t ile, const std::wstring& exe, const std::wstring& wiersz,
                                   const std::vector<std::wstring>& srodowisko, const std::wstring& katalog) {
    std::vector<Przebieg> wyniki(ile);
    std::vector<std::thread> watki;
    for (Przebieg& w : wyniki)
        watki.emplace_back([&] { w = uruchomIOdpowiadaj(exe, wiersz, srodowisko, katalog); });
    for (std::thread& t : watki) t.join();
    return wyniki;
}
