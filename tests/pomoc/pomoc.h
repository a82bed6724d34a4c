// Helpers shared by the Windows-side tests, and their index: each group below lives in the file it names.
#pragma once
#include "bledy.h"
#include "wine.h"
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

// srodowisko.cpp: the test's environment, the build's files, other processes.
// An environment variable of the test's own process; empty when it is not set.
std::wstring zmiennaTestu(const wchar_t* nazwa);
// Whether the process is still running (false once it has ended, or when it cannot be found).
bool dziala(DWORD pid);
// The kit's folder (scripts/zestaw), where every file the tests use lies side by side, as its runner names it
// in BRAMOR_ZESTAW; empty in the suite's own run.
std::wstring zestaw();
// The script engine: in the suite, the Windows build of PowerShell 7 laid out for Wine; in the kit, the
// system's own Windows PowerShell, where Windows keeps it.
std::wstring silnik();
// Paths of the build (sciezki_testow.h), with the Unix root mapped to Wine's Z: drive; in the kit, the file
// of that name in its folder.
std::wstring sciezkaBudowy(const char* sciezka);
std::wstring bramorExe();
// The site's address the launcher under test was built with: the test build's, or that of another copy under
// test (BRAMOR_BADANA_STRONA beside BRAMOR_BADANY: the release, built with the site's own address).
std::string stronaBadanego();
std::wstring nagrywaczExe();
std::wstring podrzutekDll();

// tekst.cpp: UTF-8 to UTF-16 and back, by the launcher's own rules (src/reguly/utf.h).
std::wstring w(const std::string& utf8);
std::string u(const std::wstring& utf16);

// pliki.cpp: temporary trees and files, at any length.
// A fresh, empty folder for one test under the temporary folder (in its long form).
std::wstring nowyKatalog(const std::wstring& nazwa);
// The same, named after the running test: CTest runs tests in parallel processes, each needs a tree of its
// own.
std::wstring katalogTestu();
void usunWszystko(const std::wstring& sciezka);
void zalozKatalogi(const std::wstring& sciezka);
bool jest(const std::wstring& sciezka);
bool jestKatalogiem(const std::wstring& sciezka);
// The names in a folder, without "." and "..", in the listing's order.
std::vector<std::wstring> lista(const std::wstring& folder);
std::string czytaj(const std::wstring& sciezka);
// How the file differs from the bytes expected, in a line ("…: missing", or both sizes and the first offset
// that differs); empty when it holds them exactly. For executables, which a plain comparison would print
// whole.
std::string roznica(const std::wstring& sciezka, const std::string& oczekiwane);
void zapisz(const std::wstring& sciezka, const std::string& tresc);
// A copy of the file, writable whatever the original was.
void kopiujPlik(const std::wstring& z, const std::wstring& do_);
// Opens an existing read-only file for writing: the error code of the refusal, or 0 when it is let through
// (Wine run as root ignores read-only files; a player is never root).
DWORD odmowaZapisu(const std::wstring& plikTylkoDoOdczytu);
inline constexpr const char* jakoRoot =
    "Wine runs as root here and ignores read-only files: run the tests as an "
    "ordinary user";
// tekst.cpp: Windows' own text for an error code, as FormatMessageW gives it without the line break; "winapi
// error #N" when it has none.
std::string systemowy(DWORD kod);

// nagrania.cpp: a stand-in's record: "key=value" lines in order.
using Nagranie = std::vector<std::pair<std::string, std::string>>;
std::string wartosc(const Nagranie& n, const std::string& klucz);
std::vector<std::string> wszystkie(const Nagranie& n, const std::string& klucz);
// The records of one stand-in (by its file name without .exe) in the order they were made; waits up to
// `ms` for at least `ile` of them to be complete.
std::vector<Nagranie> nagrania(const std::wstring& folder, const std::wstring& nazwa, size_t ile = 0,
                               DWORD ms = 10000);

