// Opening the game: which browser, with what, and the two failure boxes.
#include "e2e.h"

using Gra = E2e;

namespace {
const std::vector<int> tylkoOk = {IDOK};
}

TEST_F(Gra, EdgeGetsTheGameInAnAppWindowWithItsOwnProfile) {
    const std::wstring edge = przegladarka(lad, true);
    przegladarka(pf86, false);
    const Przebieg p = startZainstalowanego();
    EXPECT_TRUE(p.okna.empty());
    const auto n = zapisy(L"msedge", 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(wartosc(n[0], "exe"), u(edge));
    EXPECT_EQ(wszystkie(n[0], "arg"),
              (std::vector<std::string>{"--app=" + adresGry, "--user-data-dir=" + u(katalogProfilu()),
                                        "--no-first-run", "--no-default-browser-check", "--start-maximized",
                                        "--autoplay-policy=no-user-gesture-required", "--disable-sync",
                                        "--no-service-autorun"}));
    EXPECT_EQ(wartosc(n[0], "katalog"), u(pobrane));
    EXPECT_EQ(wartosc(n[0], "we"), "znakowy");
    EXPECT_EQ(wartosc(n[0], "wy"), "znakowy");
    EXPECT_EQ(wartosc(n[0], "bl"), "znakowy");
    EXPECT_EQ(wartosc(n[0], "rozne"), "tak");
    // Standard handles given, window left as the browser wants it.
    EXPECT_EQ(std::stoul(wartosc(n[0], "flagi")) & (STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW),
              unsigned(STARTF_USESTDHANDLES));
    EXPECT_TRUE(jestKatalogiem(katalogProfilu()));
    EXPECT_TRUE(zapisy(L"chrome").empty());
    EXPECT_TRUE(zapisy(L"rundll32").empty());
}

TEST_F(Gra, WithoutABrowserTheDefaultHandlerGetsTheAddress) {
    const Przebieg p = startZainstalowanego();
    EXPECT_TRUE(p.okna.empty());
    const auto n = zapisy(L"rundll32", 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(wartosc(n[0], "exe"), u(bin + L"\\rundll32.exe"));
    EXPECT_EQ(wszystkie(n[0], "arg"), (std::vector<std::string>{"url.dll,FileProtocolHandler", adresGry}));
    EXPECT_EQ(wartosc(n[0], "we"), "znakowy");
    EXPECT_EQ(wartosc(n[0], "katalog"), u(pobrane));
}

TEST_F(Gra, WithoutRundll32TheNoBrowserBoxShows) {
    ustaw(L"PATH", bin);
    DeleteFileW((bin + L"\\rundll32.exe").c_str());
    const Przebieg p = startZainstalowanego();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst,
              "Nie znaleziono przeglądarki Microsoft Edge ani Google Chrome.\n\nOtwórz grę na stronie: " +
                  adresGry);
    EXPECT_EQ(p.okna[0].przyciski, tylkoOk);
}

// A program of the name the launcher starts, planted in the current folder (the download folder): never run,
// and the player is told, as the stage that wanted it tells any failure.
struct Podrzucony {
    const char* opis;
    const wchar_t* nazwa;
    bool zainstalowany; // started from the installed place, so that only the game stage runs
    std::string tekst;
};

class WBiezacymFolderze : public E2e, public ::testing::WithParamInterface<Podrzucony> {};

TEST_P(WBiezacymFolderze, IsNeverRun) {
    kopiujPlik(nagrywaczExe(), pobrane + L"\\" + GetParam().nazwa + L".exe");
    const Przebieg p = GetParam().zainstalowany ? startZainstalowanego() : start();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, GetParam().tekst);
    EXPECT_TRUE(zapisy(GetParam().nazwa, 0, 0).empty());
}

INSTANTIATE_TEST_SUITE_P(
    E2e, WBiezacymFolderze,
    ::testing::Values(
        Podrzucony{"PowerShell", L"powershell", false,
                   nieudana +
                       "exec: \"powershell.exe\": cannot run executable found relative to current directory"},
        Podrzucony{
            "Rundll32", L"rundll32", true,
            "Nie znaleziono przeglądarki Microsoft Edge ani Google Chrome.\n\nOtwórz grę na stronie: " +
                adresGry}),
    [](const auto& i) { return std::string(i.param.opis); });

