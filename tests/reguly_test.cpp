// The rules that need no Windows: paths, command lines, case folding, UTF-16 and Base64, the environment
// merge, the program search order and link walking. Expected values come from the rules' own tables or from
// the system's implementations (CommandLineToArgvW, CryptBinaryToString, MultiByteToWideChar,
// CaseFolding.txt).
#include "bledy.h"
#include "kodowanie.h"
#include "linki.h"
#include "miejsce.h"
#include "opoznione.h"
#include "pomoc.h"
#include "przegladarki.h"
#include "sciezki.h"
#include "sciezki_testow.h"
#include "srodowisko.h"
#include "szukanie.h"
#include "usuwanie.h"
#include "utf.h"
#include "wielkosc.h"
#include "wiersz.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <shellapi.h>
#include <wincrypt.h>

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

namespace {
std::vector<std::string> systemowo(const std::string& wiersz) {
    int n = 0;
    LPWSTR* a = CommandLineToArgvW(w(wiersz).c_str(), &n);
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back(u(a[i]));
    LocalFree(a);
    return r;
}
} // namespace

TEST(Wiersz, Splitting) {
    const struct {
        const char* wiersz;
        std::vector<std::string> argumenty;
        bool jakSystem; // CommandLineToArgvW agrees on the arguments after the program name; where it does
                        // not, the row follows this rule (the C runtime's), as the comment says
    } przypadki[] = {
        {"prog a b", {"prog", "a", "b"}, true},
        {"prog \"a b\" c", {"prog", "a b", "c"}, true},
        {"prog a\\\\\"b c\" d", {"prog", "a\\b c", "d"}, true},
        {"prog a\\\"b", {"prog", "a\"b"}, true},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}, true},
        {"prog a\\b\\\\c", {"prog", "a\\b\\\\c"}, true},
        {"prog a\\\\", {"prog", "a\\\\"}, true},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}, false}, // "" inside quotes: Windows versions differ
        {"prog \"niedomkniety ogon", {"prog", "niedomkniety ogon"}, true},
        {"prog \"\"", {"prog", ""}, true},
        {"  prog\t a  ", {"prog", "a"}, false}, // CommandLineToArgvW: an empty name, then "prog"
        {"prog ł\"日 本\"", {"prog", "ł日 本"}, true},
        {"\"C:\\Program Files\\Bramor.exe\" --odinstaluj",
         {"C:\\Program Files\\Bramor.exe", "--odinstaluj"},
         true},
        {"pr\"o g\" x", {"pro g", "x"}, false}, // CommandLineToArgvW: "pr\"o", then "g x"
        {"", {}, false},                        // CommandLineToArgvW: the module's path
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(podziel(p.wiersz), p.argumenty) << p.wiersz;
        if (!p.jakSystem) continue;
        const auto s = systemowo(p.wiersz);
        EXPECT_EQ(std::vector<std::string>(s.begin() + 1, s.end()),
                  std::vector<std::string>(p.argumenty.begin() + 1, p.argumenty.end()))
            << p.wiersz;
    }
}

TEST(Wiersz, QuotingRoundTripsThroughBothSplitters) {
    for (const std::string a : {"", "a", "a b", "a\"b", "a\\", "a\\ b\\", "\\\\serwer\\udzial\\", "\"",
                                "\\\"", "tab\there", "ł日本 x", "a\\\\\"b", "C:\\Program Files\\",
                                "--user-data-dir=C:\\a b\\", "%PATH%&^!", "\\\\\\", "\" \""}) {
        const std::string wiersz = "prog " + zacytuj(a) + " koniec";
        EXPECT_EQ(podziel(wiersz), (std::vector<std::string>{"prog", a, "koniec"})) << wiersz;
        EXPECT_EQ(systemowo(wiersz), (std::vector<std::string>{"prog", a, "koniec"})) << wiersz;
    }
    // The shortest form is what the recorded command lines in the end-to-end tests compare whole.
    EXPECT_EQ(zacytuj("abc"), "abc");
    EXPECT_EQ(zacytuj("a b\\"), "\"a b\\\\\"");
    EXPECT_EQ(zacytuj("a\\b"), "a\\b");
    EXPECT_EQ(wierszPolecen("C:\\Program Files\\x.exe", {"a", ""}), "\"C:\\Program Files\\x.exe\" a \"\"");
}

