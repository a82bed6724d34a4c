// The Windows layer on real files, processes and message boxes. Expected system texts come from
// FormatMessageW at run time (Wine's differ from Windows').
#include "linki_windows.h"
#include "pliki.h"
#include "pomoc.h"
#include "procesy.h"
#include "sciezki_testow.h"
#include "system.h"
#include "szukanie.h"
#include "uchwyty.h"
#include <gtest/gtest.h>
#include <thread>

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

TEST(System, ErrorTextsComeFromTheSystemMessageTable) {
    for (DWORD kod : {2u, 3u, 5u, 32u, 87u}) EXPECT_EQ(opisBledu(kod), systemowy(kod)) << kod;
    EXPECT_EQ(opisBledu(0x3FFF0000), "winapi error #1073676288");
    EXPECT_EQ(bladPliku("open", "C:\\x", 2), "open C:\\x: " + systemowy(2));
}

// No system message under Wine comes near 300 units, so a lookup of the same shape as FormatMessageW's (it
// fails when the text and its NUL do not fit) stands in for the message table.
namespace {
std::wstring angielski, inny;
DWORD tabela(DWORD, DWORD jezyk, wchar_t* bufor, DWORD rozmiar) {
    const std::wstring& t = jezyk == 0x409 ? angielski : inny;
    if (t.empty() || t.size() + 1 > rozmiar) return 0;
    std::copy(t.begin(), t.end(), bufor);
    bufor[t.size()] = 0;
    return DWORD(t.size());
}
} // namespace

