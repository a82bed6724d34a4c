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

// What CreateProcessW is given, the same at each attempt but for the attribute list.
struct Tworzenie {
    const wchar_t* program;
    wchar_t* wiersz;
    DWORD flagi;
    const wchar_t* srodowisko;
    const wchar_t* katalog; // nullptr: the launcher's own
    STARTUPINFOEXW si;
    HANDLE dziedziczone[4]; // the standard three on the null device, and one more where given
    SIZE_T dziedziczoneRozmiar;
};

// What CreateProcessW is given for `u`: the three null-device handles `std` as its standard handles, hidden
// where asked, suspended where it is waited for (so that it joins its job before its first instruction).
Tworzenie tworzenie(const Uruchomienie& u, const wchar_t* program, wchar_t* wiersz, const wchar_t* srodowisko,
                    const wchar_t* katalog, const HANDLE (&std)[3]) {
    const DWORD flagi = CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT |
                        (u.ukryty ? CREATE_NO_WINDOW : 0) | (u.czekaj ? CREATE_SUSPENDED : 0);
    Tworzenie t{program,
                wiersz,
                flagi,
                srodowisko,
                katalog,
                {},
                {std[0], std[1], std[2], u.dziedziczony},
                (u.dziedziczony ? 4 : 3) * sizeof(HANDLE)};
    t.si.StartupInfo.cb = sizeof t.si;
    t.si.StartupInfo.dwFlags = STARTF_USESTDHANDLES | (u.ukryty ? STARTF_USESHOWWINDOW : 0);
    t.si.StartupInfo.wShowWindow = SW_HIDE;
    t.si.StartupInfo.hStdInput = std[0];
    t.si.StartupInfo.hStdOutput = std[1];
    t.si.StartupInfo.hStdError = std[2];
    return t;
}

using Lista = std::unique_ptr<_PROC_THREAD_ATTRIBUTE_LIST, decltype(&DeleteProcThreadAttributeList)>;
struct [[nodiscard]] Atrybuty {
    Lista lista{nullptr, &DeleteProcThreadAttributeList};
    DWORD blad = 0; // of the call that failed
};

// The attribute list of one attempt, laid in `pamiec` (of the size the system asked for), with the handles
// the program inherits; deleted when it goes, before the next attempt lays its own.
Atrybuty listaAtrybutow(std::vector<char>& pamiec, Tworzenie& t) {
    Atrybuty a;
    const auto lista = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(pamiec.data());
    SIZE_T rozmiar = pamiec.size();
    if (!InitializeProcThreadAttributeList(lista, 2, 0, &rozmiar)) {
        a.blad = GetLastError();
        return a;
    }
    a.lista.reset(lista);
    if (!UpdateProcThreadAttribute(lista, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, t.dziedziczone,
                                   t.dziedziczoneRozmiar, nullptr, nullptr))
        a.blad = GetLastError();
    return a;
}

// Creates the process with the list: 0, or CreateProcessW's error.
DWORD utworz(Tworzenie& t, const Lista& lista, PROCESS_INFORMATION& pi) {
    t.si.lpAttributeList = lista.get();
    if (CreateProcessW(t.program, t.wiersz, nullptr, nullptr, TRUE, t.flagi,
                       const_cast<wchar_t*>(t.srodowisko), t.katalog, &t.si.StartupInfo, &pi))
        return 0;
    return GetLastError();
}

// Creates the process in its job from its first instruction, where the system takes a job in the list: 0, or
// the error of adding the job or of the start. `praca` is read by the system until the process is created.
DWORD utworzWPracy(Tworzenie& t, const Lista& lista, HANDLE& praca, PROCESS_INFORMATION& pi) {
    if (!UpdateProcThreadAttribute(lista.get(), 0, PROC_THREAD_ATTRIBUTE_JOB_LIST, &praca, sizeof praca,
                                   nullptr, nullptr))
        return GetLastError();
    return utworz(t, lista, pi);
}

// A suspended program not yet in its job (the list's job ignored or refused) joins it now. Where no job can
// be had (a Windows without nested jobs, inside a job of its own), it still runs, and its limit still holds.
void dolaczDoPracy(HANDLE proces, Uchwyt& praca) {
    BOOL juzWPracy = FALSE;
    if (praca && !(IsProcessInJob(proces, praca.get(), &juzWPracy) && juzWPracy) &&
        !AssignProcessToJobObject(praca.get(), proces))
        praca.reset();
}

// Waits for the program, at most `limitMs` (0: no limit), and turns its end into the result.
Blad czekajNaKoniec(HANDLE proces, HANDLE praca, unsigned limitMs) {
    const DWORD czekanie = WaitForSingleObject(proces, limitMs ? limitMs : INFINITE);
    DWORD kod = 0, blad = 0;
    if (czekanie == WAIT_TIMEOUT)
        blad = WAIT_TIMEOUT;
    else if (czekanie != WAIT_OBJECT_0 || !GetExitCodeProcess(proces, &kod))
        blad = GetLastError();
    // Past its limit it is ended, and what it started goes with it whenever it ends: all of it is gone before
    // the launcher goes on, so that nothing of it runs on beside the next script. What cannot be said gone is
    // said in the error.
    const std::string zostalo = blad || praca ? zakoncz(proces, praca) : std::string();
    if (blad || !zostalo.empty())
        return "wait: " + (blad ? opisBledu(blad) : "what it started did not end") + zostalo;
    if (kod != 0) return statusWyjscia(kod);
    return std::nullopt;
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

    // A program that is waited for runs in a job of its own, which it is started in where the system can
    // (Windows 10 and later; Wine 8 too): ended from outside at any moment, the launcher takes it along. It
    // also starts suspended, so that where the system ignores the job in the list or refuses it (then it is
    // started once more without), it joins the job before its first instruction.
    Uchwyt praca = u.czekaj ? pracaDoKonca() : Uchwyt();
    HANDLE pracaH = praca.get();
    Tworzenie t = tworzenie(u, programW.c_str(), wiersz.data(), srodowisko.c_str(),
                            u.katalog.empty() ? nullptr : katalog.c_str(), {we.get(), wy.get(), bl.get()});
    // The list's size is the system's to say (the documented query, which fails with the size).
    SIZE_T rozmiar = 0;
    InitializeProcThreadAttributeList(nullptr, 2, 0, &rozmiar);
    std::vector<char> pamiec(rozmiar);
    PROCESS_INFORMATION pi{};
    bool utworzony = false;
    if (pracaH) {
        const Atrybuty a = listaAtrybutow(pamiec, t);
        if (a.blad) return bladStartu(a.blad);
        utworzony = utworzWPracy(t, a.lista, pracaH, pi) == 0;
    }
    if (!utworzony) {
        const Atrybuty a = listaAtrybutow(pamiec, t);
        if (a.blad) return bladStartu(a.blad);
        if (const DWORD blad = utworz(t, a.lista, pi)) return bladStartu(blad);
    }
    const Uchwyt proces = uchwyt(pi.hProcess), watek = uchwyt(pi.hThread);
    if (!u.czekaj) return std::nullopt;

    dolaczDoPracy(proces.get(), praca);
    if (ResumeThread(watek.get()) == DWORD(-1)) {
        const DWORD blad = GetLastError();
        zakoncz(proces.get(), praca.get());
        return bladStartu(blad);
    }
    return czekajNaKoniec(proces.get(), praca.get(), u.limitMs);
}
