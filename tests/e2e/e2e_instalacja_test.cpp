// Installing for the current user: the copy, the script with its variables, the notice, and every failure
// reported once before the game opens.
#include "e2e.h"
#include "skrypty.h"
#include <map>
#include <optional>
#include <set>
#include <thread>

class Instalacja : public E2e {
  public:
    HANDLE uchwyt = INVALID_HANDLE_VALUE; // a file a row holds open, let go at the end
    void TearDown() override {
        if (uchwyt != INVALID_HANDLE_VALUE) CloseHandle(uchwyt);
        E2e::TearDown();
    }
    // An installed file held open without delete sharing, as a running executable or a scanner holds it.
    HANDLE trzymany() {
        zalozKatalogi(katalogInstalacji());
        zapisz(plikExe(), "zainstalowany");
        uchwyt =
            CreateFileW(plikExe().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(uchwyt, INVALID_HANDLE_VALUE);
        return uchwyt;
    }
};

// A scanner's hold on a file: let go half a second after `gotowe` says the launcher has met it (its first
// attempt failed by then), 30 s at most.
template <typename F> std::thread skaner(HANDLE& h, F gotowe) {
    return std::thread([&h, gotowe] {
        for (int i = 0; i < 600 && !gotowe(); ++i) Sleep(50);
        Sleep(500);
        CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    });
}

TEST_F(Instalacja, FirstStartCopiesRunsTheScriptTellsThePlayerAndOpensTheGame) {
    rejestrator();
    przegladarka(pf, true);
    const Przebieg p = start(L"", {}, {}, 300); // the notice is held up for 300 ms
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, notatka);
    EXPECT_EQ(p.okna[0].przyciski, std::vector<int>{IDOK});
    EXPECT_EQ(roznica(plikExe(), czytaj(bramorExe())), "");
    EXPECT_FALSE(jest(plikExe() + L".nowy"));

    const auto ps = zapisy(L"powershell", 1);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(wartosc(ps[0], "exe"), u(bin + L"\\powershell.exe"));
    const auto arg = wszystkie(ps[0], "arg");
    ASSERT_EQ(arg.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(arg.begin(), arg.begin() + 7),
              (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                                        "-WindowStyle", "Hidden", "-EncodedCommand"}));
    // The script as the stand-in decoded it (with the system's Base64 and UTF-16 decoders) is the file.
    EXPECT_EQ(czytaj(nagr + L"\\powershell-1.ps1"),
              czytaj(sciezkaBudowy(ZRODLA "/src/etapy/skrypty/instalacja.ps1")));
    EXPECT_EQ(
        bramorowe(ps[0]),
        (std::vector<std::string>{
            "BRAMOR_EXE=" + u(plikExe()), "BRAMOR_DIR=" + u(katalogInstalacji()), "BRAMOR_LNK=Bramor.lnk",
            "BRAMOR_KLUCZ=HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor",
            "BRAMOR_WER=" BRAMOR_WERSJA, "BRAMOR_STRONA=" + std::string(BRAMOR_STRONA)}));
    // Added after the launcher's own environment.
    const auto env = bezZmiennychWine(wszystkie(ps[0], "env"));
    ASSERT_GE(env.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(env.end() - 6, env.end()), bramorowe(ps[0]));
    EXPECT_EQ(std::stoul(wartosc(ps[0], "flagi")) & (STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES),
              unsigned(STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES));
    EXPECT_EQ(wartosc(ps[0], "pokaz"), "0"); // SW_HIDE
    EXPECT_EQ(wartosc(ps[0], "we"), "znakowy");
    EXPECT_EQ(wartosc(ps[0], "katalog"), u(pobrane));
    // The game starts once, after the notice was closed: while it was up, no browser had started.
    const auto edge = zapisy(L"msedge", 1);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_GT(std::stoull(wartosc(edge[0], "czas")), p.okna[0].odpowiedziane);
}

TEST_F(Instalacja, ADeletedExecutableCountsAsAFirstInstallationAgain) {
    rejestrator(); // the copy is what is looked at
    start();
    DeleteFileW(plikExe().c_str());
    const Przebieg p = start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, notatka);
}

// The installed copy started under another spelling of its own path installs nothing.
struct Pisownia {
    const char* opis;
    std::wstring (*sciezka)(const std::wstring& plikExe);
};

