#include "tozsamosc.h"
#include "wielkosc.h"
#include <memory>

bool tenSam(const Tozsamosc& a, const Tozsamosc& b) {
    return a.wolumin == b.wolumin && a.id == b.id;
}

bool tenSamPlik(const std::string& a, const std::string& b, const Pytania& p) {
    using Plik = std::unique_ptr<void, void (*)(void*)>;
    const Plik pa(p.otworz(a), p.zamknij), pb(p.otworz(b), p.zamknij);
    if (!pa || !pb) return false;
    const auto tozsamosc = [&](void* f) {
        std::optional<Tozsamosc> t = p.idPliku(f);
        return t ? t : p.indeksPliku(f);
    };
    const std::optional<Tozsamosc> ta = tozsamosc(pa.get()), tb = tozsamosc(pb.get());
    const auto znana = [](const std::optional<Tozsamosc>& t) {
        return t && t->id != std::array<uint8_t, 16>{};
    };
    if (znana(ta) && znana(tb)) return tenSam(*ta, *tb);
    const std::optional<std::string> fa = p.sciezkaKoncowa(pa.get()), fb = p.sciezkaKoncowa(pb.get());
    if (fa && fb) return rowneBezWielkosci(*fa, *fb);
    return tenSam(ta.value_or(Tozsamosc{}), tb.value_or(Tozsamosc{}));
}