TEST(Wiersz, RemovalSwitchOnTheFirstArgumentWithCaseFolding) {
    for (const char* t :
         {"prog --odinstaluj", "prog --ODINSTALUJ", "prog --odinſtaluj", "prog --OdInStAlUj x y",
          "prog \"--odinstaluj\"", "\"C:\\a b\\Bramor.exe\" --odinstaluj"})
        EXPECT_TRUE(trybUsuwania(t)) << t;
    for (const char* t : {"prog", "", "prog x --odinstaluj", "prog --odinstaluj2", "prog -odinstaluj",
                          "prog --odİnstaluj", "--odinstaluj"})
        EXPECT_FALSE(trybUsuwania(t)) << t;
}

TEST(Wielkosc, FoldingMatchesCaseFoldingTxt) {
    const std::string plik = czytaj(sciezkaBudowy(CASEFOLDING));
    ASSERT_NE(plik, "<brak pliku>") << "Debian's unicode-data package provides " CASEFOLDING;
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

TEST(Kodowanie, Utf16FromUtf8) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } przypadki[] = {
        {"ł", u"ł"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"a\xFF"
         "b",
         u"a\xFFFD"
         "b"},
        {"\xC0\xAF", u"\xFFFD\xFFFD"},           // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"}, // a surrogate
        {"\xE2\x82", u"\xFFFD\xFFFD"},           // cut short
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    };
    for (const auto& p : przypadki) EXPECT_TRUE(naUtf16(p.utf8) == p.utf16) << p.utf8;
    const std::string tekst = "Zażółć gęślą jaźń – 日本 \xF0\x9F\x98\x80";
    EXPECT_EQ(naUtf16(tekst), std::u16string(reinterpret_cast<const char16_t*>(w(tekst).c_str())));
    EXPECT_EQ(naUtf8(naUtf16(tekst)), tekst);
    EXPECT_EQ(naUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
}

TEST(Kodowanie, Base64AgainstRfc4648AndTheSystem) {
    const char* rfc[][2] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"}};
    for (const auto& p : rfc) EXPECT_EQ(base64(p[0]), p[1]);
    std::string bajty;
    for (int n = 1; n < 40; ++n) {
        bajty += char(n * 97 + 13);
        DWORD dl = 0;
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bajty.data()), DWORD(bajty.size()),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &dl);
        std::string sys(dl, '\0');
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bajty.data()), DWORD(bajty.size()),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, sys.data(), &dl);
        sys.resize(dl);
        EXPECT_EQ(base64(bajty), sys);
    }
}

TEST(Kodowanie, ScriptsAreEncodedAsUtf16LeBase64) {
    EXPECT_EQ(zakoduj("ł"), "QgE="); // 0x42 0x01
    EXPECT_EQ(zakoduj(""), "");
    EXPECT_EQ(zakoduj("\xFF"), "/f8="); // U+FFFD
    EXPECT_EQ(zakoduj("\xF0\x9F\x98\x80"), "PdgA3g==");
}

TEST(Srodowisko, LastOccurrenceWinsAndSystemRootIsKept) {
    const struct {
        std::vector<std::string> baza, dodatki, wynik;
    } przypadki[] = {
        {{"A=1", "b=2", "=C:=C:\\x"}, {"B=3"}, {"A=1", "=C:=C:\\x", "B=3", "SYSTEMROOT=C:\\windows"}},
        {{"SystemRoot=C:\\w", "X=1"}, {}, {"SystemRoot=C:\\w", "X=1"}},
        {{"BRAMOR_LNK=Inny.lnk", "X=1"},
         {"BRAMOR_LNK=Bramor.lnk"},
         {"X=1", "BRAMOR_LNK=Bramor.lnk", "SYSTEMROOT=C:\\windows"}},
        {{"A=1", "a=2", "=C:=x", "=D:=y", "=c:=z"}, {}, {"a=2", "=D:=y", "=c:=z", "SYSTEMROOT=C:\\windows"}},
        {{"ŁÓDŹ=1", "łódź=2", "PUSTA="}, {}, {"łódź=2", "PUSTA=", "SYSTEMROOT=C:\\windows"}},
        {{}, {}, {"SYSTEMROOT=C:\\windows"}},
    };
    for (const auto& p : przypadki) EXPECT_EQ(scal(p.baza, p.dodatki, "C:\\windows"), p.wynik);
}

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

