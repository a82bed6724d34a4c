// Removal on request: the question, the script, the notice, and Wine's real cmd.exe deleting the
// installation folder (and nothing else) after the launcher has ended.
#include "e2e.h"
#include "opoznione.h"
#include "wine.h"
#include <algorithm>
#include <cstring>
#include <thread>

namespace {
// Turns a privilege of the process's token on; false when the token has none such.
bool przywilej(const wchar_t* nazwa) {
    HANDLE t;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &t)) return false;
    TOKEN_PRIVILEGES tp{1, {{{}, SE_PRIVILEGE_ENABLED}}};
    const bool ok = LookupPrivilegeValueW(nullptr, nazwa, &tp.Privileges[0].Luid) &&
                    AdjustTokenPrivileges(t, FALSE, &tp, 0, nullptr, nullptr) &&
                    GetLastError() == ERROR_SUCCESS;
    CloseHandle(t);
    return ok;
}
// Takes a folder's short (8.3) name away.
bool bezKrotkiejNazwy(const std::wstring& folder) {
    const HANDLE h = CreateFileW((L"\\\\?\\" + folder).c_str(), GENERIC_ALL,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = SetFileShortNameW(h, L"");
    CloseHandle(h);
    return ok;
}
// The UTF-16 units of a folder's short form, as the system gives it; 0 where it gives none.
size_t dlugoscKrotkiej(const std::wstring& folder) {
    wchar_t b[4096];
    const DWORD n = GetShortPathNameW((L"\\\\?\\" + folder).c_str(), b, 4096);
    return n > 4 && n < 4096 ? n - 4 : 0;
}
} // namespace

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
    // Its command names no path: the fixed name goes, and is tried again while it is there; its environment
    // keeps cmd.exe from running a "ping" of the folder it runs in.
    const std::string poczatek =
        "cmd.exe /d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q Bramor & (if exist Bramor "
        "(ping 127.0.0.1 -n 2 >nul & rmdir /s /q Bramor)) & ";
    EXPECT_EQ(wartosc(c[0], "wiersz").substr(0, poczatek.size()), poczatek);
    EXPECT_EQ(wartosc(c[0], "wiersz").find(":\\"), std::string::npos);
    EXPECT_EQ(wartosc(c[0], "katalog"), u(lad + L"\\Programs"));
    const auto env = wszystkie(c[0], "env");
    EXPECT_NE(std::find(env.begin(), env.end(), "NoDefaultCurrentDirectoryInExePath=1"), env.end());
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

// Profiles whose installation folder's parent is `n` UTF-16 units long, each with the copy, a leftover
// ".nowy" and the script's log: the real cmd.exe takes the whole folder. From 237 units on, the deepest of
// them ("\Bramor\Bramor.exe.nowy") no longer fits a relative name; up to 241 "Bramor.exe" still did, and the
// rows around those bounds and past the longest current folder (258) are the ones that once kept the file.
// The removal is started from the download, as the installed copy that deep cannot be.
class GlebokiProfil : public Usuwanie, public ::testing::WithParamInterface<size_t> {};

TEST_P(GlebokiProfil, TheWholeFolderGoes) {
    const size_t n = GetParam();
    // Below the bed's folder, in pieces of at most 100 units, the first with Polish letters.
    std::wstring lokalne = lad + L"\\Łódź ąę";
    while (lokalne.size() + 9 < n) {
        const size_t brak = n - 9 - lokalne.size();
        // One unit short: a letter more on the last element, as a lone backslash would make an empty one.
        lokalne += brak == 1 ? L"g" : L"\\" + std::wstring(std::min<size_t>(brak - 1, 99), L'f');
    }
    const std::wstring rodzic = lokalne + L"\\Programs";
    ASSERT_EQ(rodzic.size(), n);
    const std::wstring folder = rodzic + L"\\Bramor";
    zalozKatalogi(folder);
    kopiujPlik(bramorExe(), folder + L"\\Bramor.exe");
    kopiujPlik(bramorExe(), folder + L"\\Bramor.exe.nowy");
    zapisz(folder + L"\\instalacja.log", "krok 3");
    zalozKatalogi(lokalne + L"\\Bramor\\Profil\\Default");
    zapisz(lokalne + L"\\Bramor\\Profil\\Default\\kariera.json", "{\"sezon\":7}");
    ustaw(L"LOCALAPPDATA", lokalne);
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    // Waited for to its last process, the delayed deletion included.
    EXPECT_FALSE(jest(folder));
    EXPECT_TRUE(jestKatalogiem(rodzic));
    EXPECT_EQ(czytaj(lokalne + L"\\Bramor\\Profil\\Default\\kariera.json"), "{\"sezon\":7}");
}

