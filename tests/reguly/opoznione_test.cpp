#include "opoznione.h"
#include <gtest/gtest.h>
#include <map>

namespace {
// The short forms of the fake volume the deletion asks.
std::map<std::string, std::string> krotkieFolderu;
std::string krotkaFolderu(const std::string& sciezka) {
    const auto k = krotkieFolderu.find(sciezka);
    return k == krotkieFolderu.end() ? std::string() : k->second;
}
const char systemowy[] = "C:\\Windows\\System32";
// The two whole commands, written out: a pause of two seconds (three echo requests), the first try, then five
// more, each a second after the one before, while the folder is still there. What they do is tried with the
// real cmd.exe (tests/system/wyrocznie_test.cpp).
const std::string wzgledne = "/d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q Bramor"
                             " & (if exist Bramor (ping 127.0.0.1 -n 2 >nul & rmdir /s /q Bramor))"
                             " & (if exist Bramor (ping 127.0.0.1 -n 2 >nul & rmdir /s /q Bramor))"
                             " & (if exist Bramor (ping 127.0.0.1 -n 2 >nul & rmdir /s /q Bramor))"
                             " & (if exist Bramor (ping 127.0.0.1 -n 2 >nul & rmdir /s /q Bramor))"
                             " & (if exist Bramor (ping 127.0.0.1 -n 2 >nul & rmdir /s /q Bramor))";
const std::string przezZmienna =
    "/d /v:off /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q \"%BRAMOR_USUN%\""
    " & (if exist \"%BRAMOR_USUN%\" (ping 127.0.0.1 -n 2 >nul & rmdir /s /q \"%BRAMOR_USUN%\"))"
    " & (if exist \"%BRAMOR_USUN%\" (ping 127.0.0.1 -n 2 >nul & rmdir /s /q \"%BRAMOR_USUN%\"))"
    " & (if exist \"%BRAMOR_USUN%\" (ping 127.0.0.1 -n 2 >nul & rmdir /s /q \"%BRAMOR_USUN%\"))"
    " & (if exist \"%BRAMOR_USUN%\" (ping 127.0.0.1 -n 2 >nul & rmdir /s /q \"%BRAMOR_USUN%\"))"
    " & (if exist \"%BRAMOR_USUN%\" (ping 127.0.0.1 -n 2 >nul & rmdir /s /q \"%BRAMOR_USUN%\"))";
const std::string bezBiezacego = "NoDefaultCurrentDirectoryInExePath=1";

// What the deletion must be, by its form: `folder` empty for none.
void jak(const Usuniecie& u, const std::string& folder, const std::string& zmienna) {
    EXPECT_FALSE(u.zaGleboko);
    EXPECT_EQ(u.katalog, folder);
    if (folder.empty()) {
        EXPECT_EQ(u.polecenie, "");
        EXPECT_TRUE(u.dodatki.empty());
    } else if (zmienna.empty()) {
        EXPECT_EQ(u.polecenie, wzgledne);
        EXPECT_EQ(u.dodatki, std::vector<std::string>{bezBiezacego});
    } else {
        EXPECT_EQ(u.polecenie, przezZmienna);
        EXPECT_EQ(u.dodatki, (std::vector<std::string>{bezBiezacego, "BRAMOR_USUN=" + zmienna}));
    }
}
} // namespace

