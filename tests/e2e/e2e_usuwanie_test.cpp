// Removal on request: the question, the script, the notice, and Wine's real cmd.exe deleting the
// installation folder (and nothing else) after the launcher has ended.
#include "e2e.h"
#include <thread>

class Usuwanie : public E2e {
  protected:
    // An installation with a save in the profile.
    void zainstalowany() {
        zalozKatalogi(katalogInstalacji());
        kopiujPlik(bramorExe(), plikExe());
        zalozKatalogi(katalogProfilu() + L"\\Default");
        zapisz(katalogProfilu() + L"\\Default\\kariera.json", "{\"sezon\":7}");
    }
};

// How the removal starts its two programs, with recording stand-ins for both: the script hidden, with its two
// variables, and waited for; then the delayed deletion found along PATH, hidden, with the null device on all
// three standard handles, in the installation folder's parent and with its exact command line, and not
// waited for. (What the two really do is in e2e_silnik_test.cpp, with the real engine and cmd.exe.)
TEST_F(Usuwanie, TheScriptAndTheDelayedDeletionAreStartedAsMeant) {
    rejestrator();
    zainstalowany();
    kopiujPlik(nagrywaczExe(), bin + L"\\cmd.exe");
    ustaw(L"NAGRYWACZ_CZEKAJ", L"2000");
    const Przebieg p = start(L" --odinstaluj", {IDYES}, plikExe());
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[0].tekst, pytanie);
    EXPECT_EQ(p.okna[0].przyciski, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    EXPECT_EQ(p.okna[1].przyciski, std::vector<int>{IDOK});

    const auto ps = zapisy(L"powershell", 1);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(czytaj(nagr + L"\\powershell-1.ps1"),
              czytaj(sciezkaBudowy(ZRODLA "/src/etapy/skrypty/usuniecie.ps1")));
    EXPECT_EQ(bramorowe(ps[0]),
              (std::vector<std::string>{
                  "BRAMOR_LNK=Bramor.lnk",
                  "BRAMOR_KLUCZ=HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor"}));
    EXPECT_EQ(wartosc(ps[0], "pokaz"), "0");
    // Waited for: the notice came after the script's two seconds.
    EXPECT_GE(p.okna[1].widziane, std::stoull(wartosc(ps[0], "czas")) + 2000);

    const auto c = zapisy(L"cmd", 1);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(wartosc(c[0], "exe"), u(bin + L"\\cmd.exe"));
    EXPECT_EQ(wartosc(c[0], "wiersz"), "cmd.exe /d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q Bramor");
    EXPECT_EQ(wartosc(c[0], "katalog"), u(lad + L"\\Programs"));
    EXPECT_EQ(std::stoul(wartosc(c[0], "flagi")) & (STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES),
              unsigned(STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES));
    EXPECT_EQ(wartosc(c[0], "pokaz"), "0"); // SW_HIDE
    for (const char* uchwyt : {"we", "wy", "bl"}) EXPECT_EQ(wartosc(c[0], uchwyt), "znakowy") << uchwyt;
    EXPECT_EQ(wartosc(c[0], "rozne"), "tak");
    // Not waited for: the launcher had ended well before the stand-in's two seconds were up.
    EXPECT_LT(p.koniec, std::stoull(wartosc(c[0], "czas")) + 1500);
    EXPECT_GE(p.koniecWszystkich, std::stoull(wartosc(c[0], "czas")) + 2000);
    EXPECT_TRUE(zapisy(L"msedge", 0, 0).empty());
}

// A profile so deep that the installation folder's parent is longer than a current folder may be (Windows
// then fails to start a process in it): the delayed deletion runs in the parent's short form, which is the
// same folder. The removal is started from the download, as the installed copy that deep cannot be.
TEST_F(Usuwanie, ALongProfilesDeletionRunsInTheParentsShortForm) {
    rejestrator();
    std::wstring lokalne = lad + L"\\Łódź ąę";
    for (int i = 0; i < 6; ++i) lokalne += L"\\folder-0123456789-0123456789-0123456789";
    const std::wstring rodzic = lokalne + L"\\Programs";
    ASSERT_GT(rodzic.size(), 258u);
    zalozKatalogi(rodzic + L"\\Bramor");
    kopiujPlik(bramorExe(), rodzic + L"\\Bramor\\Bramor.exe");
    ustaw(L"LOCALAPPDATA", lokalne);
    kopiujPlik(nagrywaczExe(), bin + L"\\cmd.exe");
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    const auto c = zapisy(L"cmd", 1);
    ASSERT_EQ(c.size(), 1u);
    wchar_t b[4096];
    const DWORD n = GetShortPathNameW((L"\\\\?\\" + rodzic).c_str(), b, 4096);
    ASSERT_TRUE(n > 4 && n < 4096);
    const std::wstring krotki(b + 4, n - 4);
    ASSERT_LE(krotki.size(), 258u);
    EXPECT_EQ(wartosc(c[0], "katalog"), u(krotki));
    EXPECT_EQ(wartosc(c[0], "wiersz"), "cmd.exe /d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q Bramor");
}