INSTANTIATE_TEST_SUITE_P(E2e, GlebokiProfil, ::testing::Values(236, 241, 242, 250, 258, 259, 300),
                         [](const auto& i) { return "Parent" + std::to_string(i.param); });

// A profile whose parent is too deep even in its short form (thirty elements of fifteen letters: their short
// forms take nine units each): cmd.exe gets the variable's form, from the system folder, the folder's
// extended-length path in BRAMOR_USUN and nothing of it in its command; a "ping" planted in the drive's root
// is not what it would run.
TEST_F(Usuwanie, AProfileTooDeepEvenInItsShortFormIsNamedByItsVariable) {
    rejestrator();
    kopiujPlik(nagrywaczExe(), bin + L"\\cmd.exe");
    std::wstring lokalne = lad;
    for (int i = 0; i < 30; ++i) lokalne += L"\\gleboki-folder-" + std::to_wstring(i % 10);
    const std::wstring folder = lokalne + L"\\Programs\\Bramor";
    zalozKatalogi(folder);
    kopiujPlik(bramorExe(), folder + L"\\Bramor.exe");
    ASSERT_GT(dlugoscKrotkiej(lokalne + L"\\Programs") + std::strlen(najglebszy), najdluzszaWzgledna)
        << "a short form that still fits";
    ustaw(L"LOCALAPPDATA", lokalne);
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    const auto c = zapisy(L"cmd", 1);
    ASSERT_EQ(c.size(), 1u);
    wchar_t systemowy[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(systemowy, MAX_PATH), 0u);
    EXPECT_EQ(wartosc(c[0], "katalog"), u(systemowy));
    std::string wiersz = "cmd.exe /d /v:off /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q \"%BRAMOR_USUN%\"";
    for (int i = 0; i < 5; ++i)
        wiersz +=
            " & (if exist \"%BRAMOR_USUN%\" (ping 127.0.0.1 -n 2 >nul & rmdir /s /q \"%BRAMOR_USUN%\"))";
    EXPECT_EQ(wartosc(c[0], "wiersz"), wiersz);
    EXPECT_EQ(bramorowe(c[0]), std::vector<std::string>{"BRAMOR_USUN=\\\\?\\" + u(folder)});
    const auto env = wszystkie(c[0], "env");
    EXPECT_NE(std::find(env.begin(), env.end(), "NoDefaultCurrentDirectoryInExePath=1"), env.end());
}

// Past what cmd.exe's command can hold (a parent of a thousand units whose short form is itself, its
// elements of eight letters, so that the variable's form it gets is too long), nothing is started: the last
// box says that the folder stays, and where, rather than that Bramor is gone.
TEST_F(Usuwanie, AFolderTooDeepForCmdExeStaysAndThePlayerIsTold) {
    rejestrator();
    kopiujPlik(nagrywaczExe(), bin + L"\\cmd.exe");
    std::wstring lokalne = lad;
    while (lokalne.size() < 1000) lokalne += L"\\gggggggg";
    const std::wstring folder = lokalne + L"\\Programs\\Bramor";
    zalozKatalogi(folder);
    kopiujPlik(bramorExe(), folder + L"\\Bramor.exe");
    ustaw(L"LOCALAPPDATA", lokalne);
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[1].tekst,
              "Skróty Bramor i wpis na liście programów zostały usunięte, ale folder programu "
              "zostaje na komputerze – jego ścieżka jest za długa, by go usunąć:\n\n" +
                  u(folder));
    EXPECT_EQ(p.okna[1].przyciski, std::vector<int>{IDOK});
    EXPECT_TRUE(zapisy(L"cmd", 0, 0).empty());
    EXPECT_TRUE(jest(folder + L"\\Bramor.exe"));
}