class ZMiejscaInstalacji : public E2e, public ::testing::WithParamInterface<Pisownia> {};

TEST_P(ZMiejscaInstalacji, NothingIsInstalled) {
    rejestrator();
    zalozKatalogi(katalogInstalacji());
    kopiujPlik(bramorExe(), plikExe());
    const Przebieg p = start(L"", {}, GetParam().sciezka(plikExe()));
    EXPECT_TRUE(p.okna.empty());
    EXPECT_TRUE(zapisy(L"powershell", 0, 0).empty());
    EXPECT_EQ(zapisy(L"rundll32", 1).size(), 1u);
}

// Another name of the installed file itself, beside its folder, which no comparison of paths can see through
// (as a junction on the way can be, where the link walk stops).
static std::wstring twardyLink(const std::wstring& plikExe) {
    const std::wstring l = plikExe.substr(0, plikExe.rfind(L"\\Bramor\\")) + L"\\Bramor.exe";
    EXPECT_TRUE(CreateHardLinkW(l.c_str(), plikExe.c_str(), nullptr));
    return l;
}

INSTANTIATE_TEST_SUITE_P(E2e, ZMiejscaInstalacji,
                         ::testing::Values(Pisownia{"AsItIs", [](const std::wstring& p) { return p; }},
                                           Pisownia{"OtherLetterCase",
                                                    [](const std::wstring& p) {
                                                        std::wstring r = p;
                                                        CharUpperBuffW(r.data(), DWORD(r.size()));
                                                        return r;
                                                    }},
                                           Pisownia{"ForwardSlashes",
                                                    [](const std::wstring& p) {
                                                        std::wstring r = p;
                                                        std::replace(r.begin() + 3, r.end(), L'\\', L'/');
                                                        return r;
                                                    }},
                                           Pisownia{"ShortName",
                                                    [](const std::wstring& p) {
                                                        wchar_t k[MAX_PATH];
                                                        const DWORD n =
                                                            GetShortPathNameW(p.c_str(), k, MAX_PATH);
                                                        EXPECT_GT(n, 0u);
                                                        return std::wstring(k, n);
                                                    }},
                                           Pisownia{"AHardLinkElsewhere", twardyLink}),
                         [](const auto& i) { return std::string(i.param.opis); });

TEST_F(Instalacja, AResourcesEntryWipesTheFolderFirst) {
    rejestrator(); // the copy is what is looked at
    zalozKatalogi(katalogInstalacji() + L"\\resources\\app");
    zapisz(katalogInstalacji() + L"\\resources\\app\\stary.js", "x");
    zapisz(katalogInstalacji() + L"\\stary.dll", "x");
    SetFileAttributesW((katalogInstalacji() + L"\\stary.dll").c_str(), FILE_ATTRIBUTE_READONLY);
    start();
    EXPECT_FALSE(jest(katalogInstalacji() + L"\\resources"));
    EXPECT_FALSE(jest(katalogInstalacji() + L"\\stary.dll"));
    EXPECT_EQ(roznica(plikExe(), czytaj(bramorExe())), "");
}

TEST_F(Instalacja, WithoutAResourcesEntryOtherFilesStay) {
    rejestrator(); // the copy is what is looked at
    zalozKatalogi(katalogInstalacji());
    zapisz(katalogInstalacji() + L"\\notatka.txt", "x");
    start();
    EXPECT_TRUE(jest(katalogInstalacji() + L"\\notatka.txt"));
}

// Failures, in the order of the README's table: the script's exit status, no engine at all, then the copy's
// file operations as it meets them. Each ends in one box with the reason, the game opens all the same, and
// nothing installed is lost. A row sets up its failure and gives the reason (nothing where this machine
// cannot make the failure), then checks what else must hold.
struct Niepowodzenie {
    const char* nazwa;
    std::optional<std::string> (*przygotuj)(Instalacja&);
    void (*sprawdz)(Instalacja&);
};

class NieudanaInstalacja : public Instalacja, public ::testing::WithParamInterface<Niepowodzenie> {};

TEST_P(NieudanaInstalacja, OneBoxWithTheReasonAndTheGameOpens) {
    const std::optional<std::string> powod = GetParam().przygotuj(*this);
    if (!powod) GTEST_SKIP() << jakoRoot;
    przegladarka(pf, true);
    const Przebieg p = start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, nieudana + *powod);
    EXPECT_EQ(zapisy(L"msedge", 1).size(), 1u);
    GetParam().sprawdz(*this);
}

