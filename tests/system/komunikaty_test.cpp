// Message boxes as user32 gets them.
#include "komunikaty.h"
#include "pomoc.h"
#include <gtest/gtest.h>
#include <thread>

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