TEST(System, ErrorTextsFitIn300UnitsOrGiveTheNumber) {
    angielski = std::wstring(297, L'a') + L"\r\n"; // 299 units and the NUL: it fits
    inny = L"inny";
    EXPECT_EQ(opisBledu(5, tabela), std::string(297, 'a'));
    angielski += L"a"; // 300 and the NUL: it does not, and the system's own choice is asked
    EXPECT_EQ(opisBledu(5, tabela), "inny");
    inny = std::wstring(300, L'b');
    EXPECT_EQ(opisBledu(5, tabela), "winapi error #5");
    angielski.clear();
    inny = L"Nie można znaleźć pliku.\r\n\r\n";
    EXPECT_EQ(opisBledu(2, tabela), "Nie można znaleźć pliku.");
    inny.clear();
    EXPECT_EQ(opisBledu(4294967295u, tabela), "winapi error #4294967295");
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
    EXPECT_EQ(czytaj(k + L"\\cel.exe"), dane);
    EXPECT_FALSE(jest(k + L"\\cel.exe.nowy"));

    const std::wstring gleboki =
        k + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa + L"\\" + dlugaNazwa;
    zalozKatalogi(gleboki);
    EXPECT_EQ(kopiuj(u(k + L"\\zrodlo.exe"), u(gleboki + L"\\cel.exe")), std::nullopt);
    EXPECT_EQ(czytaj(gleboki + L"\\cel.exe"), dane);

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
class SzukanieProgramu : public ::testing::Test {
  protected:
    std::wstring k, poprzedni;
    void SetUp() override {
        k = katalogTestu();
        for (const wchar_t* f : {L"cwd", L"a", L"b", L"c;d", L"rel", L"a\\x.exe.com"})
            zalozKatalogi(k + L"\\" + f);
        wchar_t b[MAX_PATH];
        poprzedni.assign(b, GetCurrentDirectoryW(MAX_PATH, b));
        SetCurrentDirectoryW((k + L"\\cwd").c_str());
    }
    void TearDown() override { SetCurrentDirectoryW(poprzedni.c_str()); }
    void plik(const std::wstring& p) { zapisz(k + L"\\" + p, "MZ"); }
    Program szukajW(const std::string& nazwa, const std::wstring& path,
                    const std::string& pathext = ".COM;.EXE", bool bez = false) {
        const std::string p = u(path);
        return szukaj(nazwa, {p, pathext, bez, plikNieKatalog, tenSamPlik});
    }
    std::string s(const std::wstring& p) { return u(k + L"\\" + p); }
};

TEST_F(SzukanieProgramu, FoundAlongThePath) {
    plik(L"b\\x.exe");
    plik(L"b\\y.com");
    plik(L"a\\y.exe");
    plik(L"c;d\\z.exe");
    EXPECT_EQ(szukajW("x.exe", k + L"\\a;" + k + L"\\b").sciezka, s(L"b\\x.exe")); // a\x.exe.com is a folder
    EXPECT_EQ(szukajW("y", k + L"\\b;" + k + L"\\a").sciezka, s(L"b\\y.com"));
    EXPECT_EQ(szukajW("y", k + L"\\a;" + k + L"\\b").sciezka, s(L"a\\y.exe"));
    EXPECT_EQ(szukajW("Y", k + L"\\b", "").sciezka, s(L"b\\Y.com"));
    EXPECT_EQ(szukajW("z.exe", L";;\"" + k + L"\\c;d\"").sciezka, s(L"c;d\\z.exe"));
    // A relative entry's match is only remembered; the same file under an absolute entry is the program.
    EXPECT_EQ(szukajW("x.exe", L"..\\b;" + k + L"\\b").sciezka, s(L"b\\x.exe"));
    EXPECT_EQ(szukajW("y", L"..\\a;" + k + L"\\b").blad,
              "exec: \"y\": cannot run executable found relative to current directory");
    EXPECT_EQ(szukajW("brak.exe", k + L"\\a").blad,
              "exec: \"brak.exe\": executable file not found in %PATH%");
    EXPECT_EQ(szukajW("y", k + L"\\b", ";").blad, "exec: \"y\": executable file not found in %PATH%");
}

TEST_F(SzukanieProgramu, AMatchInTheCurrentFolderIsNeverTheProgram) {
    plik(L"cwd\\x.exe");
    plik(L"a\\x.exe");
    const std::string zBiezacego =
        "exec: \"x.exe\": cannot run executable found relative to current directory";
    EXPECT_EQ(szukajW("x.exe", k + L"\\a").blad, zBiezacego);
    EXPECT_EQ(szukajW("x.exe", k + L"\\b").blad, zBiezacego);
    EXPECT_EQ(szukajW("x.exe", k + L"\\a", ".EXE", true).sciezka, s(L"a\\x.exe"));
    // The same file reached through PATH is fine.
    EXPECT_EQ(szukajW("x.exe", k + L"\\cwd").sciezka, s(L"cwd\\x.exe"));
    EXPECT_EQ(szukajW("x.exe", L".;" + k + L"\\cwd").sciezka, s(L"cwd\\x.exe"));
    EXPECT_EQ(szukajW("x.exe", L".;" + k + L"\\a").blad, zBiezacego);
}

TEST(Procesy, ArgumentsEnvironmentAndHandlesReachTheChild) {
    const std::wstring k = nowyKatalog(L"uruchom");
    SetEnvironmentVariableW(L"NAGRANIA", k.c_str());
    SetEnvironmentVariableW(L"BRAMOR_LNK", L"Inny.lnk");
    SetEnvironmentVariableW(L"=Q:", L"Q:\\ukryty");
    const std::vector<std::string> argumenty = {"", "a b", "a\\\"b\\", "ł日本", "%PATH%&^!", "C:\\x y\\"};
    const std::vector<std::string> dodatki = {"bramor_lnk=Bramor.lnk", "NOWA=1"};
    // This process's environment with the two added at the end; the one they override drops out.
    std::vector<std::string> oczekiwane;
    for (const std::wstring& e : srodowiskoBez({L"BRAMOR_LNK", L"NOWA"})) oczekiwane.push_back(u(e));
    oczekiwane.insert(oczekiwane.end(), dodatki.begin(), dodatki.end());
    oczekiwane = bezZmiennychWine(oczekiwane);
    const Blad b = uruchom({.program = u(nagrywaczExe()),
                            .argumenty = argumenty,
                            .dodatki = dodatki,
                            .ukryty = true,
                            .czekaj = true});
    SetEnvironmentVariableW(L"BRAMOR_LNK", nullptr);
    SetEnvironmentVariableW(L"=Q:", nullptr);
    ASSERT_EQ(b, std::nullopt);
    const auto n = nagrania(k, L"nagrywacz", 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(wszystkie(n[0], "arg"), argumenty);
    EXPECT_EQ(wartosc(n[0], "we") + wartosc(n[0], "wy") + wartosc(n[0], "bl"), "znakowyznakowyznakowy");
    EXPECT_EQ(wartosc(n[0], "rozne"), "tak");
    EXPECT_EQ(std::stoul(wartosc(n[0], "flagi")) & STARTF_USESHOWWINDOW, unsigned(STARTF_USESHOWWINDOW));
    EXPECT_EQ(wartosc(n[0], "pokaz"), "0");
    const auto env = bezZmiennychWine(wszystkie(n[0], "env"));
    for (size_t i = 0; i < oczekiwane.size(); ++i)
        ASSERT_EQ(i < env.size() ? env[i] : "", oczekiwane[i]) << i;
    EXPECT_EQ(env.size(), oczekiwane.size());
    EXPECT_NE(std::find(env.begin(), env.end(), "=Q:=Q:\\ukryty"), env.end());
}

TEST(Procesy, ExitCodesAndStartFailures) {
    const std::wstring k = nowyKatalog(L"kody");
    SetEnvironmentVariableW(L"NAGRANIA", k.c_str());
    for (const auto& [kod, tekst] : {std::pair<const wchar_t*, const char*>{L"0", nullptr},
                                     {L"7", "exit status 7"},
                                     {L"0xC0000005", "exit status 0xc0000005"}}) {
        SetEnvironmentVariableW(L"NAGRYWACZ_KOD", kod);
        const Blad b = uruchom({.program = u(nagrywaczExe()), .czekaj = true});
        EXPECT_EQ(b, tekst ? Blad(tekst) : std::nullopt);
    }
    SetEnvironmentVariableW(L"NAGRYWACZ_KOD", nullptr);
    EXPECT_EQ(uruchom({.program = u(k + L"\\brak.exe")}),
              "fork/exec " + u(k + L"\\brak.exe") + ": " + systemowy(2));
    SetEnvironmentVariableW(L"PATH", k.c_str());
    EXPECT_EQ(uruchom({.program = "brak.exe", .szukaj = true}),
              "exec: \"brak.exe\": executable file not found in %PATH%");
}

// A waited-for program past its limit is ended and gone before the caller goes on.
TEST(Procesy, AProgramPastItsLimitIsEndedAndGone) {
    const std::wstring k = nowyKatalog(L"limit");
    SetEnvironmentVariableW(L"NAGRANIA", k.c_str());
    SetEnvironmentVariableW(L"NAGRYWACZ_CZEKAJ", L"600000");
    const ULONGLONG przed = GetTickCount64();
    const Blad b = uruchom({.program = u(nagrywaczExe()), .czekaj = true, .limitMs = 1500});
    const ULONGLONG po = GetTickCount64();
    SetEnvironmentVariableW(L"NAGRYWACZ_CZEKAJ", nullptr);
    EXPECT_EQ(b, "wait: " + systemowy(WAIT_TIMEOUT));
    EXPECT_GE(po - przed, 1500u);
    EXPECT_LT(po - przed, 15000u);
    const auto n = nagrania(k, L"nagrywacz", 1);
    ASSERT_EQ(n.size(), 1u);
    const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, std::stoul(wartosc(n[0], "pid")));
    EXPECT_TRUE(!h || WaitForSingleObject(h, 0) == WAIT_OBJECT_0) << "the program still runs";
    if (h) CloseHandle(h);
}

namespace {
// Answers the first visible box of this process with `przycisk` and says what it showed.
Okno odpowiedzWlasnemu(int przycisk) {
    const DWORD koniec = GetTickCount() + 10000;
    while (GetTickCount() < koniec) {
        const std::vector<HWND> p = pudelka(GetCurrentProcessId());
        if (!p.empty()) return odpowiedz(p[0], przycisk);
        Sleep(20);
    }
    return {};
}

// The style MessageBoxW was given, as user32 hands it to the box's dialog: WM_INITDIALOG carries the
// MSGBOXPARAMSW (under Wine, and at the head of Windows' own box data). Seen by a hook on the showing thread.
UINT stylPudelka = 0;
LRESULT CALLBACK podgladajStyl(int kod, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    if (kod == HC_ACTION && m->message == WM_INITDIALOG && m->lParam)
        stylPudelka = reinterpret_cast<const MSGBOXPARAMSW*>(m->lParam)->dwStyle;
    return CallNextHookEx(nullptr, kod, w, l);
}
// Runs `pokaz` in a thread of its own and answers its box with `przycisk`: the box, with the style it was
// given in `styl`.
template <typename F> Okno pokazIOdpowiedz(F pokaz, int przycisk, UINT& styl) {
    stylPudelka = 0;
    std::thread t([&] {
        const HHOOK h = SetWindowsHookExW(WH_CALLWNDPROC, podgladajStyl, nullptr, GetCurrentThreadId());
        pokaz();
        UnhookWindowsHookEx(h);
    });
    const Okno o = odpowiedzWlasnemu(przycisk);
    t.join();
    styl = stylPudelka;
    return o;
}
} // namespace

TEST(Komunikat, CaptionTextButtonsAndResult) {
    const struct {
        std::string tekst;
        unsigned styl;
        int przycisk;
        std::string widac;
        std::vector<int> przyciski;
    } przypadki[] = {
        {"", 0x40, IDOK, "", {IDOK}},
        {"Zażółć – gęślą\njaźń", 0x10, IDOK, "Zażółć – gęślą\njaźń", {IDOK}},
        {"Tak?", 0x24, IDYES, "Tak?", {IDYES, IDNO}},
        {"Nie?", 0x24, IDNO, "Nie?", {IDYES, IDNO}},
        {std::string("przed\0po", 8), 0x40, IDOK, "", {IDOK}},
    };
    for (const auto& p : przypadki) {
        int wynik = -1;
        UINT styl = 0;
        const Okno o = pokazIOdpowiedz([&] { wynik = komunikat(p.tekst, p.styl); }, p.przycisk, styl);
        // Always brought to the front: the launcher has no window, and the player may have moved on.
        EXPECT_EQ(styl, p.styl | MB_SETFOREGROUND);
        EXPECT_EQ(o.podpis, "Bramor");
        EXPECT_EQ(o.tekst, p.widac);
        EXPECT_EQ(o.przyciski, p.przyciski);
        EXPECT_EQ(wynik, p.przycisk);
    }
    // The three kinds the stages use, over the same boxes: the error icon, the information icon, the question
    // with Yes and No (MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION | MB_YESNO), each in front.
    const auto rodzaj = [](auto pokaz, int przycisk, UINT oczekiwany) {
        UINT styl = 0;
        const Okno o = pokazIOdpowiedz(pokaz, przycisk, styl);
        EXPECT_EQ(o.podpis, "Bramor");
        EXPECT_EQ(styl, oczekiwany | MB_SETFOREGROUND);
        return o;
    };
    EXPECT_EQ(rodzaj([] { komunikatBledu("b"); }, IDOK, 0x10).przyciski, std::vector<int>{IDOK});
    EXPECT_EQ(rodzaj([] { komunikatInformacji("i"); }, IDOK, 0x40).przyciski, std::vector<int>{IDOK});
    bool tak = false, nie = true;
    EXPECT_EQ(rodzaj([&] { tak = pytanie("p"); }, IDYES, 0x24).przyciski, (std::vector<int>{IDYES, IDNO}));
    rodzaj([&] { nie = pytanie("p"); }, IDNO, 0x24);
    EXPECT_TRUE(tak);
    EXPECT_FALSE(nie);
}

// The installation lock, taken in turns: free, it is taken at once; held by another, the wait runs out with
// the text the player's box shows; let go, the next one has it; left by a holder that ended without letting
// go (a launcher killed mid-way), it is taken. The end-to-end launchers take the same lock meanwhile, each
// for a second or two: the takes allow for that.
// The tests' own lock, not the launcher's: the end-to-end tests run at the same time.
constexpr char blokadaTestu[] = "Local\\Bramor.test.kolej";

TEST(Kolej, TakenInTurnsAndAfterAnAbandonedHolder) {
    constexpr unsigned dlugo = 60000;
    {
        const Kolej kolej = czekajNaKolej(dlugo, blokadaTestu);
        ASSERT_EQ(kolej.blad, std::nullopt);
        ASSERT_TRUE(kolej.blokada);
        Kolej innego;
        std::thread([&] { innego = czekajNaKolej(1000, blokadaTestu); }).join();
        EXPECT_EQ(innego.blad, "another installation did not finish within 1 s");
        EXPECT_FALSE(innego.blokada);
    }
    Blad porzucona = "not taken";
    std::thread([&] {
        Kolej druga = czekajNaKolej(dlugo, blokadaTestu);
        porzucona = druga.blad;
        static_cast<void>(druga.blokada.release()); // the thread ends holding it, and never lets go
    }).join();
    EXPECT_EQ(porzucona, std::nullopt);
    const Kolej kolej = czekajNaKolej(dlugo, blokadaTestu);
    EXPECT_EQ(kolej.blad, std::nullopt);
    EXPECT_TRUE(kolej.blokada);
}

// A lock made by a launcher run elevated (or by another user in this session) refuses this one access. It is
// held for as long as its maker keeps it, and waited for within the same bound; then it is free.
TEST(Kolej, ALockThisUserMayNotOpenCountsAsHeld) {
    // An empty access list: no access for anyone, this process included, as an elevated maker's default
    // list is for a player's ordinary process.
    SECURITY_DESCRIPTOR sd;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ACL acl;
    ASSERT_TRUE(InitializeAcl(&acl, sizeof acl, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE));
    SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};
    const std::wstring nazwa = w(blokadaTestu) + L".odmowa";
    HANDLE obcy = CreateMutexW(&sa, TRUE, nazwa.c_str());
    ASSERT_TRUE(obcy);
    ASSERT_FALSE(CreateMutexW(nullptr, FALSE, nazwa.c_str()));
    ASSERT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    const ULONGLONG przed = GetTickCount64();
    const Kolej odmowa = czekajNaKolej(1000, u(nazwa).c_str());
    EXPECT_EQ(odmowa.blad, "another installation did not finish within 1 s");
    EXPECT_GE(GetTickCount64() - przed, 1000u);

    std::thread maker([&] {
        Sleep(500);
        CloseHandle(obcy);
    });
    const Kolej kolej = czekajNaKolej(30000, u(nazwa).c_str());
    maker.join();
    EXPECT_EQ(kolej.blad, std::nullopt);
    EXPECT_TRUE(kolej.blokada);
}

// An allocation that fails or a length error inside the C++ library ends the process with exit code 3 and
// nothing else: the C runtime's abort() would show its own "Runtime error" box (Wine's does as well).
TEST(Awaria, EndsQuietlyWithExitCodeThree) {
    const std::wstring exe = sciezkaBudowy(AWARIA_EXE);
    for (const wchar_t* jak : {L"new", L"dlugosc", L"abort"}) {
        const Przebieg p = uruchomIOdpowiadaj(exe, L"awaria " + std::wstring(jak), srodowiskoBez({}), L"");
        EXPECT_EQ(p.blad, "");
        EXPECT_TRUE(p.skonczyl) << u(jak);
        EXPECT_EQ(p.kod, 3u) << u(jak);
        EXPECT_TRUE(p.okna.empty()) << u(jak) << ": " << (p.okna.empty() ? "" : p.okna[0].tekst);
    }
}
