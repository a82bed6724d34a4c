#include "skrot.h"
#include "utf.h"

namespace {
// UTF-16 units, counted without converting: one for each code point, two beyond U+FFFF.
size_t znaki(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) n += nastepnyZnak(s, i) > 0xFFFF ? 2 : 1;
    return n;
}
bool miesci(const std::string& exe, const std::string& katalog) {
    return znaki(exe) <= najdluzszaDoSkrotu && znaki(katalog) <= najdluzszaDoSkrotu;
}
} // namespace

DoSkrotu doSkrotu(const std::string& exe, const std::string& katalog,
                  std::string (*krotka)(const std::string& sciezka)) {
    if (miesci(exe, katalog)) return {exe, katalog, std::nullopt};
    std::string krotkiExe = krotka(exe), krotkiKatalog = krotka(katalog);
    if (krotkiExe.empty() || znaki(krotkiExe) > znaki(exe)) krotkiExe = exe;
    if (krotkiKatalog.empty() || znaki(krotkiKatalog) > znaki(katalog)) krotkiKatalog = katalog;
    if (miesci(krotkiExe, krotkiKatalog)) return {krotkiExe, krotkiKatalog, std::nullopt};
    static_assert(najdluzszaDoSkrotu == 259, "the text names it");
    return {krotkiExe, krotkiKatalog,
            "ścieżka za długa na skrót (" + std::to_string(static_cast<unsigned long>(znaki(krotkiExe))) +
                " znaków, najwyżej 259)"};
}
