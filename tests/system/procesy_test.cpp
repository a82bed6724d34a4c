// The program search on a real disk, and child processes as they start and end.
#include "pliki.h"
#include "pomoc.h"
#include "procesy.h"
#include "sciezki_testow.h"
#include "szukanie.h"
#include <gtest/gtest.h>

class SzukanieProgramu : public ::testing::Test {
  protected:
    std::wstring k, poprzedni;
    void SetUp() override {
        k = katalogTestu();
        for (const wchar_t* f : {L"cwd", L"a", L"b", L"c;d", L"rel", L"a\\x.exe.com"})
            zalozKatalogi(k + L"\\" + f);
        wchar_t b[MAX_PATH];
        poprzedni.assign(b, GetCurrentDirectoryW(MAX_PATH, b));
        SetCurrentDirectoryW((k + L"\\cwd").c_str());
    }
    void TearDown() override { SetCurrentDirectoryW(poprzedni.c_str()); }
    void plik(const std::wstring& p) { zapisz(k + L"\\" + p, "MZ"); }
    Program szukajW(const std::string& nazwa, const std::wstring& path,
                    const std::string& pathext = ".COM;.EXE", bool bez = false) {
        const std::string p = u(path);
        return szukaj(nazwa, {p, pathext, bez, plikNieKatalog, tenSamPlik});
    }
    std::string s(const std::wstring& p) { return u(k + L"\\" + p); }
};

TEST_F(SzukanieProgramu, FoundAlongThePath) {
    plik(L"b\\x.exe");
    plik(L"b\\y.com");
    plik(L"a\\y.exe");
    plik(L"c;d\\z.exe");
    EXPECT_EQ(szukajW("x.exe", k + L"\\a;" + k + L"\\b").sciezka, s(L"b\\x.exe")); // a\x.exe.com is a folder
    EXPECT_EQ(szukajW("y", k + L"\\b;" + k + L"\\a").sciezka, s(L"b\\y.com"));
    EXPECT_EQ(szukajW("y", k + L"\\a;" + k + L"\\b").sciezka, s(L"a\\y.exe"));
    EXPECT_EQ(szukajW("Y", k + L"\\b", "").sciezka, s(L"b\\Y.com"));
    EXPECT_EQ(szukajW("z.exe", L";;\"" + k + L"\\c;d\"").sciezka, s(L"c;d\\z.exe"));
    // A relative entry's match is only remembered; the same file under an absolute entry is the program.
    EXPECT_EQ(szukajW("x.exe", L"..\\b;" + k + L"\\b").sciezka, s(L"b\\x.exe"));
    EXPECT_EQ(szukajW("y", L"..\\a;" + k + L"\\b").blad,
              "exec: \"y\": cannot run executable found relative to current directory");
    EXPECT_EQ(szukajW("brak.exe", k + L"\\a").blad,
              "exec: \"brak.exe\": executable file not found in %PATH%");
    EXPECT_EQ(szukajW("y", k + L"\\b", ";").blad, "exec: \"y\": executable file not found in %PATH%");
}

TEST_F(SzukanieProgramu, AMatchInTheCurrentFolderIsNeverTheProgram) {
    plik(L"cwd\\x.exe");
    plik(L"a\\x.exe");
    const std::string zBiezacego =
        "exec: \"x.exe\": cannot run executable found relative to current directory";
    EXPECT_EQ(szukajW("x.exe", k + L"\\a").blad, zBiezacego);
    EXPECT_EQ(szukajW("x.exe", k + L"\\b").blad, zBiezacego);
    EXPECT_EQ(szukajW("x.exe", k + L"\\a", ".EXE", true).sciezka, s(L"a\\x.exe"));
    // The same file reached through PATH is fine.
    EXPECT_EQ(szukajW("x.exe", k + L"\\cwd").sciezka, s(L"cwd\\x.exe"));
    EXPECT_EQ(szukajW("x.exe", L".;" + k + L"\\cwd").sciezka, s(L"cwd\\x.exe"));
    EXPECT_EQ(szukajW("x.exe", L".;" + k + L"\\a").blad, zBiezacego);
}

