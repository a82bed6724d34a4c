// The end-to-end bed: a folder tree standing in for a player's machine, Bramor.exe copied in as if
// downloaded, the real PowerShell engine (laid out by scripts/uloz-powershell) writing real shortcuts and a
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

// The situations that bring up each box the launcher shows: the notice of a first installation, a failed
// installation, a failed launch, no browser and no web handler, the removal's question and notice.
enum class Droga { notatka, bladInstalacji, bladUruchomienia, brakPrzegladarki, usuniecie };

class E2e : public ::testing::Test {
  protected:
    std::wstring korzen, lad, pf, pf86, bin, pobrane, nagr, exe;
    std::wstring pulpit, programy; // the shell's folders for the engine's shortcuts
    std::vector<std::wstring> env;

    void SetUp() override {
        korzen = katalogTestu();
        lad = korzen + L"\\lad";
        pf = korzen + L"\\pf";
        pf86 = korzen + L"\\pf86";
        bin = korzen + L"\\bin";
        pobrane = korzen + L"\\pobrane";
        nagr = korzen + L"\\nagrania";
        for (const auto& k : {lad, pf, pf86, bin, pobrane, nagr}) zalozKatalogi(k);
        exe = pobrane + L"\\Bramor.exe";
        kopiujPlik(bramorExe(), exe);
        kopiujPlik(nagrywaczExe(), bin + L"\\rundll32.exe");
        env = srodowiskoBez({L"LOCALAPPDATA", L"ProgramFiles", L"ProgramW6432", L"ProgramFiles(x86)", L"PATH",
                             L"PATHEXT", L"NoDefaultCurrentDirectoryInExePath", L"NAGRANIA", L"NAGRYWACZ_KOD",
                             L"NAGRYWACZ_CZEKAJ", L"NAGRYWACZ_CZEKAJ_powershell", L"BRAMOR_BADANY",
                             L"BRAMOR_BADANA_STRONA", L"BRAMOR_ZESTAW", L"BRAMOR_WYNIKI", L"BRAMOR_OBRAZY"});
        ustaw(L"LOCALAPPDATA", lad);
        for (const std::wstring& n : zmienneProgramFiles()) ustaw(n, pf);
        ustaw(L"ProgramFiles(x86)", pf86);
        ASSERT_TRUE(jest(silnik() + L"\\powershell.exe")) << "run scripts/uloz-powershell first";
        ustaw(L"PATH", silnik() + L";" + bin + L";C:\\windows\\system32;C:\\windows");
        ustaw(L"PATHEXT", L".COM;.EXE;.BAT;.CMD");
        ustaw(L"NAGRANIA", nagr);
        sprzatnij();
        pulpit = folderPowloki(FOLDERID_Desktop);
        programy = folderPowloki(FOLDERID_Programs);
        ASSERT_TRUE(jestKatalogiem(pulpit)) << u(pulpit);
        ASSERT_TRUE(jestKatalogiem(programy)) << u(programy);
    }
    void TearDown() override { sprzatnij(); }

    // The engine: in the suite, the Windows build of PowerShell 7 laid out for Wine; in the kit, the system's
    // own Windows PowerShell, where Windows keeps it.
    static std::wstring silnik() {
        if (zestaw().empty()) return sciezkaBudowy(POWERSHELL_DIR);
        return zmiennaTestu(L"SystemRoot") + L"\\System32\\WindowsPowerShell\\v1.0";
    }
    // The recording stand-in in place of the engine, first on PATH.
    void rejestrator() {
        kopiujPlik(nagrywaczExe(), bin + L"\\powershell.exe");
        ustaw(L"PATH", bin + L";C:\\windows\\system32;C:\\windows");
    }

    // What an earlier test (or a failed one) may have left in the shared places.
    void sprzatnij() {
        przywrocFolder(FOLDERID_Desktop);
        przywrocFolder(FOLDERID_Programs);
        RegDeleteTreeW(HKEY_CURRENT_USER, kluczWpisu);
        for (const GUID* f : {&FOLDERID_Desktop, &FOLDERID_Programs})
            usunWszystko(folderPowloki(*f) + L"\\Bramor.lnk"); // a folder, where a test made the script fail
        DeleteFileW(L"C:\\Bramor.lnk");
    }

    void ustaw(const std::wstring& nazwa, const std::wstring& wartosc) {
        usun(nazwa);
        env.push_back(nazwa + L"=" + wartosc);
    }
    void usun(const std::wstring& nazwa) {
        std::erase_if(env, [&](const std::wstring& e) { return maNazwe(e, nazwa); });
    }

    std::wstring katalogInstalacji() const { return lad + L"\\Programs\\Bramor"; }
    std::wstring plikExe() const { return katalogInstalacji() + L"\\Bramor.exe"; }
    std::wstring katalogProfilu() const { return lad + L"\\Bramor\\Profil"; }

    // A browser stand-in at `baza`\<elements>.
    std::wstring przegladarka(const std::wstring& baza, bool edge) {
        const std::wstring k =
            baza + (edge ? L"\\Microsoft\\Edge\\Application" : L"\\Google\\Chrome\\Application");
        zalozKatalogi(k);
        const std::wstring p = k + (edge ? L"\\msedge.exe" : L"\\chrome.exe");
        kopiujPlik(nagrywaczExe(), p);
        return p;
    }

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
    // Brings up the boxes of a situation, with the recording engine.
    Przebieg doPudelka(Droga droga) {
        rejestrator();
        switch (droga) {
        case Droga::notatka:
            return start();
        case Droga::bladInstalacji:
            zalozKatalogi(plikExe() + L".nowy");
            return start();
        case Droga::bladUruchomienia:
            zalozKatalogi(pf86 + L"\\Microsoft\\Edge\\Application\\msedge.exe");
            return startZainstalowanego();
        case Droga::brakPrzegladarki:
            DeleteFileW((bin + L"\\rundll32.exe").c_str());
            ustaw(L"PATH", bin);
            return startZainstalowanego();
        case Droga::usuniecie:
            break;
        }
        return startZainstalowanego(L" --odinstaluj", {IDYES});
    }

    std::vector<Nagranie> zapisy(const std::wstring& nazwa, size_t ile = 0, DWORD ms = 10000) {
        return nagrania(nagr, nazwa, ile, ms);
    }
};
