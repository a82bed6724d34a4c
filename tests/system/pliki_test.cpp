// Files and folders on a real disk. Expected system texts come from FormatMessageW at run time (Wine's
// differ from Windows').
#include "bledy_systemu.h"
#include "linki_windows.h"
#include "pliki.h"
#include "pomoc.h"
#include "szerokie.h"
#include "zapis.h"
#include <gtest/gtest.h>

namespace {
const std::wstring dlugaNazwa = L"folder-o-dlugiej-nazwie-0123456789-0123456789-0123456789-0123456789";
} // namespace

TEST(System, ExistenceOfFilesAndFolders) {
    const std::wstring k = nowyKatalog(L"istnieje");
    zapisz(k + L"\\pusty", "");
    EXPECT_TRUE(istnieje(u(k)));
    EXPECT_TRUE(istnieje(u(k + L"\\pusty")));
    EXPECT_FALSE(istnieje(u(k + L"\\brak")));
    EXPECT_FALSE(istnieje(u(k + L"\\a|b")));
    EXPECT_FALSE(istnieje(""));
    const std::wstring gleboki =
        k + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa;
    zalozKatalogi(gleboki);
    EXPECT_GT(gleboki.size(), 260u);
    EXPECT_TRUE(istnieje(u(gleboki)));
}

TEST(Pliki, CreatingFolders) {
    const std::wstring k = nowyKatalog(L"mkdir");
    EXPECT_EQ(utworzKatalogi(u(k + L"\\a\\b\\c")), std::nullopt);
    EXPECT_TRUE(jestKatalogiem(k + L"\\a\\b\\c"));
    EXPECT_EQ(utworzKatalogi(u(k + L"\\a\\b\\c")), std::nullopt);
    zapisz(k + L"\\plik", "x");
    EXPECT_EQ(utworzKatalogi(u(k + L"\\plik\\x\\y")), "mkdir " + u(k + L"\\plik") + ": " + systemowy(3));
    EXPECT_EQ(utworzKatalogi(u(k + L"\\plik")), "mkdir " + u(k + L"\\plik") + ": " + systemowy(3));
    const std::wstring gleboki =
        k + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa;
    EXPECT_EQ(utworzKatalogi(u(gleboki + L"\\Łódź")), std::nullopt);
    EXPECT_TRUE(jestKatalogiem(gleboki + L"\\Łódź"));
}

