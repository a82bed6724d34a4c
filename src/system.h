// What the stages ask of the system, in the launcher's words: the environment, the command line, the
// installation lock and the message boxes. No Windows types here, so the stages build anywhere. The Windows
// layer's own shared parts are in uchwyty.h; files and folders are in pliki.h.
#pragma once
#include "bledy.h"
#include "nazwy.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An environment variable; nullopt when it is not set.
std::optional<std::string> zmienna(const char* nazwa);
// The whole environment block, hidden "=C:" entries included, in its order.
std::vector<std::string> srodowiskoProcesu();
// The launcher's own command line, as it was started.
std::string wlasnyWiersz();

// The installation lock: the launchers of this user's session copy themselves and run their scripts one at a
// time. Held until the Blokada is destroyed.
struct Zwalniacz {
    void operator()(void* mutex) const;
};
using Blokada = std::unique_ptr<void, Zwalniacz>;
inline constexpr unsigned czasNaKolej = 120000; // ms: an installation takes seconds, a stuck one longer
// The lock, held; or, when it could not be had, empty with the reason.
struct [[nodiscard]] Kolej {
    Blokada blokada;
    Blad blad;
};
// Waits at most `ms` for the lock `blokada`. A lock whose holder ended without letting go counts as taken:
// what it was doing is redone by whoever comes next. One this user may not open (held by a launcher run
// elevated, or as another user in this session) counts as held.
Kolej czekajNaKolej(unsigned ms = czasNaKolej, const char* blokada = blokadaInstalacji);

// A system message box captioned "Bramor" with `styl` (and MB_SETFOREGROUND); returns the button pressed, 0
// when none could be shown. The stages use its three kinds below.
int komunikat(std::string_view tekst, unsigned styl);
// A failure: the error icon and OK (0x10).
void komunikatBledu(std::string_view tekst);
// A notice of success: the information icon and OK (0x40).
void komunikatInformacji(std::string_view tekst);
// A question with Yes and No (0x24); true for Yes.
bool pytanie(std::string_view tekst);
