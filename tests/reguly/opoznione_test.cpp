#include "opoznione.h"
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {
// The short forms of the fake volume the deletion asks.
std::map<std::string, std::string> krotkieFolderu;
std::string krotkaFolderu(const std::string& sciezka) {
    const auto k = krotkieFolderu.find(sciezka);
    return k == krotkieFolderu.end() ? std::string() : k->second;
}
// The two forms of the command, by how they begin; what they do is tried with the real cmd.exe.
const std::string wzgledne = "/d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q Bramor & (if exist Bramor ";
const std::string przezZmienna =
    "/d /v:off /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q \"%BRAMOR_USUN%\" & (if exist \"%BRAMOR_USUN%\" ";
bool zaczyna(const std::string& s, const std::string& poczatek) {
    return s.compare(0, poczatek.size(), poczatek) == 0;
}
} // namespace

// The delayed deletion runs in the installation folder's parent and removes only "Bramor" there; where that
// cannot name the launcher's own folder for sure, nothing is deleted.
TEST(Opoznione, TheFolderTheDeletionRunsIn) {
    krotkieFolderu.clear();
    const std::pair<const char*, const char*> przypadki[] = {
        {"C:\\Users\\ala\\AppData\\Local\\Programs\\Bramor", "C:\\Users\\ala\\AppData\\Local\\Programs"},
        {"D:\\Bramor", "D:\\"},
        {"C:\\a b&c^d!e %X%\\Programs\\Bramor", "C:\\a b&c^d!e %X%\\Programs"},
        {"Programs\\Bramor", ""},                            // LOCALAPPDATA unset
        {"dane\\Programs\\Bramor", ""},                      // relative
        {"C:Programs\\Bramor", ""},                          // a bare drive
        {".\\C:\\w\\Programs\\Bramor", ""},                  // only looks absolute
        {"\\Programs\\Bramor", ""},                          // rooted, no drive
        {"\\\\serwer\\udzial\\Local\\Programs\\Bramor", ""}, // a network path
        {"C:\\Programs\\Inny", ""},                          // not the launcher's folder name
        {"C:\\", ""},
    };
    for (const auto& [katalog, folder] : przypadki) {
        const Usuniecie u = usuniecie(katalog, krotkaFolderu);
        EXPECT_EQ(u.katalog, folder) << katalog;
        EXPECT_TRUE(*folder ? zaczyna(u.polecenie, wzgledne) : u.polecenie.empty()) << katalog;
        EXPECT_EQ(u.polecenie.find(":\\"), std::string::npos) << katalog; // no path in the command
        EXPECT_TRUE(u.dodatki.empty()) << katalog;
    }
}

// Where the deepest path below the parent, "\Bramor\Bramor.exe.nowy" (23 units), would pass 259 units, a
// relative name cannot reach it: the parent's short form where that fits, else the extended-length path by a
// variable, from the volume's root. Lengths in UTF-16 units, not bytes.
TEST(Opoznione, ADeepParentInItsShortFormOrByItsExtendedPath) {
    // "C:\" and then `n` - 3 letters: `n` UTF-16 units, Polish letters one each.
    const auto folder = [](size_t n, const char* litera) {
        std::string s = "C:\\";
        for (size_t i = 3; i < n; ++i) s += litera;
        return s;
    };
    const std::string krotki = "C:\\USERS\\ALA~1\\APPDATA\\LOCAL\\PROGRA~1";
    const struct {
        const char* opis;
        std::string rodzic, krotka;
        bool wKrotkim, przezZmienna;
    } przypadki[] = {
        {"236 units of Polish letters: as it is", folder(236, "ł"), krotki, false, false},
        {"237 units: the short form", folder(237, "a"), krotki, true, false},
        {"258 units: the short form", folder(258, "a"), krotki, true, false},
        {"300 units: the short form", folder(300, "a"), krotki, true, false},
        {"237 units, no short form: by the variable", folder(237, "ą"), "", false, true},
        {"300 units, a short form too deep as well: by the variable", folder(300, "a"), folder(237, "A"),
         false, true},
        {"300 units, a short form of 236: the short form", folder(300, "a"), folder(236, "A"), true, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        krotkieFolderu = {{p.rodzic, p.krotka}};
        const Usuniecie u = usuniecie(p.rodzic + "\\Bramor", krotkaFolderu);
        if (p.przezZmienna) {
            EXPECT_EQ(u.katalog, "C:\\");
            EXPECT_TRUE(zaczyna(u.polecenie, przezZmienna)) << u.polecenie;
            EXPECT_EQ(u.dodatki, std::vector<std::string>{"BRAMOR_USUN=\\\\?\\" + p.rodzic + "\\Bramor"});
        } else {
            EXPECT_EQ(u.katalog, p.wKrotkim ? p.krotka : p.rodzic);
            EXPECT_TRUE(zaczyna(u.polecenie, wzgledne)) << u.polecenie;
            EXPECT_TRUE(u.dodatki.empty());
        }
    }
}
