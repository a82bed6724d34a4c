// The end-to-end bed: a folder tree standing in for a player's machine, Bramor.exe copied in as if
// downloaded, the real PowerShell engine (laid out by scripts/kroki/uloz-powershell) writing real shortcuts and a
// real uninstall key, recording stand-ins for the browsers and rundll32.exe (and for powershell.exe where a
// test must see how it was started, choose its exit code, or be sure it never ran), and Wine's own cmd.exe.
// The engine's shortcuts and key are the user's own, shared by every test: CTest runs these one at a time.
#pragma once
#include "konfiguracja.h"
#include "nazwy.h"
#include "pomoc.h"
#include "powloka.h"
#include "sciezki_testow.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <shlobj.h>

inline const std::string adresGry = stronaBadanego() + stronaGry;
// The notice of a first installation.
inline const std::string notatka =
    "Bramor jest zainstalowany!\n\nSkrót do gry jest na Pulpicie i w menu Start.\nGra sama się "
    "aktualizuje – zawsze masz najnowszą wersję.\n\nPierwsze uruchomienie potrzebuje internetu, "
    "potem gra działa też bez niego.";

// The removal's question, and its notice.
inline const std::string pytanie =
    "Odinstalować Bramor?\n\nZapisy kariery i rekordy zostaną na komputerze – po ponownej "
    "instalacji będą dalej dostępne.";
inline const std::string usuniety = "Bramor został odinstalowany.";
// What the installation-failure box says before the error text.
inline const std::string nieudana = "Nie udało się zainstalować gry (uruchamiam ją bez instalacji):\n";

// The BRAMOR_ entries of a stand-in's environment, in order.
inline std::vector<std::string> bramorowe(const Nagranie& n) {
    std::vector<std::string> r;
    for (const std::string& e : wszystkie(n, "env"))
        if (e.rfind("BRAMOR_", 0) == 0) r.push_back(e);
    return r;
}

// LOCALAPPDATA values that are not absolute, as the game and the removal meet them: the launcher would work
// below its current folder (the download folder), and neither installs nor deletes anything there.
struct WzgledneLokalne {
    const char* opis;
    const wchar_t* lokalne; // nullptr: not set
    const char* profil;     // the profile as the browser is told
    const wchar_t* pod;     // what LOCALAPPDATA amounts to, below the current folder
};
inline const WzgledneLokalne wzgledneLokalne[] = {{"Unset", nullptr, "Bramor\\Profil", L""},
                                                  {"Relative", L"dane", "dane\\Bramor\\Profil", L"\\dane"},
                                                  {"BareDrive", L"C:", "C:Bramor\\Profil", L""}};

// The bed (pomoc.h: Lozko) below the test's own folder, with the real engine first on PATH, and the shell's
// folders where the engine puts its shortcuts.
class E2e : public ::testing::Test, public Lozko {
  public:
    std::wstring pulpit, programy; // the shell's folders for the engine's shortcuts

    void SetUp() override {
        static_cast<Lozko&>(*this) = zalozLozko(katalogTestu());
        ASSERT_TRUE(jest(silnik() + L"\\powershell.exe")) << "run scripts/kroki/uloz-powershell first";
        ustaw(L"PATH", silnik() + L";" + sciezkaLozka(*this));
        sprzatnij();
        pulpit = folderPowloki(FOLDERID_Desktop);
        programy = folderPowloki(FOLDERID_Programs);
        ASSERT_TRUE(jestKatalogiem(pulpit)) << u(pulpit);
        ASSERT_TRUE(jestKatalogiem(programy)) << u(programy);
    }
    void TearDown() override { sprzatnij(); }

    static std::wstring silnik() { return ::silnik(); }
    void rejestrator() { ::rejestrator(*this); }

    // What an earlier test (or a failed one) may have left in the shared places.
    void sprzatnij() {
        przywrocFolder(FOLDERID_Desktop);
        przywrocFolder(FOLDERID_Programs);
        RegDeleteTreeW(HKEY_CURRENT_USER, kluczWpisu);
        for (const GUID* f : {&FOLDERID_Desktop, &FOLDERID_Programs})
            usunWszystko(folderPowloki(*f) + L"\\Bramor.lnk"); // a folder, where a test made the script fail
        DeleteFileW(L"C:\\Bramor.lnk");
    }

    void ustaw(const std::wstring& nazwa, const std::wstring& wartosc) { ::ustaw(*this, nazwa, wartosc); }
    void usun(const std::wstring& nazwa) { ::usun(*this, nazwa); }
    std::wstring katalogInstalacji() const { return ::katalogInstalacji(*this); }
    std::wstring plikExe() const { return ::plikExe(*this); }
    std::wstring katalogProfilu() const { return lad + L"\\Bramor\\Profil"; }

    // Starts `program` (the downloaded copy unless given) from the downloads folder.
    Przebieg start(const std::wstring& argumenty = L"", std::vector<int> odpowiedzi = {},
                   std::wstring program = {}, DWORD zwlokaMs = 0, DWORD limit = limitMs) {
        if (program.empty()) program = exe;
        Przebieg p = uruchomIOdpowiadaj(program, L"\"" + program + L"\"" + argumenty, env, pobrane,
                                        std::move(odpowiedzi), zwlokaMs, limit);
        EXPECT_EQ(p.blad, "");
        EXPECT_TRUE(p.skonczyl) << "Bramor.exe did not end in time";
        EXPECT_TRUE(p.wszystkieSkonczyly) << "what Bramor.exe started did not end in time";
        EXPECT_EQ(p.kod, 0u);
        for (const Okno& o : p.okna) {
            EXPECT_EQ(o.podpis, "Bramor");
            std::printf("box: %s\n", o.tekst.c_str()); // shown when the test fails
        }
        return p;
    }
    // Starts the installed copy, which installs nothing.
    Przebieg startZainstalowanego(const std::wstring& argumenty = L"", std::vector<int> odpowiedzi = {}) {
        zalozKatalogi(katalogInstalacji());
        kopiujPlik(bramorExe(), plikExe());
        return start(argumenty, std::move(odpowiedzi), plikExe());
    }
    // Brings up the boxes of a situation, each answered as the table says.
    Przebieg doPudelka(const Sytuacja& s) {
        const DoStartu d = przygotuj(*this, s.droga);
        std::vector<int> odpowiedzi;
        for (const Pudelko& p : s.pudelka) odpowiedzi.push_back(p.przycisk);
        return start(d.argumenty, odpowiedzi, d.program);
    }

    std::vector<Nagranie> zapisy(const std::wstring& nazwa, size_t ile = 0, DWORD ms = 10000) {
        return nagrania(nagr, nazwa, ile, ms);
    }
};