// A profile given in the extended-length form ("\\?\C:\..."), which the installation takes: its folder goes
// too, by the real cmd.exe, and its save stays.
TEST_F(Usuwanie, AProfileGivenInTheExtendedFormLosesItsFolder) {
    zalozKatalogi(lad + L"\\Programs\\Bramor");
    kopiujPlik(bramorExe(), lad + L"\\Programs\\Bramor\\Bramor.exe");
    zalozKatalogi(lad + L"\\Bramor\\Profil\\Default");
    zapisz(lad + L"\\Bramor\\Profil\\Default\\kariera.json", "{\"sezon\":7}");
    ustaw(L"LOCALAPPDATA", L"\\\\?\\" + lad);
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    EXPECT_FALSE(jest(lad + L"\\Programs\\Bramor"));
    EXPECT_EQ(czytaj(lad + L"\\Bramor\\Profil\\Default\\kariera.json"), "{\"sezon\":7}");
}

// A deep profile on a volume that makes no 8.3 names (fsutil 8dot3name, common on data volumes and ReFS):
// no relative name reaches the deepest file, so the folder is named by its extended-length path. Made here by
// taking each new folder's short name away (SetFileShortNameW with an empty name, which needs the restore
// privilege: the kit's sandbox user is an administrator). Wine makes a short name for every long element and
// has no way to take it away.
TEST_F(Usuwanie, ADeepProfileWithoutShortNamesLosesItsFolderToo) {
    if (podWine()) GTEST_SKIP() << "Wine makes up a short name for every long element";
    if (!przywilej(SE_RESTORE_NAME)) GTEST_SKIP() << "no restore privilege to take short names away";
    std::wstring lokalne = lad;
    for (int i = 0; i < 4; ++i) {
        lokalne += L"\\profil-gracza-0123456789-0123456789-0123456789-0123456789-" + std::to_wstring(i);
        zalozKatalogi(lokalne);
        ASSERT_TRUE(bezKrotkiejNazwy(lokalne)) << u(lokalne);
    }
    const std::wstring rodzic = lokalne + L"\\Programs", folder = rodzic + L"\\Bramor";
    zalozKatalogi(folder);
    kopiujPlik(bramorExe(), folder + L"\\Bramor.exe");
    zapisz(folder + L"\\instalacja.log", "krok 3");
    ASSERT_GT(dlugoscKrotkiej(rodzic) + std::strlen(najglebszy), najdluzszaWzgledna)
        << "a short form that still fits";
    ustaw(L"LOCALAPPDATA", lokalne);
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_FALSE(jest(folder));
    EXPECT_TRUE(jestKatalogiem(rodzic));
}

// The installed file is still held by another process (a scanner) three seconds after the launcher has ended:
// the deletion tries again and the folder goes once it is let go.
TEST_F(Usuwanie, AFileHeldAfterTheLauncherEndedDoesNotKeepTheFolder) {
    zainstalowany();
    const HANDLE h =
        CreateFileW(plikExe().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ULONGLONG puszczony = 0;
    std::thread skaner([&] {
        if (pudelkoZTekstem(usuniety, limitMs)) pudelkoZTekstem(usuniety, limitMs, false);
        Sleep(3000);
        puszczony = GetTickCount64();
        CloseHandle(h);
    });
    // Each box stays up a second, so that the holder cannot miss the last one going.
    const Przebieg p = start(L" --odinstaluj", {IDYES, IDOK}, {}, 1000);
    skaner.join();
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_GE(p.koniecWszystkich, puszczony);
    EXPECT_FALSE(jest(katalogInstalacji()));
    EXPECT_EQ(czytaj(katalogProfilu() + L"\\Default\\kariera.json"), "{\"sezon\":7}");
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
    EXPECT_EQ(roznica(exe, czytaj(bramorExe())), "");
}

TEST_F(Usuwanie, WithNothingInstalledBothBoxesShow) {
    const Przebieg p = start(L" --odinstaluj", {IDYES});
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[0].tekst, pytanie);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    // Nothing else: the copy that ran is as it was, and the empty LOCALAPPDATA stays empty.
    EXPECT_EQ(roznica(exe, czytaj(bramorExe())), "");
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