TEST(Pliki, DeletingATreeTakesReadOnlyEntriesToo) {
    const std::wstring k = nowyKatalog(L"usun") + L"\\drzewo";
    zalozKatalogi(k + L"\\a\\b");
    zapisz(k + L"\\a\\b\\ro.txt", "x");
    zapisz(k + L"\\c.txt", "x");
    SetFileAttributesW((k + L"\\a\\b\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW((k + L"\\a").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY);
    usunDrzewo(u(k));
    EXPECT_FALSE(jest(k));
    usunDrzewo(u(k)); // nothing there: no harm
}

TEST(Pliki, CopyReplacesTheTargetThroughATemporaryFile) {
    const std::wstring k = nowyKatalog(L"kopiuj");
    std::string dane;
    for (int i = 0; i < 200000; ++i) dane += char(i * 31);
    zapisz(k + L"\\zrodlo.exe", dane);
    zapisz(k + L"\\cel.exe", "stary");
    SetFileAttributesW((k + L"\\cel.exe").c_str(), FILE_ATTRIBUTE_READONLY);
    zapisz(k + L"\\cel.exe.nowy", "resztka po przerwanej kopii, dluzsza niz nic");
    EXPECT_EQ(kopiuj(u(k + L"\\zrodlo.exe"), u(k + L"\\cel.exe")), std::nullopt);
    EXPECT_EQ(roznica(k + L"\\cel.exe", dane), "");
    EXPECT_FALSE(jest(k + L"\\cel.exe.nowy"));

    const std::wstring gleboki =
        k + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa;
    zalozKatalogi(gleboki);
    EXPECT_EQ(kopiuj(u(k + L"\\zrodlo.exe"), u(gleboki + L"\\cel.exe")), std::nullopt);
    EXPECT_EQ(roznica(gleboki + L"\\cel.exe", dane), "");

    // A leftover longer than the source is cut to it: not a byte of the old tail stays.
    zapisz(k + L"\\maly.exe", "MZ nowy");
    zapisz(k + L"\\cel.exe.nowy", std::string(300000, 'x'));
    EXPECT_EQ(kopiuj(u(k + L"\\maly.exe"), u(k + L"\\cel.exe")), std::nullopt);
    EXPECT_EQ(czytaj(k + L"\\cel.exe"), "MZ nowy");
}

TEST(Pliki, CopyFailuresSayWhatAndWhere) {
    const std::wstring k = nowyKatalog(L"kopiuj-bledy");
    zapisz(k + L"\\zrodlo.exe", "nowy");
    const std::string zrodlo = u(k + L"\\zrodlo.exe"), cel = u(k + L"\\cel.exe");
    EXPECT_EQ(kopiuj(u(k + L"\\brak.exe"), cel), "open " + u(k + L"\\brak.exe") + ": " + systemowy(2));
    EXPECT_FALSE(jest(k + L"\\cel.exe.nowy"));

    zalozKatalogi(k + L"\\cel.exe.nowy");
    EXPECT_EQ(kopiuj(zrodlo, cel), "open " + cel + ".nowy: is a directory");
    usunWszystko(k + L"\\cel.exe.nowy");

    // The installed copy still running: the old file stays, and so does the new copy beside it.
    zapisz(k + L"\\cel.exe", "stary");
    const HANDLE h = CreateFileW((k + L"\\cel.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    zapisz(k + L"\\proba", "x");
    ASSERT_FALSE(
        MoveFileExW((k + L"\\proba").c_str(), (k + L"\\cel.exe").c_str(), MOVEFILE_REPLACE_EXISTING));
    const std::string opis = systemowy(GetLastError());
    EXPECT_EQ(kopiuj(zrodlo, cel), "rename " + cel + ".nowy " + cel + ": " + opis);
    CloseHandle(h);
    EXPECT_EQ(czytaj(k + L"\\cel.exe"), "stary");
    EXPECT_EQ(czytaj(k + L"\\cel.exe.nowy"), "nowy");

    SetFileAttributesW((k + L"\\cel.exe.nowy").c_str(), FILE_ATTRIBUTE_READONLY);
    const DWORD odmowa = odmowaZapisu(k + L"\\cel.exe.nowy");
    if (!odmowa) GTEST_SKIP() << jakoRoot;
    EXPECT_EQ(kopiuj(zrodlo, cel), "open " + cel + ".nowy: " + systemowy(odmowa));
    EXPECT_EQ(czytaj(k + L"\\cel.exe"), "stary");
}

// A disk or filter that does not implement flushing says so, and the copy, complete by then, counts as done;
// any other failure of the flush is the copy's failure, before the rename. The flush is replaced by one that
// answers with each code.
TEST(Pliki, AFlushTheDiskCannotDoCountsAsDone) {
    static DWORD odpowiedz = 0;
    const auto poprzedni = splucz;
    splucz = [](HANDLE) -> BOOL {
        SetLastError(odpowiedz);
        return FALSE;
    };
    const std::wstring k = nowyKatalog(L"splucz");
    zapisz(k + L"\\zrodlo.exe", "MZ nowy");
    const std::string cel = u(k + L"\\cel.exe");
    for (const auto& [kod, splukany] :
         {std::pair{ERROR_INVALID_FUNCTION, true}, std::pair{ERROR_NOT_SUPPORTED, true},
          std::pair{ERROR_DISK_FULL, false}, std::pair{ERROR_IO_DEVICE, false}}) {
        SCOPED_TRACE(kod);
        zapisz(w(cel), "MZ stary");
        odpowiedz = kod;
        EXPECT_EQ(kopiuj(u(k + L"\\zrodlo.exe"), cel),
                  splukany ? Blad() : Blad("write " + cel + ".nowy: " + systemowy(kod)));
        EXPECT_EQ(czytaj(w(cel)), splukany ? "MZ nowy" : "MZ stary");
    }
    splucz = poprzedni;
}

TEST(Pliki, FinalFormHasStoredCaseLongNamesAndACapitalDrive) {
    const std::wstring k = nowyKatalog(L"Ostateczna");
    zalozKatalogi(k + L"\\Folder O Dlugiej Nazwie");
    zapisz(k + L"\\Folder O Dlugiej Nazwie\\Gra.exe", "x");
    const std::wstring pelna = k + L"\\Folder O Dlugiej Nazwie\\Gra.exe";
    std::wstring inna = pelna;
    CharLowerBuffW(inna.data(), DWORD(inna.size()));
    EXPECT_EQ(ostateczna(u(inna)), u(pelna));
    wchar_t krotka[MAX_PATH];
    ASSERT_GT(GetShortPathNameW(pelna.c_str(), krotka, MAX_PATH), 0u);
    EXPECT_EQ(ostateczna(u(krotka)), u(pelna));
    EXPECT_EQ(ostateczna(u(L"\\\\?\\" + pelna)), u(pelna));
    EXPECT_EQ(ostateczna(u(k + L"\\brak.exe")), u(k + L"\\brak.exe"));
    // Unresolvable, it still loses the prefix, as the rest of the launcher spells paths.
    EXPECT_EQ(ostateczna(u(L"\\\\?\\" + k + L"\\brak.exe")), u(k + L"\\brak.exe"));
}

// The program search over a real folder tree, from a current folder of its own.
