// What the real engine leaves: real shortcut files in the shell's real folders, read back through the shell,
// and a real uninstall key; and Wine's own rundll32.exe and url.dll handing the game to the registered web
// handler.
#include "e2e.h"
#include <thread>

class Silnik : public E2e {
  protected:
    // The shortcut and the entry as an installation at the fixture's LOCALAPPDATA writes them.
    void sprawdzSkrot(const std::wstring& plik) {
        const std::optional<Skrot> s = czytajSkrot(plik);
        ASSERT_TRUE(s) << u(plik);
        EXPECT_EQ(s->cel, u(plikExe()));
        EXPECT_EQ(s->argumenty, "");
        EXPECT_EQ(s->katalog, u(katalogInstalacji()));
        EXPECT_EQ(s->ikona, u(plikExe()));
        EXPECT_EQ(s->indeksIkony, 0);
        EXPECT_EQ(s->opis, "Bramor - gra piłkarska");
    }
    void sprawdzWpis() {
        WIN32_FILE_ATTRIBUTE_DATA a;
        ASSERT_TRUE(GetFileAttributesExW(plikExe().c_str(), GetFileExInfoStandard, &a));
        // KiB to the nearest, a half to the even neighbour.
        const DWORD bajty = a.nFileSizeLow, reszta = bajty % 1024;
        const DWORD kib = bajty / 1024 + (reszta > 512 || (reszta == 512 && (bajty / 1024) % 2));
        const std::string exe = u(plikExe());
        EXPECT_EQ(wartosciKlucza(),
                  (std::vector<Wartosc>{{"DisplayIcon", REG_SZ, exe + ",0"},
                                        {"DisplayName", REG_SZ, "Bramor"},
                                        {"DisplayVersion", REG_SZ, BRAMOR_WERSJA},
                                        {"EstimatedSize", REG_DWORD, "", kib},
                                        {"InstallLocation", REG_SZ, u(katalogInstalacji())},
                                        {"NoModify", REG_DWORD, "", 1},
                                        {"NoRepair", REG_DWORD, "", 1},
                                        {"Publisher", REG_SZ, "Bramor"},
                                        {"URLInfoAbout", REG_SZ, stronaBadanego()},
                                        {"UninstallString", REG_SZ, "\"" + exe + "\" --odinstaluj"}}));
    }
    void sprawdzInstalacje() {
        sprawdzSkrot(pulpit + L"\\Bramor.lnk");
        sprawdzSkrot(programy + L"\\Bramor.lnk");
        sprawdzWpis();
        EXPECT_EQ(roznica(plikExe(), czytaj(bramorExe())), "");
    }
};

TEST_F(Silnik, FirstStartWritesRealShortcutsAndTheUninstallEntry) {
    przegladarka(pf, true);
    ustaw(L"BRAMOR_BEZ_SKROTOW", L"1"); // a player's own variable: no word of the launcher's
    const Przebieg p = start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, notatka);
    sprawdzInstalacje();
    EXPECT_EQ(zapisy(L"msedge").size(), 1u);
    EXPECT_FALSE(jest(L"C:\\Bramor.lnk"));
}

TEST_F(Silnik, ASecondStartIsSilentAndPutsBackWhatWasChangedByHand) {
    start();
    DeleteFileW((pulpit + L"\\Bramor.lnk").c_str());
    ASSERT_TRUE(zmienSkrot(programy + L"\\Bramor.lnk", L"C:\\windows\\notepad.exe", L"inny"));
    ASSERT_EQ(czytajSkrot(programy + L"\\Bramor.lnk")->opis, "inny");
    ASSERT_EQ(RegDeleteKeyValueW(HKEY_CURRENT_USER, kluczWpisu, L"DisplayVersion"), ERROR_SUCCESS);
    const std::wstring obcy = L"obcy";
    RegSetKeyValueW(HKEY_CURRENT_USER, kluczWpisu, L"Publisher", REG_SZ, obcy.c_str(), 10);
    const Przebieg p = start();
    EXPECT_TRUE(p.okna.empty());
    sprawdzInstalacje();
}

