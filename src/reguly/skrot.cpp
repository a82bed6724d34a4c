#include "skrot.h"
#include "utf.h"

namespace {
// One call for every count here: jednostkiUtf16 called at each place is inlined there, and costs the file
// 512 bytes it does not have.
size_t znaki(const std::string& s) {
    return jednostkiUtf16(s);
}
// Polish plural forms by CLDR's rule: one for 1; few for 2-4 in the last digit but not 12-14 in the last
// two; many for the rest.
const char* slowoZnaki(size_t n) {
    if (n == 1) return "znak";
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14) ? "znaki" : "znaków";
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
    const size_t n = znaki(krotkiExe);
    return {krotkiExe, krotkiKatalog,
            "ścieżka za długa na skrót (" + std::to_string(static_cast<unsigned long>(n)) + " " +
                slowoZnaki(n) + ", najwyżej 259)"};
}
