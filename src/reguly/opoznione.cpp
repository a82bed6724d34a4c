#include "opoznione.h"
#include "nazwy.h"
#include "sciezki.h"
#include "utf.h"

namespace {
// cmd.exe's command: about two seconds of ping, then `cel` goes; while it is still there, it is tried again
// a second later, `ponowieniaUsuwania` times. Each `if` in its own brackets, so that the next `&` runs
// whatever the test gave. /d keeps an AutoRun command from changing the folder first.
std::string polecenie(const std::string& przelaczniki, const std::string& cel) {
    std::string p = "/d " + przelaczniki + "/c ping 127.0.0.1 -n 3 >nul & rmdir /s /q " + cel;
    for (int i = 0; i < ponowieniaUsuwania; ++i)
        p += " & (if exist " + cel + " ping 127.0.0.1 -n 2 >nul) & (if exist " + cel + " rmdir /s /q " + cel +
             ")";
    return p;
}
} // namespace

Usuniecie usuniecie(std::string_view katalog, std::string (*krotka)(const std::string& sciezka)) {
    if (!bezwzgledna(katalog) || dlugoscWoluminu(katalog) != 2) return {};
    const size_t p = katalog.find_last_of('\\');
    if (katalog.substr(p + 1) != nazwa) return {};
    std::string rodzic(katalog.substr(0, p));
    const auto miesci = [](const std::string& r) {
        return jednostkiUtf16(r) + jednostkiUtf16(najglebszy) <= najdluzszaWzgledna;
    };
    // cmd.exe expands %NAME% (and, with delayed expansion, !NAME!) even inside quotes, so no path is
    // spliced into its command: the fixed name is removed from the folder it runs in.
    if (rodzic.size() == 2)
        return {rodzic + '\\', polecenie("", nazwa), {}}; // "C:" alone: its current folder
    if (miesci(rodzic)) return {rodzic, polecenie("", nazwa), {}};
    if (const std::string k = krotka(rodzic); !k.empty() && miesci(k)) return {k, polecenie("", nazwa), {}};
    // The variable is expanded once, when cmd.exe reads the command (delayed expansion off), so nothing the
    // path holds is expanded again; inside the quotes "&", "^" and ")" are plain characters, and no path
    // holds a quote. rmdir takes the "\\?\" form (Microsoft's article "You cannot delete a file or a folder
    // on an NTFS file system volume" deletes with rd /s "\\?\..."). Run from the root, it holds no folder it
    // removes.
    return {std::string(katalog.substr(0, 2)) + "\\",
            polecenie("/v:off ", "\"%BRAMOR_USUN%\""),
            {"BRAMOR_USUN=" + rozszerzona(katalog)}};
}