TEST_F(Gra, AFolderNamedLikeTheBrowserGivesTheLaunchFailureBox) {
    const std::wstring folder = pf86 + L"\\Microsoft\\Edge\\Application\\msedge.exe";
    zalozKatalogi(folder);
    przegladarka(pf, false); // never tried: no fall-back after a failed start
    // What the system says when asked to start a folder, asked the same way.
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    std::wstring linia = L"x";
    ASSERT_FALSE(
        CreateProcessW(folder.c_str(), linia.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    const std::string opis = systemowy(GetLastError());

    const Przebieg p = startZainstalowanego();
    ASSERT_EQ(p.okna.size(), 1u);
    EXPECT_EQ(p.okna[0].tekst, "Nie udało się uruchomić gry:\nfork/exec " + u(folder) + ": " + opis +
                                   "\n\nOtwórz ją na stronie: " + adresGry);
    EXPECT_EQ(p.okna[0].przyciski, tylkoOk);
    EXPECT_TRUE(zapisy(L"chrome", 0, 0).empty());
    EXPECT_TRUE(zapisy(L"rundll32", 0, 0).empty());
}

// LOCALAPPDATA as players have it: the profile lands where the rules put it, and the browser is told so.
struct Lokalne {
    const char* opis;
    const wchar_t* dopisek; // appended to the test's lad folder
    const wchar_t* profil;  // expected profile, relative to the test's lad folder
};

class ProfilGry : public E2e, public ::testing::WithParamInterface<Lokalne> {};

TEST_P(ProfilGry, TheProfileFolderFollowsLocalAppData) {
    rejestrator(); // the installation it makes is not looked at
    const std::wstring lokalne = lad + GetParam().dopisek;
    zalozKatalogi(lokalne);
    ustaw(L"LOCALAPPDATA", lokalne);
    przegladarka(pf, true);
    const Przebieg p = start();
    const std::wstring profil = lad + GetParam().profil;
    const auto n = zapisy(L"msedge", 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(wszystkie(n[0], "arg").at(1), "--user-data-dir=" + u(profil));
    EXPECT_TRUE(jestKatalogiem(profil));
}

INSTANTIATE_TEST_SUITE_P(
    E2e, ProfilGry,
    ::testing::Values(
        Lokalne{"TrailingBackslash", L"\\", L"\\Bramor\\Profil"},
        Lokalne{"NonAscii", L"\\Łódź ąę 日本", L"\\Łódź ąę 日本\\Bramor\\Profil"},
        Lokalne{"Deeper260",
                L"\\bardzo-dlugi-folder-0123456789-0123456789-0123456789-0123456789\\bardzo-dlugi-folder-"
                L"0123456789-0123456789-0123456789-0123456789\\bardzo-dlugi-folder-0123456789-0123456789-"
                L"0123456789-0123456789\\bardzo-dlugi-folder-0123456789",
                L"\\bardzo-dlugi-folder-0123456789-0123456789-0123456789-0123456789\\bardzo-dlugi-folder-"
                L"0123456789-0123456789-0123456789-0123456789\\bardzo-dlugi-folder-0123456789-0123456789-"
                L"0123456789-0123456789\\bardzo-dlugi-folder-0123456789\\Bramor\\Profil"}),
    [](const auto& i) { return std::string(i.param.opis); });

// A LOCALAPPDATA that is not absolute: the profile is relative, below the current folder, and nothing is
// installed (it would be below the current folder too, with relative shortcuts and entry).
class BezInstalacji : public E2e, public ::testing::WithParamInterface<WzgledneLokalne> {};

TEST_P(BezInstalacji, TheProfileIsRelativeAndNothingIsInstalled) {
    rejestrator();
    if (GetParam().lokalne)
        ustaw(L"LOCALAPPDATA", GetParam().lokalne);
    else
        usun(L"LOCALAPPDATA");
    przegladarka(pf, false);
    const Przebieg p = start();
    EXPECT_TRUE(p.okna.empty());
    const auto n = zapisy(L"chrome", 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(wszystkie(n[0], "arg").at(1), std::string("--user-data-dir=") + GetParam().profil);
    EXPECT_TRUE(jestKatalogiem(pobrane + GetParam().pod + L"\\Bramor\\Profil"));
    EXPECT_TRUE(zapisy(L"powershell", 0, 0).empty());
    EXPECT_FALSE(jest(pobrane + GetParam().pod + L"\\Programs"));
}

INSTANTIATE_TEST_SUITE_P(E2e, BezInstalacji, ::testing::ValuesIn(wzgledneLokalne),
                         [](const auto& i) { return std::string(i.param.opis); });

// Relative program folders ("." and a bare "C:") would lead the browser search into the current folder, the
// download folder: a browser planted there is never started.
TEST_F(Gra, RelativeProgramFoldersNeverLeadToTheDownloadFolder) {
    ustaw(L"ProgramFiles(x86)", L".");
    for (const std::wstring& n : zmienneProgramFiles()) ustaw(n, L"C:");
    ASSERT_EQ(pobrane.substr(0, 2), L"C:");
    przegladarka(pobrane, true);
    const Przebieg p = startZainstalowanego();
    EXPECT_TRUE(p.okna.empty());
    EXPECT_TRUE(zapisy(L"msedge", 0, 0).empty());
    EXPECT_EQ(zapisy(L"rundll32", 1).size(), 1u);
}

TEST_F(Gra, RemovalSwitchAsSecondArgumentIsAnOrdinaryStart) {
    przegladarka(pf, true);
    const Przebieg p = startZainstalowanego(L" --cos --odinstaluj");
    EXPECT_TRUE(p.okna.empty());
    EXPECT_EQ(zapisy(L"msedge", 1).size(), 1u);
}