class SilnikUsuwanie : public Silnik {
  protected:
    // Installed by a first start, with a save in the profile.
    void zainstalowany() {
        przegladarka(pf, true);
        ASSERT_EQ(start().okna.size(), 1u);
        zalozKatalogi(katalogProfilu() + L"\\Default");
        zapisz(katalogProfilu() + L"\\Default\\kariera.json", "{\"sezon\":7}");
        sprawdzInstalacje();
    }
};

TEST_F(SilnikUsuwanie, YesTakesShortcutsEntryAndFolderAndKeepsTheSaves) {
    zainstalowany();
    const Przebieg p = start(L" --odinstaluj", {IDYES}, plikExe());
    ASSERT_EQ(p.okna.size(), 2u);
    EXPECT_EQ(p.okna[0].tekst, pytanie);
    EXPECT_EQ(p.okna[1].tekst, usuniety);
    EXPECT_FALSE(jest(pulpit + L"\\Bramor.lnk"));
    EXPECT_FALSE(jest(programy + L"\\Bramor.lnk"));
    EXPECT_EQ(wartosciKlucza(), std::nullopt);
    // Start was waited for to its last process, the delayed deletion included.
    EXPECT_FALSE(jest(katalogInstalacji()));
    EXPECT_TRUE(jestKatalogiem(lad + L"\\Programs")); // only the launcher's own folder went
    EXPECT_EQ(czytaj(katalogProfilu() + L"\\Default\\kariera.json"), "{\"sezon\":7}");
    EXPECT_EQ(zapisy(L"msedge").size(), 1u); // the first start's only
}

// The downloaded copy started while a removal ends (its notice up: its script done, its lock let go, its
// folder about to go): the copy waits for the delayed deletion and then installs whole; never shortcuts and
// an entry that point at a file the deletion took.
TEST_F(SilnikUsuwanie, AnInstallationDuringARemovalIsWholeOnceTheFolderIsGone) {
    zainstalowany();
    Przebieg usuniecie;
    std::thread t([&] { usuniecie = start(L" --odinstaluj", {IDYES, IDOK}, plikExe(), 1500); });
    const bool widac = pudelkoZTekstem(usuniety, limitMs);
    const Przebieg p = widac ? start() : Przebieg{};
    t.join(); // to the removal's last process: the delayed deletion is over
    ASSERT_TRUE(widac) << "the removal's notice never showed";
    ASSERT_EQ(usuniecie.okna.size(), 2u);
    // Its last box answered after 1.5 s, the removal's folder is gone some 2 s later, well inside the 10 s
    // an installation waits for it: the copy installs whole, as a first installation again.
    sprawdzInstalacje();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, notatka);
    EXPECT_EQ(zapisy(L"msedge").size(), 2u); // the first start's, and this copy's game
}

TEST_F(SilnikUsuwanie, NoChangesNothingAndOpensNoGame) {
    zainstalowany();
    const Przebieg p = start(L" --odinstaluj", {IDNO}, plikExe());
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, pytanie);
    EXPECT_EQ(p.okna[0].przyciski, (std::vector<int>{IDYES, IDNO}));
    sprawdzInstalacje();
    EXPECT_EQ(zapisy(L"msedge").size(), 1u); // the first start's only
}