// The delayed deletion removes only "Bramor": from its parent by that name, or from the system folder by its
// extended-length path where no relative name may (a drive's root, a network share, which cmd.exe refuses
// as its folder); where it cannot name the launcher's own folder for sure, nothing is deleted.
TEST(Opoznione, TheFolderTheDeletionRunsIn) {
    krotkieFolderu.clear();
    const struct {
        const char* katalog;
        const char* folder;  // where cmd.exe runs; empty: nothing is deleted
        const char* zmienna; // BRAMOR_USUN's value; empty: the relative form
    } przypadki[] = {
        {"C:\\Users\\ala\\AppData\\Local\\Programs\\Bramor", "C:\\Users\\ala\\AppData\\Local\\Programs", ""},
        {"C:\\a b&c^d!e %X%\\Programs\\Bramor", "C:\\a b&c^d!e %X%\\Programs", ""},
        {"\\\\?\\C:\\Users\\ala\\Programs\\Bramor", "C:\\Users\\ala\\Programs", ""}, // given extended
        {"D:\\Bramor", systemowy, "\\\\?\\D:\\Bramor"},                              // a drive's root
        {"\\\\serwer\\udzial\\Local\\Programs\\Bramor", systemowy,
         "\\\\?\\UNC\\serwer\\udzial\\Local\\Programs\\Bramor"},
        {"\\\\?\\UNC\\serwer\\udzial\\Programs\\Bramor", systemowy,
         "\\\\?\\UNC\\serwer\\udzial\\Programs\\Bramor"},
        {"Programs\\Bramor", "", ""},           // LOCALAPPDATA unset
        {"dane\\Programs\\Bramor", "", ""},     // relative
        {"C:Programs\\Bramor", "", ""},         // a bare drive
        {".\\C:\\w\\Programs\\Bramor", "", ""}, // only looks absolute
        {"\\Programs\\Bramor", "", ""},         // rooted, no drive
        {"\\\\?\\Volume{0123}\\Bramor", "", ""},
        {"C:\\Programs\\Inny", "", ""}, // not the launcher's folder name
        {"C:\\", "", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.katalog);
        jak(usuniecie(p.katalog, krotkaFolderu, systemowy), p.folder, p.zmienna);
    }
}

// Where the deepest path below the parent, "\Bramor\Bramor.exe.nowy" (23 units), would pass 259 units, a
// relative name cannot reach it: the parent's short form where that fits, else the extended-length path by a
// variable, while cmd.exe's whole command, the variable expanded at each of its eleven places, fits its 8191
// units; past that, nothing is started, and the player is told. Lengths in UTF-16 units, not bytes.
TEST(Opoznione, ADeepParentInItsShortFormByItsExtendedPathOrNotAtAll) {
    // "C:\" and then `n` - 3 letters: `n` UTF-16 units, Polish letters one each.
    const auto folder = [](size_t n, const char* litera) {
        std::string s = "C:\\";
        for (size_t i = 3; i < n; ++i) s += litera;
        return s;
    };
    // The longest parent the variable's form takes: "cmd.exe " and the command, the variable (13) replaced
    // eleven times by "\\?\" + the parent + "\Bramor".
    const size_t razy = 11, najdluzszy = (8191 - 8 - przezZmienna.size()) / razy + 13 - 4 - 7;
    const std::string krotki = "C:\\USERS\\ALA~1\\APPDATA\\LOCAL\\PROGRA~1";
    const struct {
        const char* opis;
        std::string rodzic, krotka;
        int forma; // 0 as it is, 1 the short form, 2 by the variable, 3 too deep
    } przypadki[] = {
        {"236 units of Polish letters: as it is", folder(236, "ł"), krotki, 0},
        {"237 units: the short form", folder(237, "a"), krotki, 1},
        {"258 units: the short form", folder(258, "a"), krotki, 1},
        {"300 units: the short form", folder(300, "a"), krotki, 1},
        {"300 units, a short form of 236: the short form", folder(300, "a"), folder(236, "A"), 1},
        {"237 units, no short form: by the variable", folder(237, "ą"), "", 2},
        {"300 units, a short form too deep as well: by the variable", folder(300, "a"), folder(237, "A"), 2},
        {"the longest the command takes, in Polish letters: by the variable", folder(najdluzszy, "ż"), "", 2},
        {"a unit more: too deep", folder(najdluzszy + 1, "ż"), "", 3},
        {"a thousand units: too deep", folder(1000, "a"), "", 3},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        krotkieFolderu = {{p.rodzic, p.krotka}};
        const Usuniecie u = usuniecie(p.rodzic + "\\Bramor", krotkaFolderu, systemowy);
        switch (p.forma) {
        case 0:
            jak(u, p.rodzic, "");
            break;
        case 1:
            jak(u, p.krotka, "");
            break;
        case 2:
            jak(u, systemowy, "\\\\?\\" + p.rodzic + "\\Bramor");
            break;
        default:
            EXPECT_TRUE(u.zaGleboko);
            EXPECT_EQ(u.katalog, "");
            EXPECT_EQ(u.polecenie, "");
        }
    }
    EXPECT_GT(najdluzszy, 476u); // deeper than the command with sixteen copies of the path took
}
