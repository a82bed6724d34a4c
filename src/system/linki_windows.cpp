// The Windows half of the link walk (linki.h): what a path names and where a symbolic link points, asked of
// the file system, and the final form of the launcher's own path.
#include "linki_windows.h"
#include "atrybuty.h"
#include "linki.h"
#include "sciezki.h"
#include "szerokie.h"
#include <algorithm>
#include <vector>
#include <winioctl.h>

namespace {
Rodzaj rodzajWpisu(const std::string& sciezka) {
    const DWORD a = GetFileAttributesW(sciezkaSystemu(sciezka).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return Rodzaj::brak;
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT))
        return a & FILE_ATTRIBUTE_DIRECTORY ? Rodzaj::katalog : Rodzaj::plik;
    // Only the listing tells a symbolic link from a junction or another reparse point.
    WIN32_FIND_DATAW d;
    if (!wykaz(FindFirstFileW(sciezkaSystemu(sciezka).c_str(), &d))) return Rodzaj::inny;
    return d.dwReserved0 == IO_REPARSE_TAG_SYMLINK ? Rodzaj::link : Rodzaj::inny;
}

// The layout of a symbolic link's reparse data (REPARSE_DATA_BUFFER of the driver kit).
struct DaneLinku {
    ULONG tag;
    USHORT dlugosc, zarezerwowane;
    USHORT celOd, celDl, nazwaOd, nazwaDl;
    ULONG flagi;
    WCHAR bufor[1];
};

std::optional<std::string> celLinku(const std::string& link) {
    const Uchwyt h = otworzDoAtrybutow(sciezkaSystemu(link), true);
    if (!h) return std::nullopt;
    std::vector<ULONG> bufor(MAXIMUM_REPARSE_DATA_BUFFER_SIZE / sizeof(ULONG));
    DWORD n = 0;
    if (!DeviceIoControl(h.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, bufor.data(),
                         MAXIMUM_REPARSE_DATA_BUFFER_SIZE, &n, nullptr))
        return std::nullopt;
    const auto* d = reinterpret_cast<const DaneLinku*>(bufor.data());
    if (d->tag != IO_REPARSE_TAG_SYMLINK) return std::nullopt;
    const WCHAR* nazwy = d->bufor;
    // The print name is the target as it was given; fall back to the substitute name without "\??\".
    std::wstring t(nazwy + d->nazwaOd / 2, d->nazwaDl / 2);
    if (t.empty()) {
        t.assign(nazwy + d->celOd / 2, d->celDl / 2);
        if (t.rfind(L"\\??\\", 0) == 0) t.erase(0, 4);
    }
    return waskie(t);
}
} // namespace

std::string ostateczna(const std::string& sciezka) {
    // Without "\\?\": the form the rest of the launcher compares and joins.
    const std::string bez = bezPrzedrostka(sciezka);
    const std::optional<std::string> r = rozwiazLinki(bez, {rodzajWpisu, celLinku});
    if (!r || !bezwzgledna(*r)) return bez;
    // Each element as the listing spells it: long names, stored letter case.
    std::string wynik = r->substr(0, dlugoscWoluminu(*r));
    if (wynik.size() == 2 && wynik[0] >= 'a' && wynik[0] <= 'z') wynik[0] = static_cast<char>(wynik[0] - 32);
    for (size_t i = wynik.size(); i < r->size();) {
        const size_t k = std::min(r->find('\\', i + 1), r->size());
        const std::string czesc = r->substr(i + 1, k - i - 1);
        wynik += '\\';
        WIN32_FIND_DATAW d;
        if (!wykaz(FindFirstFileW(sciezkaSystemu(wynik + czesc).c_str(), &d))) return bez;
        wynik += waskie(d.cFileName);
        i = k;
    }
    return wynik;
}
