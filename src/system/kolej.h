// The installation lock, and the mark of a removal whose folder is about to go, in the launcher's words.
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
// elevated, or as another user in this session) is waited for as held; when it still refuses at the end, the
// reason is the lock's own error ("lock NAME: " and the system's text), not another installation.
Kolej czekajNaKolej(unsigned ms = czasNaKolej, const char* blokada = blokadaInstalacji);

// The mark of a removal: it exists while a handle to it is open, in the removal and then in the delayed
// deletion, which inherits it (the handle is inheritable, for that one child) and ends once the folder is
// gone. Closed when the Znacznik is destroyed; empty when it could not be made.
struct Zamykacz {
    void operator()(void* uchwyt) const;
};
using Znacznik = std::unique_ptr<void, Zamykacz>;
// The mark, made; or, when it could not be, empty with the reason ("mark NAME: " and the system's text).
struct [[nodiscard]] Oznaczenie {
    Znacznik znacznik;
    Blad blad;
};
Oznaczenie oznaczUsuwanie(const char* znacznik = znacznikUsuwania);
// How long an installation waits for a removal's folder to go: the delayed deletion's two seconds and its
// tries, and the removal's last box closed meanwhile.
inline constexpr unsigned czasNaUsuniecie = 10000; // ms
// Waits at most `ms` until no removal's mark is left; the error when one still is. A mark this user may not
// open is waited for as held, and refused to the end it is reported as the lock's refusal is ("mark NAME: "
// and the system's text); a name held by another kind of object gives that error at once.
Blad czekajNaUsuniecie(unsigned ms = czasNaUsuniecie, const char* znacznik = znacznikUsuwania);
