// Simple case folding, against Unicode's own CaseFolding.txt.
#include "wielkosc.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>

TEST(Wielkosc, FoldingMatchesCaseFoldingTxt) {
    std::string plik;
    if (FILE* f = std::fopen(CASEFOLDING, "rb")) {
        char bufor[65536];
        for (size_t n; (n = std::fread(bufor, 1, sizeof bufor, f)) > 0;) plik.append(bufor, n);
        std::fclose(f);
    }
    ASSERT_FALSE(plik.empty()) << "Debian's unicode-data package provides " CASEFOLDING;
    std::map<char32_t, char32_t> mapa;
    for (size_t i = 0; i < plik.size();) {
        size_t k = plik.find('\n', i);
        if (k == std::string::npos) k = plik.size();
        const std::string l = plik.substr(i, k - i);
        i = k + 1;
        if (l.empty() || l[0] == '#') continue;
        const size_t s1 = l.find("; "), s2 = l.find("; ", s1 + 2);
        const std::string status = l.substr(s1 + 2, 1);
        if (status == "C" || status == "S")
            mapa[char32_t(std::stoul(l.substr(0, s1), nullptr, 16))] =
                char32_t(std::stoul(l.substr(s2 + 2), nullptr, 16));
    }
    ASSERT_GT(mapa.size(), 1400u);
    for (char32_t z = 0; z <= 0x10FFFF; ++z) {
        const auto it = mapa.find(z);
        ASSERT_EQ(zloz(z), it == mapa.end() ? z : it->second) << std::hex << unsigned(z);
    }
    EXPECT_TRUE(rowneBezWielkosci("ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"));
    EXPECT_FALSE(rowneBezWielkosci("abc", "abcd"));
}
