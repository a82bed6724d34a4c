#include "opoznione.h"
#include "nazwy.h"
#include "sciezki.h"
#include "utf.h"

namespace {
// cmd.exe's command: about two seconds of ping, then `cel` goes; while it is still there, it is tried again
// a second later, `ponowieniaUsuwania` times, naming it twice each time. Each try in its own brackets, so
// that the next `&` runs whatever the test gave. /d keeps an AutoRun command from changing the folder first.
std::string polecenie(const std::string& przelaczniki, const std::string& cel) {
    std::string p = "/d " + przelaczniki + "/c ping 127.0.0.1 -n 3 >nul & rmdir /s /q " + cel;
    for (int i = 0; i < ponowieniaUsuwania; ++i)
        p += " & (if exist " + cel + " (ping 127.0.0.1 -n 2 >nul & rmdir /s /q " + cel + "))";
    return p;
}
// cmd.exe finds an external command in its current folder before PATH unless this variable is set
// (Microsoft's NeedCurrentDirectoryForExePathW, which cmd.exe asks): nothing planted where it runs starts.
const std::string bezBiezacego = "NoDefaultCurrentDirectoryInExePath=1";
const std::string zmienna = "%BRAMOR_USUN%";
} // namespace

Usuniecie usuniecie(std::string_view podany, std::string (*krotka)(const std::string& sciezka),
                    std::string_view systemowy) {
    // A profile given in the extended-length form is taken in its plain one, whose rules follow.
    const std::string katalog = bezPrzedrostka(podany);
    if (!bezwzgledna(katalog) || katalog.substr(0, 4) == "\\\\?\\" || katalog.substr(0, 4) == "\\\\.\\")
        return {};
    const size_t p = katalog.find_last_of('\\');
    if (katalog.substr(p + 1) != nazwa) return {};
    const std::string rodzic = katalog.substr(0, p);
    const auto miesci = [](const std::string& r) {
        return jednostkiUtf16(r) + jednostkiUtf16(najglebszy) <= najdluzszaWzgledna;
    };
    // cmd.exe expands %NAME% (and, with delayed expansion, !NAME!) even inside quotes, so no path is
    // spliced into its command: the fixed name is removed from the folder it runs in, a drive's own folder
    // below its root (whose root other accounts may write).
    if (dlugoscWoluminu(katalog) == 2 && rodzic.size() > 2) {
        if (miesci(rodzic)) return {rodzic, polecenie("", nazwa), {bezBiezacego}};
        if (const std::string k = krotka(rodzic); !k.empty() && miesci(k))
            return {k, polecenie("", nazwa), {bezBiezacego}};
    }
    // The variable is expanded once, when cmd.exe reads the command (delayed expansion off), so nothing the
    // path holds is expanded again; inside the quotes "&", "^" and ")" are plain characters, and no path
    // holds a quote. rmdir takes the "\\?\" form, "\\?\UNC\..." for a share (Microsoft's article "You cannot
    // delete a file or a folder on an NTFS file system volume" deletes with rd /s "\\?\..."). Run from the
    // system folder, it holds no folder it removes.
    const std::string wartosc = rozszerzona(katalog), tekst = polecenie("/v:off ", '"' + zmienna + '"');
    size_t razy = 0;
    for (size_t i = tekst.find(zmienna); i != std::string::npos; i = tekst.find(zmienna, i + 1)) ++razy;
    const size_t rozwiniete = jednostkiUtf16("cmd.exe ") + jednostkiUtf16(tekst) +
                              razy * (jednostkiUtf16(wartosc) - zmienna.size());
    if (rozwiniete > najdluzszePolecenie) return {.zaGleboko = true};
    return {std::string(systemowy), tekst, {bezBiezacego, "BRAMOR_USUN=" + wartosc}};
}
