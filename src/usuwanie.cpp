#include "usuwanie.h"
#include "procesy.h"
#include "sciezki.h"
#include "skrypty.h"
#include "stan.h"
#include "system.h"

void odinstaluj() {
    if (komunikat(
            "Odinstalować Bramor?\n\nZapisy kariery i rekordy zostaną na komputerze – po ponownej instalacji "
            "będą dalej dostępne.",
            0x24) != IDYES)
        return;
    powershell(skryptUsuniecia,
               {"BRAMOR_LNK=Bramor.lnk",
                "BRAMOR_KLUCZ=HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Bramor"});
    komunikat("Bramor został odinstalowany.", 0x40);

    // The folder goes once this process has ended and no longer holds Bramor.exe. cmd.exe expands %NAME%
    // (and, with delayed expansion, !NAME!) even inside quotes, so no path is spliced into its command:
    // it runs in the parent folder and removes the fixed name "Bramor" there. /d keeps an AutoRun command
    // from changing that folder first. A relative or network path gets no deletion at all: the first would
    // act below whatever folder the launcher was started in, and cmd.exe refuses the second as its folder.
    if (!bezwzgledna(katalogInstalacji) || dlugoscWoluminu(katalogInstalacji) != 2) return;
    const size_t p = katalogInstalacji.find_last_of('\\');
    if (katalogInstalacji.compare(p + 1, std::string::npos, "Bramor") != 0) return;
    std::string rodzic = katalogInstalacji.substr(0, p);
    if (rodzic.size() == 2) rodzic += '\\'; // "C:" alone would mean that drive's current folder
    uruchom({.program = "cmd.exe",
             .szukaj = true,
             .surowyOgon = "/d /c ping 127.0.0.1 -n 3 >nul & rmdir /s /q Bramor",
             .ukryty = true,
             .katalog = rodzic});
}
