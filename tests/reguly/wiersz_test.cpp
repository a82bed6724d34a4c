// Splitting and quoting command lines.
#include "wiersz.h"
#include "wiersz_przypadki.h"
#include <gtest/gtest.h>

TEST(Wiersz, Splitting) {
    for (const auto& p : przypadkiWiersza) EXPECT_EQ(podziel(p.wiersz), p.argumenty) << p.wiersz;
}

TEST(Wiersz, QuotingRoundTrips) {
    for (const std::string a : argumentyDoZacytowania) {
        const std::string wiersz = "prog " + zacytuj(a) + " koniec";
        EXPECT_EQ(podziel(wiersz), (std::vector<std::string>{"prog", a, "koniec"})) << wiersz;
    }
    // The shortest form is what the recorded command lines in the end-to-end tests compare whole.
    EXPECT_EQ(zacytuj("abc"), "abc");
    EXPECT_EQ(zacytuj("a b\\"), "\"a b\\\\\"");
    EXPECT_EQ(zacytuj("a\\b"), "a\\b");
    EXPECT_EQ(wierszPolecen("C:\\Program Files\\x.exe", {"a", ""}), "\"C:\\Program Files\\x.exe\" a \"\"");
}
