// The link walk and the installed-or-not decision, on a file system of a table: Wine makes no real links
// (README: Wine is not Windows).
#include "linki.h"
#include "miejsce.h"
#include <gtest/gtest.h>
#include <map>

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
