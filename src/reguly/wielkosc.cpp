#include "wielkosc.h"
#include "utf.h"
#include <cstdint>

namespace {
struct Seria {
    std::uint32_t poczatek;
    std::uint16_t dlugosc;
    std::uint8_t krok;
    std::int32_t roznica;
};
constexpr Seria serie[] = {
#include "wielkosc_tabela.inc"
};
} // namespace

char32_t zloz(char32_t znak) {
    // The last run that starts at or before the code point is the only one that can hold it.
    size_t lo = 0, hi = sizeof serie / sizeof serie[0];
    while (lo < hi) {
        const size_t m = (lo + hi) / 2;
        if (serie[m].poczatek <= znak)
            lo = m + 1;
        else
            hi = m;
    }
    if (lo == 0) return znak;
    const Seria& s = serie[lo - 1];
    const std::uint32_t od = znak - s.poczatek;
    if (od % s.krok == 0 && od / s.krok < s.dlugosc) return static_cast<char32_t>(znak + s.roznica);
    return znak;
}

bool rowneBezWielkosci(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (zloz(nastepnyZnak(a, i)) != zloz(nastepnyZnak(b, j))) return false;
    return i == a.size() && j == b.size();
}
