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
} // namespace

// The delayed deletion runs in the installation folder's parent and removes only "Bramor" there; where that
// cannot name the launcher's own folder for sure, nothing is deleted.
TEST(Opoznione, TheFolderTheDeletionRunsIn) {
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
    for (const auto& [katalog, folder] : przypadki)
        EXPECT_EQ(folderUsuwania(katalog, krotkaFolderu), folder) << katalog;
}

// A parent longer than a current folder may be (cmd.exe would not start there) is given in its short form
// where that fits; where it does not, or there is none, as it is, and the deletion goes on as before.
TEST(Opoznione, ALongParentInItsShortForm) {
    // "C:\" and then `n` - 3 letters: `n` UTF-16 units, Polish letters one each.
    const auto folder = [](size_t n, const char* litera) {
        std::string s = "C:\\";
        for (size_t i = 3; i < n; ++i) s += litera;
        return s;
    };
    const std::string krotki = "C:\\USERS\\ALA~1\\APPDATA\\LOCAL\\PROGRA~1";
    const struct {
        const char* opis;
        std::string rodzic, krotka, wynik;
    } przypadki[] = {
        {"258 units, counted in units and not bytes: as it is", folder(258, "ł"), krotki, folder(258, "ł")},
        {"259 units: the short form", folder(259, "a"), krotki, krotki},
        {"no short form: as it is", folder(300, "a"), "", folder(300, "a")},
        {"a short form too long as well: as it is", folder(300, "a"), folder(259, "A"), folder(300, "a")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        krotkieFolderu = {{p.rodzic, p.krotka}};
        EXPECT_EQ(folderUsuwania(p.rodzic + "\\Bramor", krotkaFolderu), p.wynik);
    }
}
