#include "procesy.h"
#include "bledy_systemu.h"
#include "pliki.h"
#include "srodowisko.h"
#include "szerokie.h"
#include "szukanie.h"
#include "uchwyty.h"
#include "wiersz.h"
#include "zmienne.h"

Program szukajProgramu(const std::string& nazwa) {
    const std::string path = zmienna("PATH").value_or("");
    const std::string pathext = zmienna("PATHEXT").value_or("");
    const Otoczenie o{path, pathext, zmienna("NoDefaultCurrentDirectoryInExePath").has_value(),
                      plikNieKatalog, tenSamPlik};
    return szukaj(nazwa, o);
}

namespace {
std::wstring blokSrodowiska(const std::vector<std::string>& dodatki) {
    std::wstring blok;
    for (const std::string& w : scal(srodowiskoProcesu(), dodatki, zmienna("SYSTEMROOT").value_or("")))
        blok += szerokie(w) + L'\0';
    return blok + L'\0';
}

// How long an ended program is given to be gone.
constexpr DWORD czasNaKoniec = 10000;

// A job that ends the process (suspended, not yet run) when its last handle closes: when the launcher ends,
// however it ends. The handle is not inheritable. None, when the process cannot be put in one.
Uchwyt pracaDoKonca(HANDLE proces) {
    Uchwyt praca = uchwyt(CreateJobObjectW(nullptr, nullptr));
    if (!praca) return praca;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(praca.get(), JobObjectExtendedLimitInformation, &limit, sizeof limit) ||
        !AssignProcessToJobObject(praca.get(), proces))
        praca.reset();
    return praca;
}

Uchwyt nul(DWORD dostep) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return uchwyt(
        CreateFileW(L"NUL", dostep, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr));
}
} // namespace

Blad uruchom(const Uruchomienie& u) {
    std::string sciezka = u.program;
    if (u.szukaj) {
        Program p = szukajProgramu(u.program);
        if (p.blad) return p.blad;
        sciezka = std::move(p.sciezka);
    }
    std::wstring wiersz = szerokie(u.surowyOgon.empty() ? wierszPolecen(u.program, u.argumenty)
                                                        : zacytuj(u.program) + ' ' + u.surowyOgon);
    // The code is taken before any text is built around it.
    const auto bladStartu = [&](DWORD kod) -> Blad { return "fork/exec " + sciezka + ": " + opisBledu(kod); };
    const std::wstring srodowisko = blokSrodowiska(u.dodatki);
    const std::wstring katalog = szerokie(u.katalog);
    const std::wstring programW = szerokie(sciezka);

    const Uchwyt we = nul(GENERIC_READ);
    if (!we) return bladPliku("open", "NUL", GetLastError());
    const Uchwyt wy = nul(GENERIC_WRITE);
    if (!wy) return bladPliku("open", "NUL", GetLastError());
    const Uchwyt bl = nul(GENERIC_WRITE);
    if (!bl) return bladPliku("open", "NUL", GetLastError());
    HANDLE dziedziczone[3] = {we.get(), wy.get(), bl.get()};
    SIZE_T rozmiar = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &rozmiar);
    std::vector<char> pamiec(rozmiar);
    const auto lista = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(pamiec.data());
    if (!InitializeProcThreadAttributeList(lista, 1, 0, &rozmiar)) return bladStartu(GetLastError());
    const std::unique_ptr<_PROC_THREAD_ATTRIBUTE_LIST, decltype(&DeleteProcThreadAttributeList)> straz(
        lista, &DeleteProcThreadAttributeList);
    if (!UpdateProcThreadAttribute(lista, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, dziedziczone,
                                   sizeof dziedziczone, nullptr, nullptr))
        return bladStartu(GetLastError());

    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES | (u.ukryty ? STARTF_USESHOWWINDOW : 0);
    si.StartupInfo.wShowWindow = SW_HIDE;
    si.StartupInfo.hStdInput = we.get();
    si.StartupInfo.hStdOutput = wy.get();
    si.StartupInfo.hStdError = bl.get();
    si.lpAttributeList = lista;
    const DWORD flagi = CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT |
                        (u.ukryty ? CREATE_NO_WINDOW : 0) | (u.czekaj ? CREATE_SUSPENDED : 0);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(programW.c_str(), wiersz.data(), nullptr, nullptr, TRUE, flagi,
                        const_cast<wchar_t*>(srodowisko.c_str()),
                        u.katalog.empty() ? nullptr : katalog.c_str(), &si.StartupInfo, &pi))
        return bladStartu(GetLastError());
    const Uchwyt proces = uchwyt(pi.hProcess), watek = uchwyt(pi.hThread);
    if (!u.czekaj) return std::nullopt;

    // Put in the job before its first instruction, so that nothing it starts escapes. Where no job can be had
    // (a Windows without nested jobs, inside a job of its own), it still runs, and its limit still holds.
    const Uchwyt praca = pracaDoKonca(proces.get());
    if (ResumeThread(watek.get()) == DWORD(-1)) {
        const DWORD blad = GetLastError();
        TerminateProcess(proces.get(), 1);
        return bladStartu(blad);
    }
    const DWORD czekanie = WaitForSingleObject(proces.get(), u.limitMs ? u.limitMs : INFINITE);
    if (czekanie == WAIT_TIMEOUT) {
        // It is ended, with all it started, and gone before the launcher goes on: nothing of it may run on
        // beside the next script.
        if (!praca || !TerminateJobObject(praca.get(), 1)) TerminateProcess(proces.get(), 1);
        WaitForSingleObject(proces.get(), czasNaKoniec);
        return "wait: " + opisBledu(WAIT_TIMEOUT);
    }
    DWORD kod = 0;
    if (czekanie != WAIT_OBJECT_0 || !GetExitCodeProcess(proces.get(), &kod)) {
        const DWORD blad = GetLastError();
        return "wait: " + opisBledu(blad);
    }
    if (kod != 0) return statusWyjscia(kod);
    return std::nullopt;
}