TEST_F(Silnik, WithoutABrowserWineHandsTheAddressToTheRegisteredHandler) {
    // Windows' url.dll follows the user's own choice for https (usually Edge), not this key: what it starts
    // there cannot be set up without changing the user's default browser.
    if (!obslugaHttpsZRejestru())
        GTEST_SKIP()
            << "the https handler under HKLM is what Wine follows; Windows follows the user's choice";
    // The https handler as Wine looks it up (HKCU was not honoured by Wine 8): a stand-in that records.
    DeleteFileW((bin + L"\\rundll32.exe").c_str()); // Wine's own, from system32
    const std::wstring obsluga = bin + L"\\obsluga.exe";
    kopiujPlik(nagrywaczExe(), obsluga);
    const wchar_t* klucz = L"Software\\Classes\\https\\shell\\open\\command";
    wchar_t stare[4096];
    DWORD n = sizeof stare;
    const bool bylo =
        RegGetValueW(HKEY_LOCAL_MACHINE, klucz, nullptr, RRF_RT_REG_SZ, nullptr, stare, &n) == ERROR_SUCCESS;
    const std::wstring polecenie = L"\"" + obsluga + L"\" \"%1\"";
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, klucz, nullptr, REG_SZ, polecenie.c_str(),
                              DWORD((polecenie.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    const Przebieg p = startZainstalowanego();
    if (bylo)
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, klucz, nullptr, REG_SZ, stare, n);
    else
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, klucz, nullptr);
    EXPECT_TRUE(p.okna.empty());
    // The handler is three program starts away (rundll32.exe, url.dll, the handler): under a loaded machine
    // the first of them in a prefix was once seen to take more than 10 s.
    const auto z = zapisy(L"obsluga", 1, 30000);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(wszystkie(z[0], "arg"), std::vector<std::string>{adresGry});
}

TEST_F(Silnik, ANonAsciiUserFolderWithSpacesReachesShortcutsAndValuesExactly) {
    // Under the test's own folder: a user may not make one beside the profiles without elevation.
    const std::wstring profil = korzen + L"\\Zażółć Gęślą";
    usunWszystko(profil);
    lad = profil + L"\\AppData\\Local";
    ustaw(L"LOCALAPPDATA", lad);
    pulpit = profil + L"\\Desktop";
    programy = profil + L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
    for (const auto& k : {lad, pulpit, programy}) zalozKatalogi(k);
    ASSERT_TRUE(przekierujFolder(FOLDERID_Desktop, pulpit));
    ASSERT_TRUE(przekierujFolder(FOLDERID_Programs, programy));
    ASSERT_EQ(folderPowloki(FOLDERID_Desktop), pulpit);
    const Przebieg p = start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, notatka);
    sprawdzInstalacje();
    usunWszystko(profil);
}

// An unknown desktop folder comes back empty from the engine: the other shortcut, the entry and the notice
// are made as usual, and nothing lands at the root of the current drive.
TEST_F(Silnik, WithoutADesktopFolderTheRestIsInstalledAndNothingLandsAtTheRoot) {
    pulpit = korzen + L"\\nie-ma-pulpitu";
    ASSERT_TRUE(przekierujFolder(FOLDERID_Desktop, pulpit));
    ASSERT_EQ(pobrane.substr(0, 3), L"C:\\");
    const Przebieg p = start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, notatka);
    EXPECT_FALSE(jest(L"C:\\Bramor.lnk"));
    EXPECT_FALSE(jest(pulpit));
    sprawdzSkrot(programy + L"\\Bramor.lnk");
    sprawdzWpis();
    // And the removal passes it by too.
    const Przebieg r = start(L" --odinstaluj", {IDYES}, plikExe());
    ASSERT_EQ(r.okna.size(), 2u);
    EXPECT_FALSE(jest(programy + L"\\Bramor.lnk"));
    EXPECT_EQ(wartosciKlucza(), std::nullopt);
    EXPECT_FALSE(jest(L"C:\\Bramor.lnk"));
}

