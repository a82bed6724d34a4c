// The installation lock, in the launcher's words.
#pragma once
#include "bledy.h"
#include "nazwy.h"
#include <memory>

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
