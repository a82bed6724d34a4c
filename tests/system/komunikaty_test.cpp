// Message boxes as user32 gets them.
#include "komunikaty.h"
#include "pomoc.h"
#include <gtest/gtest.h>
#include <thread>

namespace {
// What the box showed, read from the box itself before it is answered: its caption, text, buttons and icon,
// and its owner.
struct Pokazane {
    Okno okno;
    HWND wlasciciel = nullptr;
};

// Runs `pokaz` in a thread of its own and answers the first visible box of this process with `przycisk`.
template <typename F> Pokazane pokazIOdpowiedz(F pokaz, int przycisk) {
    std::thread t(pokaz);
    Pokazane p;
    for (const ULONGLONG koniec = GetTickCount64() + 10000; GetTickCount64() < koniec; Sleep(20)) {
        const std::vector<HWND> b = pudelka(GetCurrentProcessId());
        if (b.empty()) continue;
        p.wlasciciel = GetWindow(b[0], GW_OWNER);
        const std::string ikona = ikonaKontrolki(b[0]);
        p.okno = odpowiedz(b[0], przycisk);
        p.okno.ikona = ikona;
        break;
    }
    t.join();
    return p;
}
} // namespace

// Each box is the system's message box: caption "Bramor", the text, the buttons and the icon its kind asks
// for, owned by no window (the launcher has none). That it is brought to the front (MB_SETFOREGROUND) cannot
// be read from the box: the screen test sees it in front.
TEST(Komunikat, CaptionTextButtonsIconAndResult) {
    const struct {
        std::string tekst;
        unsigned styl;
        int przycisk;
        std::string widac;
        std::vector<int> przyciski;
        std::string ikona;
    } przypadki[] = {
        {"", MB_ICONINFORMATION, IDOK, "", {IDOK}, "informacja"},
        {"Zażółć – gęślą\njaźń", MB_ICONERROR, IDOK, "Zażółć – gęślą\njaźń", {IDOK}, "blad"},
        {"Tak?", MB_ICONQUESTION | MB_YESNO, IDYES, "Tak?", {IDYES, IDNO}, "pytanie"},
        {"Nie?", MB_ICONQUESTION | MB_YESNO, IDNO, "Nie?", {IDYES, IDNO}, "pytanie"},
        {std::string("przed\0po", 8), MB_ICONINFORMATION, IDOK, "", {IDOK}, "informacja"},
        {"bez", MB_OK, IDOK, "bez", {IDOK}, "brak"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.widac);
        int wynik = -1;
        const Pokazane b = pokazIOdpowiedz([&] { wynik = komunikat(p.tekst, p.styl); }, p.przycisk);
        EXPECT_EQ(b.okno.podpis, "Bramor");
        EXPECT_EQ(b.okno.tekst, p.widac);
        EXPECT_EQ(b.okno.przyciski, p.przyciski);
        EXPECT_EQ(b.okno.ikona, p.ikona);
        EXPECT_EQ(b.wlasciciel, nullptr);
        EXPECT_EQ(wynik, p.przycisk);
    }
    // The two kinds of notice the stages use, then the question with Yes and No.
    const std::pair<void (*)(std::string_view), std::string> rodzaje[] = {
        {komunikatBledu, "blad"}, {komunikatInformacji, "informacja"}};
    for (const auto& [pokaz, ikona] : rodzaje) {
        const Pokazane b = pokazIOdpowiedz([&] { pokaz(ikona); }, IDOK);
        EXPECT_EQ(b.okno.podpis, "Bramor");
        EXPECT_EQ(b.okno.tekst, ikona);
        EXPECT_EQ(b.okno.przyciski, std::vector<int>{IDOK});
        EXPECT_EQ(b.okno.ikona, ikona);
    }
    for (const auto& [przycisk, oczekiwane] : {std::pair{IDYES, true}, std::pair{IDNO, false}}) {
        bool odpowiedz = !oczekiwane;
        const Pokazane b = pokazIOdpowiedz([&] { odpowiedz = pytanie("p"); }, przycisk);
        EXPECT_EQ(b.okno.przyciski, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(b.okno.ikona, "pytanie");
        EXPECT_EQ(odpowiedz, oczekiwane);
    }
}

// The installation lock, taken in turns: free, it is taken at once; held by another, the wait runs out with
// the text the player's box shows; let go, the next one has it; left by a holder that ended without letting
// go (a launcher killed mid-way), it is taken. The end-to-end launchers take the same lock meanwhile, each
// for a second or two: the takes allow for that.
// The tests' own lock, not the launcher's: the end-to-end tests run at the same time.