// An installation holds the lock (its script over the same shortcuts and key): the removal's script waits for
// it to let go. The holder lets go only once the question has been answered (and a second more), however
// long the start took.
TEST_F(Usuwanie, TheScriptWaitsForAnInstallationThatHoldsTheLock) {
    rejestrator();
    zainstalowany();
    HANDLE wzieta = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ULONGLONG puszczona = 0;
    std::thread instalacja([&] {
        const HANDLE m = CreateMutexW(nullptr, TRUE, w(blokadaInstalacji).c_str());
        SetEvent(wzieta);
        if (pudelkoZTekstem(pytanie, limitMs)) pudelkoZTekstem(pytanie, limitMs, false);
        Sleep(1000);
        puszczona = GetTickCount64();
        ReleaseMutex(m);
        CloseHandle(m);
    });
    WaitForSingleObject(wzieta, 10000);
    CloseHandle(wzieta);
    // Each box stays up a second before it is answered, so that the holder cannot miss the question.
    const Przebieg p = start(L" --odinstaluj", {IDYES}, plikExe(), 1000);
    instalacja.join();
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_LT(p.okna[0].odpowiedziane, puszczona); // the question was answered while the lock was held
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    const auto ps = zapisy(L"powershell", 1);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_GE(std::stoull(wartosc(ps[0], "czas")), puszczona);
    EXPECT_FALSE(jest(katalogInstalacji()));
}

TEST_F(Usuwanie, TheSwitchInCapitalsWithMoreArgumentsAndAFailingScript) {
    rejestrator();
    zainstalowany();
    ustaw(L"NAGRYWACZ_KOD", L"1");
    const Przebieg p = start(L" --ODINSTALUJ --cokolwiek x", {IDYES}, plikExe());
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    EXPECT_FALSE(jest(katalogInstalacji()));
}

TEST_F(Usuwanie, ADownloadedCopyRemovesTheInstalledOneAndStays) {
    zainstalowany();
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_FALSE(jest(katalogInstalacji()));
    EXPECT_EQ(czytaj(exe), czytaj(bramorExe()));
}

TEST_F(Usuwanie, WithNothingInstalledBothBoxesShow) {
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[0].tekst, pytanie);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    // Nothing else: the copy that ran is as it was, and the empty LOCALAPPDATA stays empty.
    EXPECT_EQ(czytaj(exe), czytaj(bramorExe()));
    EXPECT_EQ(lista(lad), std::vector<std::wstring>{});
}

// A folder whose path holds what cmd.exe would expand or act on; a decoy waits where a wrong expansion
// of %WABIK% would lead.
struct Znaki {
    const char* opis;
    const wchar_t* lokalne; // below the test's folder
};

class ZnakiWSciezce : public Usuwanie, public ::testing::WithParamInterface<Znaki> {};

TEST_P(ZnakiWSciezce, ExactlyTheInstallationFolderGoes) {
    lad = korzen + GetParam().lokalne;
    zalozKatalogi(lad);
    ustaw(L"LOCALAPPDATA", lad);
    ustaw(L"WABIK", L"wabik");
    const std::wstring wabik = korzen + L"\\wabik\\Programs\\Bramor";
    zalozKatalogi(wabik);
    zapisz(wabik + L"\\cenne.txt", "cenne");
    zainstalowany();
    const Przebieg p = start(L" --odinstaluj", {IDYES}, plikExe());
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_FALSE(jest(katalogInstalacji()));
    EXPECT_EQ(czytaj(wabik + L"\\cenne.txt"), "cenne");
    EXPECT_EQ(czytaj(katalogProfilu() + L"\\Default\\kariera.json"), "{\"sezon\":7}");
}

INSTANTIATE_TEST_SUITE_P(E2e, ZnakiWSciezce,
                         ::testing::Values(Znaki{"Percent", L"\\%WABIK%"},
                                           Znaki{"AmpersandCaretBang", L"\\a b&c^d!e %WABIK%! ^&"},
                                           Znaki{"Spaces", L"\\dane gracza\\Local App Data"}),
                         [](const auto& i) { return std::string(i.param.opis); });

// LOCALAPPDATA that leaves the installation folder relative: nothing below the current folder is deleted.
class WzgledneLocalAppData : public Usuwanie, public ::testing::WithParamInterface<WzgledneLokalne> {};

TEST_P(WzgledneLocalAppData, NothingIsDeleted) {
    if (GetParam().lokalne)
        ustaw(L"LOCALAPPDATA", GetParam().lokalne);
    else
        usun(L"LOCALAPPDATA");
    const std::wstring folder = pobrane + GetParam().pod + L"\\Programs\\Bramor";
    zalozKatalogi(folder);
    zapisz(folder + L"\\cenne.txt", "cenne");
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(czytaj(folder + L"\\cenne.txt"), "cenne");
}

INSTANTIATE_TEST_SUITE_P(E2e, WzgledneLocalAppData, ::testing::ValuesIn(wzgledneLokalne),
                         [](const auto& i) { return std::string(i.param.opis); });

// ".\" in front of an absolute path keeps it relative: the folder it seems to name is not the launcher's.
TEST_F(Usuwanie, ALocalAppDataThatOnlyLooksAbsoluteDeletesNothing) {
    const std::wstring folder = korzen + L"\\cudze\\Programs\\Bramor";
    zalozKatalogi(folder);
    zapisz(folder + L"\\cenne.txt", "cenne");
    ustaw(L"LOCALAPPDATA", L".\\" + korzen + L"\\cudze");
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(czytaj(folder + L"\\cenne.txt"), "cenne");
}
