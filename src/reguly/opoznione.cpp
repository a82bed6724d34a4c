#include "opoznione.h"
#include "nazwy.h"
#include "sciezki.h"
#include "utf.h"

std::string poleceniePoczekajIUsun() {
    // cmd.exe expands %NAME% (and, with delayed expansion, !NAME!) even inside quotes, so no path is spliced
    // into its command: the fixed name is removed from the folder it runs in.
    return std::string("/d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q ") + nazwa;
}

std::string folderUsuwania(std::string_view katalog, std::string (*krotka)(const std::string& sciezka)) {
    if (!bezwzgledna(katalog) || dlugoscWoluminu(katalog) != 2) return {};
    const size_t p = katalog.find_last_of('\\');
    if (katalog.substr(p + 1) != nazwa) return {};
    std::string rodzic(katalog.substr(0, p));
    if (rodzic.size() == 2) rodzic += '\\'; // "C:" alone would mean that drive's current folder
    if (jednostkiUtf16(rodzic) <= najdluzszyBiezacy) return rodzic;
    const std::string k = krotka(rodzic);
    return !k.empty() && jednostkiUtf16(k) <= najdluzszyBiezacy ? k : rodzic;
}
