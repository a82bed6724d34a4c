#include "skrot.h"
#include "utf.h"

namespace {
size_t znaki(const std::string& s) {
    return naUtf16(s).size();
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
    const auto n = static_cast<unsigned long>(znaki(krotkiExe));
    return {krotkiExe, krotkiKatalog,
            "ścieżka za długa na skrót (" + std::to_string(n) + " znaków, najwyżej " +
                std::to_string(static_cast<unsigned long>(najdluzszaDoSkrotu)) + ")"};
}
