// What the shortcuts and the uninstall entry get: the paths as they are, their short forms, or the reason.
#include "skrot.h"
#include <gtest/gtest.h>
#include <map>

namespace {
// The short forms of the fake volume, and which paths were asked for.
std::map<std::string, std::string> krotkie;
std::vector<std::string> pytane;
std::string krotkaTestu(const std::string& sciezka) {
    pytane.push_back(sciezka);
    const auto k = krotkie.find(sciezka);
    return k == krotkie.end() ? std::string() : k->second;
}
// A folder of exactly `n` UTF-16 units, "C:\" and then `litera` repeated.
std::string folder(size_t n, const char* litera = "a") {
    std::string s = "C:\\";
    for (size_t i = 3; i < n; ++i) s += litera;
    return s;
}
} // namespace

TEST(Skrot, LongFormsShortFormsOrTheReason) {
    const std::string krotki = "C:\\USERS\\ALA~1\\APPDATA\\LOCAL\\PROGRA~1\\Bramor";
    // 259 units, "Bramor.exe" included: Polish letters are two bytes each in UTF-8, one unit in UTF-16.
    const std::string polski = folder(259 - 11, "ł");
    const struct {
        const char* opis;
        std::string katalog;
        std::map<std::string, std::string> krotkie;
        std::string exe, katalogWynik;
        Blad blad;
        bool pyta; // whether the volume is asked for short forms: only when the paths do not fit
    } przypadki[] = {
        {"both fit", folder(200), {}, folder(200) + "\\Bramor.exe", folder(200), std::nullopt, false},
        {"259 units fit, in UTF-16 units and not bytes",
         polski,
         {},
         polski + "\\Bramor.exe",
         polski,
         std::nullopt,
         false},
        {"the file one unit over: the short forms",
         folder(249),
         {{folder(249) + "\\Bramor.exe", krotki + "\\Bramor.exe"}, {folder(249), krotki}},
         krotki + "\\Bramor.exe",
         krotki,
         std::nullopt,
         true},
        {"the short form too long as well",
         folder(300),
         {{folder(300) + "\\Bramor.exe", folder(270) + "\\BRAMOR.EXE"}, {folder(300), folder(270)}},
         folder(270) + "\\BRAMOR.EXE",
         folder(270),
         "ścieżka za długa na skrót (281 znaków, najwyżej 259)",
         true},
        {"no short forms on the volume",
         folder(300),
         {},
         folder(300) + "\\Bramor.exe",
         folder(300),
         "ścieżka za długa na skrót (311 znaków, najwyżej 259)",
         true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        krotkie = p.krotkie;
        pytane.clear();
        const DoSkrotu d = doSkrotu(p.katalog + "\\Bramor.exe", p.katalog, krotkaTestu);
        EXPECT_EQ(d.exe, p.exe);
        EXPECT_EQ(d.katalog, p.katalogWynik);
        EXPECT_EQ(d.blad, p.blad);
        EXPECT_EQ(!pytane.empty(), p.pyta);
    }
}

// The count in the reason takes the form Polish gives it, by CLDR's plural rule for Polish ("few": the last
// digit 2-4 but not the last two 12-14; "many": the rest of these).
TEST(Skrot, TheReasonsCountInCorrectPolish) {
    const std::pair<size_t, const char*> przypadki[] = {
        {260, "znaków"}, {262, "znaki"},  {264, "znaki"}, {265, "znaków"}, {272, "znaki"},
        {312, "znaków"}, {314, "znaków"}, {322, "znaki"}, {349, "znaków"}, {1002, "znaki"},
    };
    krotkie.clear();
    for (const auto& [n, slowo] : przypadki) {
        const std::string katalog = folder(n - 11); // and "\\Bramor.exe"
        const DoSkrotu d = doSkrotu(katalog + "\\Bramor.exe", katalog, krotkaTestu);
        EXPECT_EQ(d.blad,
                  "ścieżka za długa na skrót (" + std::to_string(n) + " " + slowo + ", najwyżej 259)");
    }
}