// Several starts of one download at once, as a double-click during a first installation's silent seconds
// gives: one installation with one notice, the others refresh silently, and each start opens the game. Once
// with the real engine, then twice with the recording one, which takes half a second (the others queue on the
// lock meanwhile): the race is between the launchers (their lock, their copies), and after one round the real
// engine adds nothing to it but time.
TEST_F(Silnik, StartsAtOnceInstallOnceWithOneNotice) {
    przegladarka(pf, true);
    constexpr size_t starty = 4;
    for (const bool prawdziwy : {true, false, false}) {
        SCOPED_TRACE(prawdziwy ? "the real engine" : "the recording engine");
        sprzatnij();
        usunWszystko(katalogInstalacji());
        usunWszystko(nagr);
        zalozKatalogi(nagr);
        if (!prawdziwy) {
            rejestrator();
            ustaw(L"NAGRYWACZ_CZEKAJ_powershell", L"500");
        }
        std::vector<std::string> okna;
        for (const Przebieg& p : uruchomRazem(starty, exe, L"\"" + exe + L"\"", env, pobrane)) {
            EXPECT_EQ(p.blad, "");
            EXPECT_TRUE(p.wszystkieSkonczyly);
            EXPECT_EQ(p.kod, 0u);
            for (const Okno& o : p.okna) okna.push_back(o.tekst);
        }
        EXPECT_EQ(okna, std::vector<std::string>{notatka});
        EXPECT_EQ(zapisy(L"msedge", starty).size(), starty);
        EXPECT_FALSE(jest(plikExe() + L".nowy"));
        if (prawdziwy) {
            sprawdzInstalacje();
        } else {
            EXPECT_EQ(roznica(plikExe(), czytaj(bramorExe())), "");
            EXPECT_FALSE(zapisy(L"powershell").empty());
        }
    }
}

// A failing step of the script as the launcher runs it: its own exit code in the box, its reason in
// instalacja.log; what came before it stays, nothing after it runs; a later successful run removes the file.
struct Krok {
    const char* opis;
    bool pulpit; // the Desktop shortcut fails, else the Start-menu one
    int kod;
};

class KrokSkryptu : public Silnik, public ::testing::WithParamInterface<Krok> {};

TEST_P(KrokSkryptu, ItsCodeInTheBoxAndItsReasonInTheLog) {
    // A folder where the shortcut file is to be saved.
    const std::wstring skrot = (GetParam().pulpit ? pulpit : programy) + L"\\Bramor.lnk";
    zalozKatalogi(skrot);
    const Przebieg p = start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, nieudana + "exit status " + std::to_string(GetParam().kod));
    if (!GetParam().pulpit) sprawdzSkrot(pulpit + L"\\Bramor.lnk");
    EXPECT_EQ(wartosciKlucza(), std::nullopt);
    const std::wstring log = katalogInstalacji() + L"\\instalacja.log";
    const std::string bajty = czytaj(log);
    ASSERT_GE(bajty.size(), 2u);
    EXPECT_EQ(bajty.substr(0, 2), "\xFF\xFE"); // UTF-16, as Windows PowerShell 5.1 and 7 both write it
    const std::string tekst =
        u(std::wstring(reinterpret_cast<const wchar_t*>(bajty.data() + 2), (bajty.size() - 2) / 2));
    // The step's line, then PowerShell's error and, last, its version. Which statement of the step threw is
    // PowerShell's affair (5.1's CreateShortcut may refuse the folder before Save() does).
    EXPECT_EQ(tekst.rfind("krok " + std::to_string(GetParam().kod) + "\r\n", 0), 0u) << tekst;
    const size_t drugaLinia = tekst.find("\r\n") + 2;
    EXPECT_GT(tekst.find("\r\n", drugaLinia), drugaLinia) << "no error text: " << tekst;
    EXPECT_NE(tekst.find("\r\nPowerShell "), std::string::npos) << tekst;

    usunWszystko(skrot);
    EXPECT_TRUE(start().okna.empty());
    EXPECT_FALSE(jest(log));
    sprawdzInstalacje();
}

INSTANTIATE_TEST_SUITE_P(E2e, KrokSkryptu,
                         ::testing::Values(Krok{"Desktop", true, 3}, Krok{"StartMenu", false, 4}),
                         [](const auto& i) { return std::string(i.param.opis); });