namespace {
// The script ends with `kod`, after the copy.
std::optional<std::string> kodSkryptu(Instalacja& t, const wchar_t* kod, const char* powod) {
    t.rejestrator();
    t.ustaw(L"NAGRYWACZ_KOD", kod);
    return powod;
}
void skopiowany(Instalacja& t) {
    EXPECT_EQ(roznica(t.plikExe(), czytaj(bramorExe())), "");
}
void skryptNieBiegl(Instalacja& t) {
    EXPECT_TRUE(t.zapisy(L"powershell", 0, 0).empty());
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    E2e, NieudanaInstalacja,
    ::testing::Values(
        Niepowodzenie{"ExitStatusFive", [](Instalacja& t) { return kodSkryptu(t, L"5", "exit status 5"); },
                      skopiowany},
        Niepowodzenie{"AnAccessViolation",
                      [](Instalacja& t) { return kodSkryptu(t, L"0xC0000005", "exit status 0xc0000005"); },
                      skopiowany},
        Niepowodzenie{"NoPowerShellAnywhere",
                      [](Instalacja& t) -> std::optional<std::string> {
                          t.ustaw(L"PATH", t.bin);
                          return "exec: \"powershell.exe\": executable file not found in %PATH%";
                      },
                      skopiowany},
        Niepowodzenie{"AFileInPlaceOfTheFolder",
                      [](Instalacja& t) -> std::optional<std::string> {
                          zalozKatalogi(t.lad + L"\\Programs");
                          zapisz(t.katalogInstalacji(), "plik");
                          return "mkdir " + u(t.katalogInstalacji()) + ": " + systemowy(ERROR_PATH_NOT_FOUND);
                      },
                      [](Instalacja& t) { EXPECT_EQ(czytaj(t.katalogInstalacji()), "plik"); }},
        Niepowodzenie{"AReadOnlyLeftoverTemporaryFile",
                      [](Instalacja& t) -> std::optional<std::string> {
                          t.rejestrator();
                          zalozKatalogi(t.katalogInstalacji());
                          const std::wstring nowy = t.plikExe() + L".nowy";
                          zapisz(nowy, "stary");
                          SetFileAttributesW(nowy.c_str(), FILE_ATTRIBUTE_READONLY);
                          const DWORD odmowa = odmowaZapisu(nowy);
                          if (!odmowa) return std::nullopt;
                          return "open " + u(nowy) + ": " + systemowy(odmowa);
                      },
                      skryptNieBiegl},
        Niepowodzenie{"AFolderInPlaceOfTheTemporaryFile",
                      [](Instalacja& t) -> std::optional<std::string> {
                          t.rejestrator();
                          zalozKatalogi(t.plikExe() + L".nowy");
                          return "open " + u(t.plikExe()) + ".nowy: is a directory";
                      },
                      skryptNieBiegl},
        Niepowodzenie{"ARunningInstalledCopy",
                      [](Instalacja& t) -> std::optional<std::string> {
                          t.trzymany(); // as a running executable is
                          const std::wstring nowy = t.plikExe() + L".nowy";
                          zapisz(nowy, "proba");
                          EXPECT_FALSE(
                              MoveFileExW(nowy.c_str(), t.plikExe().c_str(), MOVEFILE_REPLACE_EXISTING));
                          const std::string opis = systemowy(GetLastError());
                          return "rename " + u(nowy) + " " + u(t.plikExe()) + ": " + opis;
                      },
                      [](Instalacja& t) {
                          EXPECT_EQ(czytaj(t.plikExe()), "zainstalowany");
                          EXPECT_EQ(roznica(t.plikExe() + L".nowy", czytaj(bramorExe())), "");
                      }}),
    [](const auto& i) { return std::string(i.param.nazwa); });

// A scanner holds the installed file open for a moment without sharing its deletion: the refresh waits it
// out, silently.
TEST_F(Instalacja, AMomentaryLockOnTheInstalledFileIsWaitedOut) {
    rejestrator();
    trzymany();
    const std::wstring nowy = plikExe() + L".nowy";
    const std::string bajty = czytaj(bramorExe());
    // Met when the new copy is complete: the launcher's first rename fails then.
    std::thread s = skaner(uchwyt, [&] { return czytaj(nowy).size() == bajty.size(); });
    const Przebieg p = start();
    s.join();
    EXPECT_TRUE(p.okna.empty());
    EXPECT_EQ(roznica(plikExe(), bajty), "");
    EXPECT_FALSE(jest(nowy));
}

TEST_F(Instalacja, TheScriptsVariablesOverrideThePlayersOwn) {
    rejestrator();
    // A player's own variables under the script's names, in any letter case; an empty BRAMOR_LNK is the
    // script's sign to make no shortcut.
    const struct {
        const wchar_t *nazwa, *wartosc;
        const char* skryptu;
    } przypadki[] = {{L"BRAMOR_LNK", L"Inny.lnk", "BRAMOR_LNK=Bramor.lnk"},
                     {L"bramor_wer", L"9", "BRAMOR_WER=" BRAMOR_WERSJA},
                     {L"BRAMOR_LNK", L"", "BRAMOR_LNK=Bramor.lnk"}};
    for (size_t i = 0; i < std::size(przypadki); ++i) {
        const auto& p = przypadki[i];
        SCOPED_TRACE(u(std::wstring(p.nazwa) + L"=" + p.wartosc));
        ustaw(p.nazwa, p.wartosc);
        start();
        usun(p.nazwa);
        const auto ps = zapisy(L"powershell", i + 1);
        ASSERT_EQ(ps.size(), i + 1);
        // The name once in the script's environment, whatever its letter case, with the launcher's value.
        std::vector<std::string> zNazwa;
        for (const std::string& e : wszystkie(ps[i], "env"))
            if (maNazwe(w(e), p.nazwa)) zNazwa.push_back(e);
        EXPECT_EQ(zNazwa, std::vector<std::string>{p.skryptu});
    }
}

// The two scripts as the launcher hands them over: each begins with its first command, with no byte-order
// mark before it, and each whole command line stays well under Windows' limit of 32,767 characters. Today the
// installation's is about 7,100 and the removal's about 1,400: over 25,000 to spare.
TEST_F(Instalacja, BothScriptsGoWithoutAByteOrderMarkAndWellUnderTheLimit) {
    rejestrator();
    start();
    start(L" --odinstaluj", {IDYES}, plikExe());
    const auto ps = zapisy(L"powershell", 2);
    ASSERT_EQ(ps.size(), 2u);
    const char* pliki[] = {"/src/etapy/skrypty/instalacja.ps1", "/src/etapy/skrypty/usuniecie.ps1"};
    for (size_t i = 0; i < 2; ++i) {
        const std::string skrypt = czytaj(nagr + L"\\powershell-" + std::to_wstring(i + 1) + L".ps1");
        EXPECT_EQ(skrypt, czytaj(sciezkaBudowy((std::string(ZRODLA) + pliki[i]).c_str())));
        EXPECT_EQ(skrypt.substr(0, 23), "$ErrorActionPreference ") << pliki[i];
        const size_t dlugosc = w(wartosc(ps[i], "wiersz")).size();
        EXPECT_LT(dlugosc, 32767u / 2) << pliki[i] << ": " << 32767 - dlugosc << " characters to spare";
    }
}

// Profiles deep enough that the installed file's path passes 259 characters, which a shortcut cannot hold
// (the shell reads it into MAX_PATH buffers): the shortcuts get the short (8.3) forms, read back from the
// .lnk bytes; where even those are too long, there is no shortcut, the entry is whole, and the box says why.
TEST_F(Instalacja, DeepAndNonAsciiProfilesInstall) {
    std::wstring bardzoGleboko = lad + L"\\gleboko";
    for (int i = 0; i < 30; ++i) bardzoGleboko += L"\\abcdefgh";
    const struct {
        const char* opis;
        std::wstring lokalne;
        bool skroty;
    } przypadki[] = {
        {"deep, with Polish letters: the short forms",
         lad + L"\\Łódź ąę\\folder-0123456789-0123456789-0123456789-0123456789-0123456789-0123456789\\folder-"
               L"0123456789-0123456789-0123456789-0123456789-0123456789-0123456789\\folder-0123456789-"
               L"0123456789-0123456789-0123456789-0123456789",
         true},
        {"too deep even in short form: no shortcut, and the reason", bardzoGleboko, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        sprzatnij();
        zalozKatalogi(p.lokalne);
        ustaw(L"LOCALAPPDATA", p.lokalne);
        const std::wstring katalog = p.lokalne + L"\\Programs\\Bramor", cel = katalog + L"\\Bramor.exe";
        const Przebieg r = start();
        ASSERT_GT(cel.size(), 259u);
        EXPECT_EQ(roznica(cel, czytaj(bramorExe())), "");
        // The forms the system gives for the file and its folder.
        const auto krotka = [](const std::wstring& s) {
            wchar_t b[4096];
            const DWORD n = GetShortPathNameW((L"\\\\?\\" + s).c_str(), b, 4096);
            return u(std::wstring(b + 4, n > 4 && n < 4096 ? n - 4 : 0));
        };
        const std::string exe = krotka(cel), folder = krotka(katalog);
        ASSERT_FALSE(exe.empty());
        ASSERT_EQ(r.okna.size(), 1u);
        if (p.skroty) {
            EXPECT_LE(w(exe).size(), 259u);
            EXPECT_EQ(r.okna[0].tekst, notatka);
            for (const std::wstring& plik : {pulpit + L"\\Bramor.lnk", programy + L"\\Bramor.lnk"}) {
                const std::optional<Skrot> s = czytajBajtySkrotu(plik);
                ASSERT_TRUE(s) << u(plik);
                EXPECT_EQ(s->cel, exe);
                EXPECT_EQ(s->katalog, folder);
                EXPECT_EQ(s->ikona, exe);
                EXPECT_EQ(s->indeksIkony, 0);
                EXPECT_EQ(s->opis, "Bramor - gra piłkarska");
            }
        } else {
            EXPECT_GT(w(exe).size(), 259u);
            // The count's word by CLDR's plural rule for Polish, written out for counts past 21: "few"
            // ("znaki") for these last two digits, "many" ("znaków") for all others.
            const size_t n = w(exe).size();
            const std::set<size_t> malo = {2,  3,  4,  22, 23, 24, 32, 33, 34, 42, 43, 44, 52, 53,
                                           54, 62, 63, 64, 72, 73, 74, 82, 83, 84, 92, 93, 94};
            const char* slowo = malo.count(n % 100) ? "znaki" : "znaków";
            EXPECT_EQ(r.okna[0].tekst, nieudana + "ścieżka za długa na skrót (" + std::to_string(n) + " " +
                                           slowo + ", najwyżej 259)");
            EXPECT_FALSE(jest(pulpit + L"\\Bramor.lnk"));
            EXPECT_FALSE(jest(programy + L"\\Bramor.lnk"));
        }
        // The entry whole either way, in the same forms.
        const auto wpis = wartosciKlucza();
        ASSERT_TRUE(wpis);
        EXPECT_EQ(wpis->size(), 10u);
        std::map<std::string, std::string> teksty;
        for (const Wartosc& v : *wpis) teksty[v.nazwa] = v.tekst;
        EXPECT_EQ(teksty["UninstallString"], "\"" + exe + "\" --odinstaluj");
        EXPECT_EQ(teksty["DisplayIcon"], exe + ",0");
        EXPECT_EQ(teksty["InstallLocation"], folder);
    }
}

// A leftover temporary file that a scanner holds for a moment without sharing its writing: the refresh waits
// it out, silently.
TEST_F(Instalacja, AMomentaryLockOnALeftoverTemporaryFileIsWaitedOut) {
    rejestrator();
    zalozKatalogi(katalogInstalacji());
    zapisz(plikExe(), "zainstalowany");
    const std::wstring nowy = plikExe() + L".nowy";
    zapisz(nowy, "resztka");
    uchwyt = CreateFileW(nowy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(uchwyt, INVALID_HANDLE_VALUE);
    // Met when the launcher takes its turn: its first opening of the file has failed by then.
    std::thread s = skaner(uchwyt, [] {
        const HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, w(blokadaInstalacji).c_str());
        if (m) CloseHandle(m);
        return m != nullptr;
    });
    const Przebieg p = start();
    s.join();
    EXPECT_TRUE(p.okna.empty()) << (p.okna.empty() ? "" : p.okna[0].tekst);
    EXPECT_EQ(roznica(plikExe(), czytaj(bramorExe())), "");
    EXPECT_FALSE(jest(nowy));
}

// A launcher ended from outside (Task Manager, a logoff) while its script runs takes the script along: the
// next start's script never runs beside it.
TEST_F(Instalacja, ALauncherEndedFromOutsideTakesItsScriptAlong) {
    rejestrator();
    przegladarka(pf, true);
    ustaw(L"NAGRYWACZ_CZEKAJ_powershell", L"15000");
    const std::vector<std::wstring> wolny = env;
    Przebieg pierwszy;
    std::thread t([&] { pierwszy = uruchomIOdpowiadaj(exe, L"\"" + exe + L"\"", wolny, pobrane); });
    const auto ps = zapisy(L"powershell", 1, 30000);
    HANDLE skrypt = nullptr;
    if (ps.size() == 1) {
        skrypt = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                             std::stoul(wartosc(ps[0], "pid")));
        const HANDLE launcher = OpenProcess(PROCESS_TERMINATE, FALSE, std::stoul(wartosc(ps[0], "rodzic")));
        EXPECT_TRUE(launcher && TerminateProcess(launcher, 1));
        if (launcher) CloseHandle(launcher);
    }
    usun(L"NAGRYWACZ_CZEKAJ_powershell");
    const Przebieg drugi = start(); // at once: the lock its holder abandoned is free
    // The orphan is gone (the first script had 14 s to go), and was gone before the second script started.
    const DWORD sierota = skrypt ? WaitForSingleObject(skrypt, 3000) : WAIT_FAILED;
    t.join();
    ASSERT_EQ(ps.size(), 1u);
    ASSERT_TRUE(skrypt);
    EXPECT_EQ(sierota, WAIT_OBJECT_0) << "the first script still ran after the second start";
    EXPECT_EQ(pierwszy.kod, 1u);
    EXPECT_TRUE(drugi.okna.empty()) << (drugi.okna.empty() ? "" : drugi.okna[0].tekst);
    FILETIME utworzony, zakonczony, jadro, uzytkownik;
    ASSERT_TRUE(GetProcessTimes(skrypt, &utworzony, &zakonczony, &jadro, &uzytkownik));
    CloseHandle(skrypt);
    const auto dwa = zapisy(L"powershell", 2);
    ASSERT_EQ(dwa.size(), 2u);
    const unsigned long long koniecPierwszego =
        (static_cast<unsigned long long>(zakonczony.dwHighDateTime) << 32) | zakonczony.dwLowDateTime;
    EXPECT_LE(koniecPierwszego, std::stoull(wartosc(dwa[1], "zegar")));
    EXPECT_EQ(roznica(plikExe(), czytaj(bramorExe())), "");
}

// A script that never ends (a Desktop on a share that is away, a stuck scanner) is ended at its limit; the
// player sees the failure, and the game. With the real limit: the suite runs this test beside the others, in
// a prefix of its own (tests/wine/prefiks.sh), since it holds the installation lock for 90 s.
using Zawieszony = E2e;

TEST_F(Zawieszony, AScriptThatNeverEndsIsEndedAtItsLimit) {
    rejestrator();
    przegladarka(pf, true);
    ustaw(L"NAGRYWACZ_CZEKAJ_powershell", L"4294967295"); // INFINITE
    const Przebieg p = start(L"", {}, {}, 0, czasNaSkrypt + 60000);
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, nieudana + "wait: " + systemowy(WAIT_TIMEOUT));
    const auto ps = zapisy(L"powershell", 1);
    ASSERT_EQ(ps.size(), 1u);
    const ULONGLONG poczatek = std::stoull(wartosc(ps[0], "czas"));
    // The limit runs from the script's start, a moment before the stand-in stamps its own.
    EXPECT_GE(p.okna[0].widziane + 1000, poczatek + czasNaSkrypt);
    EXPECT_LT(p.okna[0].widziane, poczatek + czasNaSkrypt + 10000);
    // The game once, after the box; and nothing left running (the helper saw every process it started end).
    const auto edge = zapisy(L"msedge", 1);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_GT(std::stoull(wartosc(edge[0], "czas")), p.okna[0].odpowiedziane);
    EXPECT_FALSE(dziala(std::stoul(wartosc(ps[0], "pid")))) << "the script still runs";
}