TEST(Procesy, ArgumentsEnvironmentAndHandlesReachTheChild) {
    const std::wstring k = nowyKatalog(L"uruchom");
    SetEnvironmentVariableW(L"NAGRANIA", k.c_str());
    SetEnvironmentVariableW(L"BRAMOR_LNK", L"Inny.lnk");
    SetEnvironmentVariableW(L"=Q:", L"Q:\\ukryty");
    const std::vector<std::string> argumenty = {"", "a b", "a\\\"b\\", "ł日本", "%PATH%&^!", "C:\\x y\\"};
    const std::vector<std::string> dodatki = {"bramor_lnk=Bramor.lnk", "NOWA=1"};
    // This process's environment with the two added at the end; the one they override drops out.
    std::vector<std::string> oczekiwane;
    for (const std::wstring& e : srodowiskoBez({L"BRAMOR_LNK", L"NOWA"})) oczekiwane.push_back(u(e));
    oczekiwane.insert(oczekiwane.end(), dodatki.begin(), dodatki.end());
    oczekiwane = bezZmiennychWine(oczekiwane);
    const Blad b = uruchom({.program = u(nagrywaczExe()),
                            .argumenty = argumenty,
                            .dodatki = dodatki,
                            .ukryty = true,
                            .czekaj = true});
    SetEnvironmentVariableW(L"BRAMOR_LNK", nullptr);
    SetEnvironmentVariableW(L"=Q:", nullptr);
    ASSERT_EQ(b, std::nullopt);
    const auto n = nagrania(k, L"nagrywacz", 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(wszystkie(n[0], "arg"), argumenty);
    EXPECT_EQ(wartosc(n[0], "we") + wartosc(n[0], "wy") + wartosc(n[0], "bl"), "znakowyznakowyznakowy");
    EXPECT_EQ(wartosc(n[0], "rozne"), "tak");
    EXPECT_EQ(std::stoul(wartosc(n[0], "flagi")) & STARTF_USESHOWWINDOW, unsigned(STARTF_USESHOWWINDOW));
    EXPECT_EQ(wartosc(n[0], "pokaz"), "0");
    const auto wszystkieEnv = wszystkie(n[0], "env"), env = bezZmiennychWine(wszystkieEnv);
    jakNaWindows(env == wszystkieEnv, "a new process gets only the environment its parent passed");
    for (size_t i = 0; i < oczekiwane.size(); ++i)
        ASSERT_EQ(i < env.size() ? env[i] : "", oczekiwane[i]) << i;
    EXPECT_EQ(env.size(), oczekiwane.size());
    EXPECT_NE(std::find(env.begin(), env.end(), "=Q:=Q:\\ukryty"), env.end());
}

TEST(Procesy, ExitCodesAndStartFailures) {
    const std::wstring k = nowyKatalog(L"kody");
    SetEnvironmentVariableW(L"NAGRANIA", k.c_str());
    for (const auto& [kod, tekst] : {std::pair<const wchar_t*, const char*>{L"0", nullptr},
                                     {L"7", "exit status 7"},
                                     {L"0xC0000005", "exit status 0xc0000005"}}) {
        SetEnvironmentVariableW(L"NAGRYWACZ_KOD", kod);
        const Blad b = uruchom({.program = u(nagrywaczExe()), .czekaj = true});
        EXPECT_EQ(b, tekst ? Blad(tekst) : std::nullopt);
    }
    SetEnvironmentVariableW(L"NAGRYWACZ_KOD", nullptr);
    EXPECT_EQ(uruchom({.program = u(k + L"\\brak.exe")}),
              "fork/exec " + u(k + L"\\brak.exe") + ": " + systemowy(2));
    SetEnvironmentVariableW(L"PATH", k.c_str());
    EXPECT_EQ(uruchom({.program = "brak.exe", .szukaj = true}),
              "exec: \"brak.exe\": executable file not found in %PATH%");
}

// A waited-for program is ended with all it started, and all of it is gone before the caller goes on: past
// its limit; when it ends at once by itself (exit code 0) while its child sleeps; and when the launcher's
// side is ended from outside (Bramor.exe killed while its script, a stand-in that started a child, sleeps).
// The stand-in and its child record their ids, and whether they were in a job from their first instruction.
// Under Wine ending a job is over when the call returns (README: Wine is not Windows): on Windows, where each
// process ends in its own time, the first two rows show that the runner waits for all of it.
TEST(Procesy, AProgramEndedTakesWhatItStartedAlong) {
    enum Jak { poLimicie, samKonczy, zZewnatrz };
    for (const Jak jak : {poLimicie, samKonczy, zZewnatrz}) {
        SCOPED_TRACE(jak == poLimicie   ? "past its limit"
                     : jak == samKonczy ? "it ends at once, its child sleeps"
                                        : "the launcher ended from outside");
        const std::wstring k = nowyKatalog(jak == poLimicie   ? L"limit"
                                           : jak == samKonczy ? L"sam"
                                                              : L"z-zewnatrz");
        const std::wstring nagr = k + L"\\nagrania";
        zalozKatalogi(nagr);
        SetEnvironmentVariableW(L"NAGRANIA", nagr.c_str());
        SetEnvironmentVariableW(jak == samKonczy ? L"NAGRYWACZ_CZEKAJ_DZIECKA" : L"NAGRYWACZ_CZEKAJ",
                                L"600000");
        SetEnvironmentVariableW(L"NAGRYWACZ_DZIECKO", L"1");
        std::wstring nazwa = L"nagrywacz";
        ULONGLONG koniec = 0;
        if (jak != zZewnatrz) {
            const ULONGLONG przed = GetTickCount64();
            const Blad b = uruchom({.program = u(nagrywaczExe()), .czekaj = true, .limitMs = 1500});
            koniec = GetTickCount64();
            if (jak == poLimicie) {
                EXPECT_EQ(b, "wait: " + systemowy(WAIT_TIMEOUT));
                // A tick of GetTickCount64 (about 16 ms) either side: the two readings here are not the
                // runner's own.
                EXPECT_GE(koniec - przed + 16, 1500u);
            } else {
                EXPECT_EQ(b, std::nullopt);
            }
            EXPECT_LT(koniec - przed, 15000u);
        } else {
            // A first start from a download, its script the stand-in found first along PATH.
            nazwa = L"powershell";
            for (const wchar_t* f : {L"pobrane", L"bin", L"lad"}) zalozKatalogi(k + L"\\" + f);
            kopiujPlik(bramorExe(), k + L"\\pobrane\\Bramor.exe");
            kopiujPlik(nagrywaczExe(), k + L"\\bin\\powershell.exe");
            const std::wstring path = zmiennaTestu(L"PATH"), lad = zmiennaTestu(L"LOCALAPPDATA");
            SetEnvironmentVariableW(L"PATH", (k + L"\\bin;C:\\windows\\system32;C:\\windows").c_str());
            SetEnvironmentVariableW(L"LOCALAPPDATA", (k + L"\\lad").c_str());
            STARTUPINFOW si{sizeof si};
            PROCESS_INFORMATION pi{};
            std::wstring wiersz = L"\"" + k + L"\\pobrane\\Bramor.exe\"";
            const BOOL start = CreateProcessW(nullptr, wiersz.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                              k.c_str(), &si, &pi);
            SetEnvironmentVariableW(L"PATH", path.c_str());
            SetEnvironmentVariableW(L"LOCALAPPDATA", lad.empty() ? nullptr : lad.c_str());
            ASSERT_TRUE(start);
            CloseHandle(pi.hThread);
            // Once the script and its child are both there, the launcher is ended as Task Manager would.
            const bool oba = nagrania(nagr, nazwa, 2, 30000).size() == 2;
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, 10000);
            CloseHandle(pi.hProcess);
            ASSERT_TRUE(oba) << "the script and its child did not start";
            koniec = GetTickCount64();
        }
        for (const wchar_t* z : {L"NAGRYWACZ_CZEKAJ", L"NAGRYWACZ_CZEKAJ_DZIECKA", L"NAGRYWACZ_DZIECKO"})
            SetEnvironmentVariableW(z, nullptr);
        const auto n = nagrania(nagr, nazwa, 2);
        ASSERT_EQ(n.size(), 2u);
        ASSERT_EQ(wartosc(n[0], "dziecko"), wartosc(n[1], "pid"));
        EXPECT_EQ(wartosc(n[0], "praca"), "tak");
        // The runner waits for them itself; a launcher ended from outside is not there to wait, and the
        // system ends its job as it tears the launcher down: that is given a moment.
        for (const Nagranie& r : n) {
            const DWORD pid = std::stoul(wartosc(r, "pid"));
            while (jak == zZewnatrz && dziala(pid) && GetTickCount64() < koniec + 5000) Sleep(50);
            EXPECT_FALSE(dziala(pid)) << wartosc(r, "exe") << " " << pid << " still runs";
        }
    }
}