// pudelka.cpp: running Bramor.exe while reading and answering its message boxes; obrazy.cpp: what the screen
// shows of a box.
struct Okno {
    std::string podpis, tekst;
    std::vector<int> przyciski;  // of IDOK, IDCANCEL, IDYES, IDNO, those the box has
    ULONGLONG widziane = 0;      // GetTickCount64 when it was first seen, and when it was answered
    ULONGLONG odpowiedziane = 0; // (the stand-ins' "czas" runs on the same clock)
    bool naWierzchu = false;     // the foreground window when it was first seen
    std::string ikona;           // what ikonaPudelka saw
};
// Which system icon a box shows, read from the screen: the icon control's pixels against each of the system's
// own icons drawn on the box's background ("blad", "informacja", "pytanie", "ostrzezenie"); "brak" without an
// icon control, "inna" when none matches (as with the null graphics driver, which draws nothing).
std::string ikonaPudelka(HWND pudelko);
// The same read from the box itself, without the screen: the icon its icon control holds (STM_GETICON), drawn
// at the control's size; "brak" also for a control that holds none.
std::string ikonaKontrolki(HWND pudelko);
// Saves what the screen shows of a window, and `margines` pixels round it, as a PNG file; false when it could
// not. (The one way pictures are taken: the screen tests', the kit's and scripts/obrazki's.)
bool zapiszObraz(HWND okno, const std::wstring& plik, int margines = 0);
// Whether uruchomIOdpowiadaj, on a real display, gives each box up to 2 s to be painted and come to the front
// before it reads and answers it (the screen tests set it); otherwise a box is answered as soon as it is
// seen.
extern bool obejrzyjPudelka;
// The visible message boxes of a process (of every process, given 0).
std::vector<HWND> pudelka(DWORD pid);
// A message box's text.
std::string tekstPudelka(HWND h);
// Waits at most `ms` until a box with this text, of any process, is shown (`widac`), or until none is; true
// when it came to that.
bool pudelkoZTekstem(const std::string& tekst, DWORD ms, bool widac = true);
// Reads a message box (caption, text, buttons) and presses `przycisk` on it. (With BRAMOR_OBRAZY naming a
// folder, uruchomIOdpowiadaj first saves a picture of each box there, 1.png on.)
Okno odpowiedz(HWND h, int przycisk);
struct Przebieg {
    std::vector<Okno> okna;
    DWORD kod = 0;
    bool skonczyl = false;
    bool wszystkieSkonczyly = false; // and every process it started, theirs too
    ULONGLONG koniec = 0;            // GetTickCount64 when it had ended, and when all it started had
    ULONGLONG koniecWszystkich = 0;
    std::string blad; // when the process could not be started
};
inline constexpr DWORD limitMs = 60000;
// start.cpp: the one starter of the test tools (the box helper below, the kit's timings, the pictures'
// driver): `wiersz` of `exe` in `katalog` (this process's own folder when empty) with exactly the entries
// `srodowisko`, and `flagi` besides CREATE_UNICODE_ENVIRONMENT. A start that Wine lost before the program's
// first instruction is tried again, twice at most (wine.h). The process and its thread, which the caller
// closes, or the failure: "CreateProcessW: " and the system's text.
struct Start {
    PROCESS_INFORMATION pi{};
    std::string blad;
};
Start uruchomProgram(const std::wstring& exe, const std::wstring& wiersz,
                     const std::vector<std::wstring>& srodowisko, const std::wstring& katalog,
                     DWORD flagi = 0);
// Starts `exe` with the command line, environment block entries and current folder given, answers each
// message box with the next of `odpowiedzi` (IDOK when they run out), `zwlokaMs` after it is seen, and waits
// for the end of it and of every process it started, at most `limit` ms in all; what still runs then is
// ended.
Przebieg uruchomIOdpowiadaj(const std::wstring& exe, const std::wstring& wiersz,
                            const std::vector<std::wstring>& srodowisko, const std::wstring& katalog,
                            std::vector<int> odpowiedzi = {}, DWORD zwlokaMs = 0, DWORD limit = limitMs);
// The same for `ile` starts at once, each in a thread of its own: what each of them saw.
std::vector<Przebieg> uruchomRazem(size_t ile, const std::wstring& exe, const std::wstring& wiersz,
                                   const std::vector<std::wstring>& srodowisko, const std::wstring& katalog);
// srodowisko.cpp: whether the NAME=value entry has this name, without regard to letter case.
bool maNazwe(const std::wstring& wpis, const std::wstring& nazwa);
// This process's environment without the named variables (compared without regard to case).
std::vector<std::wstring> srodowiskoBez(const std::vector<std::wstring>& nazwy);

// How GoogleTest shows a launcher's error value.
inline void PrintTo(const Blad& b, std::ostream* o) {
    *o << (b ? "\"" + *b + "\"" : std::string("no error"));
}

// lozko.cpp: the end-to-end bed, which the end-to-end tests, the screen tests and the pictures' driver lie
// on: a folder tree standing in for a player's machine below a root folder (the user's local application
// data, Downloads with Bramor.exe copied in as downloaded, the program folders, "bin" with the recording
// stand-in as rundll32.exe, the stand-ins' records) and the environment that points the launcher there.
struct Lozko {
    std::wstring korzen, lad, pf, pf86, bin, pobrane, nagr, exe;
    std::vector<std::wstring> env;
};
// The bed below `korzen`, made afresh; the program folders below `programy` where given (the pictures show
// the system's own), else below the root.
Lozko zalozLozko(const std::wstring& korzen, const std::wstring& programy = {});
void ustaw(Lozko& l, const std::wstring& nazwa, const std::wstring& wartosc);
void usun(Lozko& l, const std::wstring& nazwa);
std::wstring katalogInstalacji(const Lozko& l);
std::wstring plikExe(const Lozko& l);
// A browser stand-in below `baza`, in the vendor's folders; its path.
std::wstring przegladarka(const std::wstring& baza, bool edge);
// The bed's PATH: its stand-ins first, then the system's folders.
std::wstring sciezkaLozka(const Lozko& l);
// The recording stand-in in place of the engine, first on PATH.
void rejestrator(Lozko& l);

// The situations that bring up each box the launcher shows, and the boxes each shows in turn (the name of its
// picture, the button that answers it, its icon as ikonaPudelka names it): the one table of them.
enum class Droga { notatka, bladInstalacji, bladUruchomienia, brakPrzegladarki, usuniecie };
struct Pudelko {
    const char* obraz;
    int przycisk;
    const char* ikona;
};
struct Sytuacja {
    const char* nazwa;
    Droga droga;
    std::vector<Pudelko> pudelka;
};
extern const std::vector<Sytuacja> sytuacje;
inline void PrintTo(const Sytuacja& s, std::ostream* o) {
    *o << s.nazwa;
}
// Readies the bed for a situation, with the recording engine: what to start, and with which arguments.
struct DoStartu {
    std::wstring program, argumenty;
};
DoStartu przygotuj(Lozko& l, Droga droga);
