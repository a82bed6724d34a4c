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

// A job that ends what is in it when its last handle closes: when the launcher ends, however it ends. The
// handle is not inheritable. None, when no job can be had.
Uchwyt pracaDoKonca() {
    Uchwyt praca = uchwyt(CreateJobObjectW(nullptr, nullptr));
    if (!praca) return praca;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(praca.get(), JobObjectExtendedLimitInformation, &limit, sizeof limit))
        praca.reset();
    return praca;
}

// Ends what is left of a waited-for program and waits, at most czasNaKoniec, until it is gone: with its job,
// everything in the job; without one, the program alone, since what it started cannot be reached. Empty when
// all is gone, else what cannot be said gone, for the end of the error text.
constexpr char dalej[] = " (still running 10 s after it was ended)",
               bezPracy[] = " (without a job: what it started may still run)";
std::string zakoncz(HANDLE proces, HANDLE praca) {
    const ULONGLONG koniec = GetTickCount64() + czasNaKoniec;
    if (!praca) {
        TerminateProcess(proces, 1);
        if (WaitForSingleObject(proces, czasNaKoniec) != WAIT_OBJECT_0) return dalej;
        return bezPracy;
    }
    TerminateJobObject(praca, 1);
    // Both, within the one bound: the job's count reaching zero is not documented to come after the
    // program's own object is signalled and its files closed.
    if (WaitForSingleObject(proces, czasNaKoniec) != WAIT_OBJECT_0) return dalej;
    while (true) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION r{};
        if (!QueryInformationJobObject(praca, JobObjectBasicAccountingInformation, &r, sizeof r, nullptr)) {
            const DWORD kod = GetLastError();
            return " (job: " + opisBledu(kod) + ")";
        }
        if (r.ActiveProcesses == 0) return {};
        if (GetTickCount64() >= koniec) return dalej;
        Sleep(20);
    }
}
static_assert(czasNaKoniec == 10000, "the texts above name it");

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
    const auto bladStartu = [&](DWORD kod) -> Blad { return bladPliku("fork/exec", sciezka, kod); };
    const std::wstring srodowisko = blokSrodowiska(u.dodatki);
    const std::wstring katalog = szerokie(u.katalog);
    const std::wstring programW = szerokie(sciezka);

    DWORD bladNul = 0; // of the first that fails
    const auto otworzNul = [&](DWORD dostep) {
        Uchwyt h = nul(dostep);
        if (!h && !bladNul) bladNul = GetLastError();
        return h;
    };
    const Uchwyt we = otworzNul(GENERIC_READ), wy = otworzNul(GENERIC_WRITE), bl = otworzNul(GENERIC_WRITE);
    if (bladNul) return bladPliku("open", "NUL", bladNul);
    HANDLE dziedziczone[4] = {we.get(), wy.get(), bl.get(), u.dziedziczony};
    const SIZE_T dziedziczoneRozmiar = (u.dziedziczony ? 4 : 3) * sizeof(HANDLE);

    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES | (u.ukryty ? STARTF_USESHOWWINDOW : 0);
    si.StartupInfo.wShowWindow = SW_HIDE;
    si.StartupInfo.hStdInput = dziedziczone[0];
    si.StartupInfo.hStdOutput = dziedziczone[1];
    si.StartupInfo.hStdError = dziedziczone[2];
    // A program that is waited for runs in a job of its own, which it is started in where the system can
    // (Windows 10 and later; Wine 8 too): ended from outside at any moment, the launcher takes it along. It
    // also starts suspended, so that where the system ignores the job in the list or refuses it (then it is
    // started once more without), it joins the job before its first instruction.
    Uchwyt praca = u.czekaj ? pracaDoKonca() : Uchwyt();
    HANDLE pracaH = praca.get();
    const DWORD flagi = CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT |
                        (u.ukryty ? CREATE_NO_WINDOW : 0) | (u.czekaj ? CREATE_SUSPENDED : 0);
    PROCESS_INFORMATION pi{};
    // The list's size is the system's to say (the documented query, which fails with the size).
    SIZE_T rozmiar = 0;
    InitializeProcThreadAttributeList(nullptr, 2, 0, &rozmiar);
    std::vector<char> pamiec(rozmiar);
    for (bool wPracy = pracaH != nullptr;; wPracy = false) {
        const auto lista = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(pamiec.data());
        if (!InitializeProcThreadAttributeList(lista, 2, 0, &rozmiar)) return bladStartu(GetLastError());
        const std::unique_ptr<_PROC_THREAD_ATTRIBUTE_LIST, decltype(&DeleteProcThreadAttributeList)> straz(
            lista, &DeleteProcThreadAttributeList);
        if (!UpdateProcThreadAttribute(lista, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, dziedziczone,
                                       dziedziczoneRozmiar, nullptr, nullptr))
            return bladStartu(GetLastError());
        si.lpAttributeList = lista;
        if ((!wPracy || UpdateProcThreadAttribute(lista, 0, PROC_THREAD_ATTRIBUTE_JOB_LIST, &pracaH,
                                                  sizeof pracaH, nullptr, nullptr)) &&
            CreateProcessW(programW.c_str(), wiersz.data(), nullptr, nullptr, TRUE, flagi,
                           const_cast<wchar_t*>(srodowisko.c_str()),
                           u.katalog.empty() ? nullptr : katalog.c_str(), &si.StartupInfo, &pi))
            break;
        const DWORD blad = GetLastError();
        if (!wPracy) return bladStartu(blad);
    }
    const Uchwyt proces = uchwyt(pi.hProcess), watek = uchwyt(pi.hThread);
    if (!u.czekaj) return std::nullopt;

    // Where no job can be had (a Windows without nested jobs, inside a job of its own), it still runs, and
    // its limit still holds.
    BOOL juzWPracy = FALSE;
    if (praca && !(IsProcessInJob(proces.get(), praca.get(), &juzWPracy) && juzWPracy) &&
        !AssignProcessToJobObject(praca.get(), proces.get()))
        praca.reset();
    if (ResumeThread(watek.get()) == DWORD(-1)) {
        const DWORD blad = GetLastError();
        zakoncz(proces.get(), praca.get());
        return bladStartu(blad);
    }
    const DWORD czekanie = WaitForSingleObject(proces.get(), u.limitMs ? u.limitMs : INFINITE);
    DWORD kod = 0, blad = 0;
    if (czekanie == WAIT_TIMEOUT)
        blad = WAIT_TIMEOUT;
    else if (czekanie != WAIT_OBJECT_0 || !GetExitCodeProcess(proces.get(), &kod))
        blad = GetLastError();
    // Past its limit it is ended, and what it started goes with it whenever it ends: all of it is gone before
    // the launcher goes on, so that nothing of it runs on beside the next script. What cannot be said gone is
    // said in the error.
    const std::string zostalo = blad || praca ? zakoncz(proces.get(), praca.get()) : std::string();
    if (blad || !zostalo.empty())
        return "wait: " + (blad ? opisBledu(blad) : "what it started did not end") + zostalo;
    if (kod != 0) return statusWyjscia(kod);
    return std::nullopt;
}
