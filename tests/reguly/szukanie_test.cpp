// The program search's own rules (its run on a disk: tests/system).
#include "szukanie.h"
#include <gtest/gtest.h>

TEST(Szukanie, ExtensionsAndPathEntries) {
    EXPECT_EQ(rozszerzenia(""), (std::vector<std::string>{".com", ".exe", ".bat", ".cmd"}));
    EXPECT_EQ(rozszerzenia(".COM;.EXE"), (std::vector<std::string>{".com", ".exe"}));
    EXPECT_EQ(rozszerzenia("exe;;.CoM;"), (std::vector<std::string>{".exe", ".com"}));
    EXPECT_EQ(rozszerzenia(";"), std::vector<std::string>{});
    EXPECT_EQ(wpisyPath("a;\"b;c\";;\"d\"e"), (std::vector<std::string>{"a", "b;c", "", "de"}));
    EXPECT_EQ(wpisyPath(""), std::vector<std::string>{""});
}

// A file system where every "w\x.exe" exists, whatever leads to it: only the search's own rules decide.
TEST(Szukanie, ARelativeEntryThatLooksLikeAVolumeIsNeverRun) {
    const Otoczenie o{".\\C:\\w", ".EXE", true,
                      [](const std::string& p) { return p.ends_with("\\w\\x.exe"); },
                      [](const std::string&, const std::string&) { return false; }};
    const Program p = szukaj("x", o);
    EXPECT_EQ(p.sciezka, "");
    EXPECT_EQ(p.blad, "exec: \"x\": cannot run executable found relative to current directory");
    const Otoczenie bezwzgledny{"C:\\w", ".EXE", true, o.plik, o.tenSam};
    EXPECT_EQ(szukaj("x", bezwzgledny).sciezka, "C:\\w\\x.exe");
}