TEST(Bledy, ExitStatus) {
    const std::pair<unsigned long, const char*> przypadki[] = {{1, "exit status 1"},
                                                               {5, "exit status 5"},
                                                               {0xFFFF, "exit status 65535"},
                                                               {0x10000, "exit status 0x10000"},
                                                               {0xC0000005, "exit status 0xc0000005"},
                                                               {0xFFFFFFFF, "exit status 0xffffffff"}};
    for (const auto& [kod, tekst] : przypadki) EXPECT_EQ(statusWyjscia(kod), tekst);
}

// A small file system for the link walk: each path is a folder, a file, a symbolic link (with its target)
// or a junction.
namespace {
std::map<std::string, std::pair<Rodzaj, std::string>> fs;
Rodzaj rodzajFs(const std::string& p) {
    const auto it = fs.find(p);
    return it == fs.end() ? Rodzaj::brak : it->second.first;
}
std::optional<std::string> celFs(const std::string& p) {
    return fs.at(p).second;
}
} // namespace

TEST(Linki, SymbolicLinksAreFollowedAndJunctionsOnlyAtTheEnd) {
    fs = {{"C:\\a", {Rodzaj::katalog, ""}},
          {"C:\\a\\b.exe", {Rodzaj::plik, ""}},
          {"C:\\l", {Rodzaj::link, "D:\\x"}},
          {"D:\\x", {Rodzaj::katalog, ""}},
          {"D:\\x\\b.exe", {Rodzaj::plik, ""}},
          {"C:\\a\\rel", {Rodzaj::link, "..\\c"}},
          {"C:\\c", {Rodzaj::katalog, ""}},
          {"C:\\c\\b.exe", {Rodzaj::plik, ""}},
          {"C:\\a\\rooted", {Rodzaj::link, "\\c"}},
          {"C:\\a\\plik", {Rodzaj::link, "b.exe"}},
          {"C:\\j", {Rodzaj::inny, ""}},
          {"C:\\j\\b.exe", {Rodzaj::plik, ""}},
          {"C:\\a\\petla", {Rodzaj::link, "petla"}}};
    const Dostep d{rodzajFs, celFs};
    const std::pair<const char*, std::optional<std::string>> przypadki[] = {
        {"C:\\a\\b.exe", "C:\\a\\b.exe"},
        {"C:\\l\\b.exe", "D:\\x\\b.exe"},
        {"C:\\a\\rel\\b.exe", "C:\\c\\b.exe"},
        {"C:\\a\\rooted\\b.exe", "C:\\c\\b.exe"},
        {"C:\\a\\plik", "C:\\a\\b.exe"},
        {"C:\\a\\.\\x\\..\\b.exe", std::nullopt}, // x is missing
        {"C:\\j", "C:\\j"},
        {"C:\\j\\b.exe", std::nullopt},
        {"C:\\a\\b.exe\\c", std::nullopt},
        {"C:\\a\\petla", std::nullopt},
        {"C:\\brak.exe", std::nullopt},
    };
    for (const auto& [sciezka, wynik] : przypadki) EXPECT_EQ(rozwiazLinki(sciezka, d), wynik) << sciezka;

    // 255 links in a chain are followed; one more is refused.
    fs.clear();
    fs["C:\\k"] = {Rodzaj::katalog, ""};
    fs["C:\\k\\cel"] = {Rodzaj::plik, ""};
    for (int i = 0; i < 256; ++i)
        fs["C:\\k\\l" + std::to_string(i)] = {Rodzaj::link, "l" + std::to_string(i + 1)};
    fs["C:\\k\\l256"] = {Rodzaj::link, "cel"};
    EXPECT_EQ(rozwiazLinki("C:\\k\\l2", d), "C:\\k\\cel");
    EXPECT_EQ(rozwiazLinki("C:\\k\\l1", d), std::nullopt);
}

