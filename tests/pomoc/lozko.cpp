// The end-to-end bed, and the situations that bring up each box.
#include "pomoc.h"

Lozko zalozLozko(const std::wstring& korzen, const std::wstring& programy) {
    Lozko l;
    l.korzen = korzen;
    usunWszystko(korzen);
    l.lad = korzen + L"\\AppData\\Local";
    l.pobrane = korzen + L"\\Downloads";
    l.pf = (programy.empty() ? korzen : programy) + L"\\Program Files";
    l.pf86 = (programy.empty() ? korzen : programy) + L"\\Program Files (x86)";
    l.bin = korzen + L"\\bin";
    l.nagr = korzen + L"\\nagrania";
    // Program folders that are the system's own hold no browser but the one a situation puts there.
    for (const auto& pf : {l.pf, l.pf86})
        for (const wchar_t* p : {L"\\Microsoft\\Edge", L"\\Google\\Chrome"}) usunWszystko(pf + p);
    for (const auto& k : {l.lad, l.pf, l.pf86, l.bin, l.pobrane, l.nagr}) zalozKatalogi(k);
    l.exe = l.pobrane + L"\\Bramor.exe";
    kopiujPlik(bramorExe(), l.exe);
    kopiujPlik(nagrywaczExe(), l.bin + L"\\rundll32.exe");
    l.env = srodowiskoBez({L"LOCALAPPDATA", L"ProgramFiles", L"ProgramW6432", L"ProgramFiles(x86)", L"PATH",
                           L"PATHEXT", L"NoDefaultCurrentDirectoryInExePath", L"NAGRANIA", L"NAGRYWACZ_KOD",
                           L"NAGRYWACZ_CZEKAJ", L"NAGRYWACZ_CZEKAJ_powershell", L"BRAMOR_BADANY",
                           L"BRAMOR_BADANA_STRONA", L"BRAMOR_ZESTAW", L"BRAMOR_WYNIKI", L"BRAMOR_OBRAZY"});
    ustaw(l, L"LOCALAPPDATA", l.lad);
    for (const std::wstring& n : zmienneProgramFiles()) ustaw(l, n, l.pf);
    ustaw(l, L"ProgramFiles(x86)", l.pf86);
    ustaw(l, L"PATH", sciezkaLozka(l));
    ustaw(l, L"PATHEXT", L".COM;.EXE;.BAT;.CMD");
    ustaw(l, L"NAGRANIA", l.nagr);
    return l;
}

void ustaw(Lozko& l, const std::wstring& nazwa, const std::wstring& wartosc) {
    usun(l, nazwa);
    l.env.push_back(nazwa + L"=" + wartosc);
}

void usun(Lozko& l, const std::wstring& nazwa) {
    std::erase_if(l.env, [&](const std::wstring& e) { return maNazwe(e, nazwa); });
}

std::wstring katalogInstalacji(const Lozko& l) {
    return l.lad + L"\\Programs\\Bramor";
}

std::wstring plikExe(const Lozko& l) {
    return katalogInstalacji(l) + L"\\Bramor.exe";
}

std::wstring przegladarka(const std::wstring& baza, bool edge) {
    const std::wstring k =
        baza + (edge ? L"\\Microsoft\\Edge\\Application" : L"\\Google\\Chrome\\Application");
    zalozKatalogi(k);
    const std::wstring p = k + (edge ? L"\\msedge.exe" : L"\\chrome.exe");
    kopiujPlik(nagrywaczExe(), p);
    return p;
}

std::wstring sciezkaLozka(const Lozko& l) {
    return l.bin + L";C:\\windows\\system32;C:\\windows";
}

void rejestrator(Lozko& l) {
    kopiujPlik(nagrywaczExe(), l.bin + L"\\powershell.exe");
    ustaw(l, L"PATH", sciezkaLozka(l));
}

const std::vector<Sytuacja> sytuacje = {
    {"TheNotice", Droga::notatka, {{"instalacja", IDOK, "informacja"}}},
    {"AnInstallationFailure", Droga::bladInstalacji, {{"blad-instalacji", IDOK, "blad"}}},
    {"ALaunchFailure", Droga::bladUruchomienia, {{"blad-uruchomienia", IDOK, "blad"}}},
    {"NoBrowser", Droga::brakPrzegladarki, {{"brak-przegladarki", IDOK, "blad"}}},
    {"TheRemovalQuestionAndNotice",
     Droga::usuniecie,
     {{"pytanie", IDYES, "pytanie"}, {"odinstalowany", IDOK, "informacja"}}},
};

DoStartu przygotuj(Lozko& l, Droga droga) {
    rejestrator(l);
    const auto zainstalowany = [&] {
        zalozKatalogi(katalogInstalacji(l));
        kopiujPlik(bramorExe(), plikExe(l));
    };
    switch (droga) {
    case Droga::notatka:
        przegladarka(l.pf, true);
        return {l.exe, L""};
    case Droga::bladInstalacji: // the script failing at its third step, the Desktop shortcut
        przegladarka(l.pf, true);
        ustaw(l, L"NAGRYWACZ_KOD", L"3");
        return {l.exe, L""};
    case Droga::bladUruchomienia: // Edge's place taken by a folder: the browser cannot start
        zainstalowany();
        zalozKatalogi(l.pf86 + L"\\Microsoft\\Edge\\Application\\msedge.exe");
        return {plikExe(l), L""};
    case Droga::brakPrzegladarki: // no browser and no default handler to be found
        zainstalowany();
        DeleteFileW((l.bin + L"\\rundll32.exe").c_str());
        ustaw(l, L"PATH", l.bin);
        return {plikExe(l), L""};
    case Droga::usuniecie:
        break;
    }
    zainstalowany();
    return {plikExe(l), L" --odinstaluj"};
}
