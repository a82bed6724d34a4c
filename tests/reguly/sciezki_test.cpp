// Path joining and cleaning, absolute paths and the extended-length form.
#include "sciezki.h"
#include <gtest/gtest.h>

TEST(Sciezki, JoiningAndCleaning) {
    const struct {
        std::vector<std::string_view> elementy;
        const char* wynik;
    } przypadki[] = {
        {{"C:\\Users\\ala\\AppData\\Local", "Programs", "Bramor"},
         "C:\\Users\\ala\\AppData\\Local\\Programs\\Bramor"},
        {{"C:\\Users\\ala\\AppData\\Local\\", "Programs", "Bramor"},
         "C:\\Users\\ala\\AppData\\Local\\Programs\\Bramor"},
        {{"C:", "Programs", "Bramor"}, "C:Programs\\Bramor"},
        {{"C:", "\\f"}, "C:\\f"},
        {{"\\\\serwer\\udzial\\ala\\Local", "Programs", "Bramor"},
         "\\\\serwer\\udzial\\ala\\Local\\Programs\\Bramor"},
        {{"//serwer/udzial/ala", "x"}, "\\\\serwer\\udzial\\ala\\x"},
        {{"", "Programs", "Bramor"}, "Programs\\Bramor"},
        {{"", "Bramor", "Profil"}, "Bramor\\Profil"},
        {{"", ""}, ""},
        {{"C:/Users//ala/./x/../Local", "Programs"}, "C:\\Users\\ala\\Local\\Programs"},
        {{"C:\\", "..", "a"}, "C:\\a"},
        {{"..\\a", "..", "..", "b"}, "..\\..\\b"},
        {{"a\\", "\\\\b"}, "a\\b"},
        {{"a", "\\b"}, "a\\b"},
        {{"C:\\a\\"}, "C:\\a"},
        {{"C:\\"}, "C:\\"},
        {{"C:\\a", "b."}, "C:\\a\\b."},
        {{"Łódź", "ąę", "日本"}, "Łódź\\ąę\\日本"},
    };
    for (const auto& p : przypadki) {
        std::string wynik;
        switch (p.elementy.size()) {
        case 1:
            wynik = polacz({p.elementy[0]});
            break;
        case 2:
            wynik = polacz({p.elementy[0], p.elementy[1]});
            break;
        case 3:
            wynik = polacz({p.elementy[0], p.elementy[1], p.elementy[2]});
            break;
        default:
            wynik = polacz({p.elementy[0], p.elementy[1], p.elementy[2], p.elementy[3]});
        }
        EXPECT_EQ(wynik, p.wynik) << p.elementy[0];
    }
    EXPECT_EQ(wyczysc("a\\.."), ".");
    EXPECT_EQ(wyczysc("C:a\\.."), "C:.");
    EXPECT_EQ(wyczysc("\\..\\a"), "\\a");
    // A relative path never turns into one on a volume: its first element holding a colon keeps ".\".
    EXPECT_EQ(wyczysc(".\\C:"), ".\\C:");
    EXPECT_EQ(wyczysc("x\\..\\C:\\w"), ".\\C:\\w");
    EXPECT_EQ(wyczysc("./C:/w/"), ".\\C:\\w");
    EXPECT_EQ(polacz({".\\C:\\w", "powershell.exe"}), ".\\C:\\w\\powershell.exe");
    EXPECT_EQ(polacz({".\\C:\\w", "Programs", "Bramor"}), ".\\C:\\w\\Programs\\Bramor");
    EXPECT_FALSE(bezwzgledna(polacz({"x\\..\\C:\\w", "Programs", "Bramor"})));

    // Cleaning is idempotent and keeps the kind of path: relative, rooted, or on a volume.
    const auto rodzaj = [](std::string_view p) {
        const size_t w = dlugoscWoluminu(p);
        return std::pair(w, w < p.size() && separator(p[w]));
    };
    for (const char* p : {".\\C:", "x\\..\\C:\\w", "x\\..\\C:", "a\\..\\..\\C:x",
                          "C:\\..\\D:", "C:a\\..\\D:", "\\a\\..\\C:", "\\\\s\\u\\..\\C:", "..\\C:", "a:b\\c",
                          ".", "", "C:", "C:\\", "\\\\s\\u", "a/./b/../../c"}) {
        const std::string c = wyczysc(p);
        EXPECT_EQ(wyczysc(c), c) << p;
        EXPECT_EQ(rodzaj(c).second, rodzaj(p).second) << p;
        EXPECT_EQ(rodzaj(c).first > 0, rodzaj(p).first > 0) << p;
    }
}

TEST(Sciezki, AbsoluteAndExtendedLength) {
    for (const char* p : {"C:\\x", "c:/x", "\\\\s\\u", "\\\\s\\u\\x"}) EXPECT_TRUE(bezwzgledna(p)) << p;
    for (const char* p : {"C:x", "C:", "\\x", "x\\y", "", "\\\\s"}) EXPECT_FALSE(bezwzgledna(p)) << p;
    EXPECT_EQ(rozszerzona("C:\\x\\y"), "\\\\?\\C:\\x\\y");
    EXPECT_EQ(rozszerzona("\\\\s\\u\\x"), "\\\\?\\UNC\\s\\u\\x");
    EXPECT_EQ(rozszerzona("\\\\?\\C:\\x"), "\\\\?\\C:\\x");
    EXPECT_EQ(rozszerzona("x\\y"), "x\\y");
    for (const char* p : {"C:\\x\\y", "\\\\s\\u\\x", "x\\y"}) EXPECT_EQ(bezPrzedrostka(rozszerzona(p)), p);
}