// Profiles moved to another drive with a directory link: the installed copy knows itself whichever spelling
// it was started under, and a copy elsewhere does not pass for it.
TEST(Linki, TheInstalledCopyKnowsItselfThroughALinkAboveLocalAppData) {
    fs = {{"C:\\Users", {Rodzaj::link, "D:\\Profile"}},
          {"D:\\Profile", {Rodzaj::katalog, ""}},
          {"D:\\Profile\\ala", {Rodzaj::katalog, ""}},
          {"D:\\Profile\\ala\\Local", {Rodzaj::katalog, ""}},
          {"D:\\Profile\\ala\\Local\\Programs", {Rodzaj::katalog, ""}},
          {"D:\\Profile\\ala\\Local\\Programs\\Bramor", {Rodzaj::katalog, ""}},
          {"D:\\Profile\\ala\\Local\\Programs\\Bramor\\Bramor.exe", {Rodzaj::plik, ""}},
          {"D:\\Profile\\ala\\Downloads", {Rodzaj::katalog, ""}},
          {"D:\\Profile\\ala\\Downloads\\Bramor.exe", {Rodzaj::plik, ""}},
          {"C:\\J", {Rodzaj::inny, ""}}};
    const auto rozwiaz = [](const std::string& p) { return rozwiazLinki(p, {rodzajFs, celFs}).value_or(p); };
    const std::string plikExe = "C:\\Users\\ala\\Local\\Programs\\Bramor\\Bramor.exe";
    // The own path as started, and what it installs from (nullopt: it is the installed copy).
    const std::pair<const char*, std::optional<std::string>> przypadki[] = {
        {"C:\\Users\\ala\\Local\\Programs\\Bramor\\Bramor.exe", std::nullopt},
        {"D:\\Profile\\ala\\Local\\Programs\\Bramor\\Bramor.exe", std::nullopt},
        {"\\\\?\\D:\\Profile\\ala\\Local\\Programs\\Bramor\\Bramor.exe", std::nullopt},
        {"d:/profile/ALA/local/programs/bramor/BRAMOR.EXE", std::nullopt},
        {"D:\\Profile\\ala\\Downloads\\Bramor.exe", "D:\\Profile\\ala\\Downloads\\Bramor.exe"},
        {"C:\\Users\\ala\\Downloads\\Bramor.exe", "D:\\Profile\\ala\\Downloads\\Bramor.exe"},
        {"\\\\?\\C:\\Users\\ala\\Downloads\\Bramor.exe", "D:\\Profile\\ala\\Downloads\\Bramor.exe"},
    };
    for (const auto& [wlasna, zrodlo] : przypadki)
        EXPECT_EQ(zrodloInstalacji(wlasna, plikExe, rozwiaz), zrodlo) << wlasna;
    // "." and ".." go before the walk, as Windows drops them: the missing "J" before ".." is never looked at.
    EXPECT_EQ(zrodloInstalacji("C:\\Users\\.\\J\\..\\ala\\Downloads\\Bramor.exe", plikExe, rozwiaz),
              "D:\\Profile\\ala\\Downloads\\Bramor.exe");
    // A junction before the last element cannot be resolved: an own path in the "\\?\" form is still
    // the installed file.
    const std::string zaJunction = "C:\\J\\Programs\\Bramor\\Bramor.exe";
    ASSERT_EQ(rozwiazLinki(zaJunction, {rodzajFs, celFs}), std::nullopt);
    EXPECT_EQ(zrodloInstalacji("\\\\?\\" + zaJunction, zaJunction, rozwiaz), std::nullopt);
}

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
    for (const auto& [katalog, folder] : przypadki) EXPECT_EQ(folderUsuwania(katalog), folder) << katalog;
}

// The command as Wine's real cmd.exe runs it in a folder: after its pause, "Bramor" there goes with all it
// holds, and its neighbours stay.
TEST(Opoznione, CmdExeRemovesTheFolderAndNothingBeside) {
    const std::wstring k = nowyKatalog(L"opoznione");
    zalozKatalogi(k + L"\\Bramor\\resources");
    zapisz(k + L"\\Bramor\\resources\\x.js", "x");
    zalozKatalogi(k + L"\\Bramorek");
    zapisz(k + L"\\obok.txt", "obok");
    std::wstring linia = L"cmd.exe " + w(poleceniePoczekajIUsun());
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessW(L"C:\\windows\\system32\\cmd.exe", linia.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW, nullptr, k.c_str(), &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_FALSE(jest(k + L"\\Bramor"));
    EXPECT_TRUE(jestKatalogiem(k + L"\\Bramorek"));
    EXPECT_EQ(czytaj(k + L"\\obok.txt"), "obok");
}
