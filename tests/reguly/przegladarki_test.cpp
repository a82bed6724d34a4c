#include "przegladarki.h"
#include <gtest/gtest.h>
#include <set>

// Edge anywhere beats Chrome anywhere; for one browser the 32-bit folder, then the native one, then the
// user's; an unset variable adds no candidate.
namespace {
std::set<std::string> zainstalowane;
bool zainstalowana(std::string_view p) {
    return zainstalowane.count(std::string(p)) > 0;
}
} // namespace

TEST(Przegladarki, CandidatesAndTheFirstThatExists) {
    const std::string e = "\\Microsoft\\Edge\\Application\\msedge.exe",
                      c = "\\Google\\Chrome\\Application\\chrome.exe";
    EXPECT_EQ(kandydaciPrzegladarki("C:\\PF86", "C:\\PF\\", "C:\\U\\Local"),
              (std::vector<std::string>{"C:\\PF86" + e, "C:\\PF" + e, "C:\\U\\Local" + e, "C:\\PF86" + c,
                                        "C:\\PF" + c, "C:\\U\\Local" + c}));
    EXPECT_EQ(kandydaciPrzegladarki("", "C:\\PF", ""),
              (std::vector<std::string>{"C:\\PF" + e, "C:\\PF" + c}));
    EXPECT_EQ(kandydaciPrzegladarki("", "", ""), std::vector<std::string>{});
    // A base that is not absolute would be found below the current folder: it adds nothing.
    EXPECT_EQ(kandydaciPrzegladarki("C:", ".", "Programy"), std::vector<std::string>{});
    EXPECT_EQ(kandydaciPrzegladarki("\\Program Files", "C:PF", "\\\\serwer\\u\\Local"),
              (std::vector<std::string>{"\\\\serwer\\u\\Local" + e, "\\\\serwer\\u\\Local" + c}));

    const struct {
        const char* opis;
        const char* pf86;
        std::set<std::string> zainstalowane;
        std::string wynik;
    } przypadki[] = {
        {"Edge for the user over Chrome in Program Files",
         "C:\\PF86",
         {"C:\\PF" + c, "C:\\U" + e},
         "C:\\U" + e},
        {"32-bit, then native, then the user's",
         "C:\\PF86",
         {"C:\\U" + c, "C:\\PF" + c, "C:\\PF86" + c},
         "C:\\PF86" + c},
        {"native before the user's", "C:\\PF86", {"C:\\U" + e, "C:\\PF" + e}, "C:\\PF" + e},
        {"no ProgramFiles(x86)", "", {"C:\\PF86" + e, "C:\\U" + e}, "C:\\U" + e},
        {"none", "C:\\PF86", {"C:\\Inne" + e}, ""},
    };
    for (const auto& p : przypadki) {
        zainstalowane = p.zainstalowane;
        EXPECT_EQ(wybierzPrzegladarke(p.pf86, "C:\\PF", "C:\\U", zainstalowana), p.wynik) << p.opis;
    }
}
