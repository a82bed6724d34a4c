#include "powloka.h"
#include "pomoc.h"
#include <algorithm>
// after windows.h
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {
template <typename T> struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
};

bool otworz(const std::wstring& plik, Com<IShellLinkW>& link, Com<IPersistFile>& dysk, DWORD tryb) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&link.p))) &&
           SUCCEEDED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&dysk.p))) &&
           SUCCEEDED(dysk.p->Load(plik.c_str(), tryb));
}

} // namespace

std::optional<Skrot> czytajBajtySkrotu(const std::wstring& plik) {
    const std::string b = czytaj(plik);
    // A little-endian number of `n` bytes at `o`; 0 past the end, so that a cut file reads as empty fields.
    const auto liczba = [&](size_t o, size_t n) {
        uint32_t v = 0;
        for (size_t i = n; o + n <= b.size() && i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[o + i]);
        return v;
    };
    // The header: its size 0x4C, then the class id; the flags at 0x14, the icon's index at 0x38.
    constexpr char klasa[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";
    if (b.size() < 0x4C || liczba(0, 4) != 0x4C || b.compare(4, 16, klasa, 16) != 0) return std::nullopt;
    const uint32_t flagi = liczba(0x14, 4);
    enum : uint32_t {
        lista = 0x1,
        informacja = 0x2,
        nazwa = 0x4,
        wzgledna = 0x8,
        katalog = 0x10,
        argumenty = 0x20,
        ikona = 0x40,
        unicode = 0x80
    };
    Skrot s;
    s.indeksIkony = static_cast<int>(liczba(0x38, 4));
    size_t o = 0x4C;
    if (flagi & lista) o += 2 + liczba(o, 2);
    if (flagi & informacja) {
        const size_t poczatek = o;
        // A string of the link information, at `od` from its start: ANSI (the system's code page) ending in
        // a NUL byte, or UTF-16 ending in a NUL unit.
        const auto napisOd = [&](size_t od, bool szeroki) {
            std::wstring t;
            if (szeroki) {
                for (size_t i = poczatek + od; liczba(i, 2) != 0; i += 2)
                    t += static_cast<wchar_t>(liczba(i, 2));
            } else {
                const std::string a = b.substr(std::min(poczatek + od, b.size()));
                t.resize(a.size() + 1);
                t.resize(MultiByteToWideChar(CP_ACP, 0, a.c_str(), -1, t.data(), int(t.size())));
                if (!t.empty()) t.pop_back(); // its NUL
            }
            return u(t);
        };
        // The local base path and the common suffix; from a header of 0x24 bytes on, their Unicode forms.
        if (liczba(o + 8, 4) & 0x1) {
            const bool szeroki = liczba(o + 4, 4) >= 0x24;
            s.cel = napisOd(liczba(o + (szeroki ? 0x1C : 0x10), 4), szeroki) +
                    napisOd(liczba(o + (szeroki ? 0x20 : 0x18), 4), szeroki);
        }
        o = poczatek + liczba(o, 4);
    }
    // The string data, each its count of characters first. Wine 8 counts a closing NUL, Windows does not.
    const auto napis = [&]() {
        const size_t n = liczba(o, 2), jednostka = flagi & unicode ? 2 : 1;
        std::wstring t;
        for (size_t i = 0; i < n && o + 2 + (i + 1) * jednostka <= b.size(); ++i)
            t += static_cast<wchar_t>(liczba(o + 2 + i * jednostka, jednostka));
        o += 2 + n * jednostka;
        if (!t.empty() && t.back() == L'\0') t.pop_back();
        return u(t);
    };
    if (flagi & nazwa) s.opis = napis();
    if (flagi & wzgledna) napis();
    if (flagi & katalog) s.katalog = napis();
    if (flagi & argumenty) s.argumenty = napis();
    if (flagi & ikona) s.ikona = napis();
    return s;
}

std::optional<Skrot> czytajSkrot(const std::wstring& plik) {
    Com<IShellLinkW> link;
    Com<IPersistFile> dysk;
    if (!otworz(plik, link, dysk, STGM_READ)) return std::nullopt;
    Skrot s;
    wchar_t b[4096];
    // The target from the shortcut's item ID list, which holds each name in UTF-16. Wine 8 writes the
    // LinkInfo path (what GetPath gives) in the ANSI code page only, so "Zażółć" comes back as "Zazólc"
    // there; Windows writes its Unicode form too.
    PIDLIST_ABSOLUTE lista = nullptr;
    if (SUCCEEDED(link.p->GetIDList(&lista)) && lista && SHGetPathFromIDListW(lista, b))
        s.cel = u(b);
    else if (SUCCEEDED(link.p->GetPath(b, 4096, nullptr, SLGP_RAWPATH)))
        s.cel = u(b);
    CoTaskMemFree(lista);
    if (SUCCEEDED(link.p->GetArguments(b, 4096))) s.argumenty = u(b);
    if (SUCCEEDED(link.p->GetWorkingDirectory(b, 4096))) s.katalog = u(b);
    if (SUCCEEDED(link.p->GetDescription(b, 4096))) s.opis = u(b);
    if (SUCCEEDED(link.p->GetIconLocation(b, 4096, &s.indeksIkony))) s.ikona = u(b);
    return s;
}

bool zmienSkrot(const std::wstring& plik, const std::wstring& cel, const std::wstring& opis) {
    Com<IShellLinkW> link;
    Com<IPersistFile> dysk;
    return otworz(plik, link, dysk, STGM_READWRITE) && SUCCEEDED(link.p->SetPath(cel.c_str())) &&
           SUCCEEDED(link.p->SetDescription(opis.c_str())) && SUCCEEDED(dysk.p->Save(plik.c_str(), TRUE));
}

std::optional<std::vector<Wartosc>> wartosciKlucza(const wchar_t* klucz) {
    HKEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, klucz, 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
    std::vector<Wartosc> r;
    for (DWORD i = 0;; ++i) {
        wchar_t nazwa[256];
        DWORD dl = 256, typ = 0, rozmiar = 0;
        if (RegEnumValueW(k, i, nazwa, &dl, nullptr, &typ, nullptr, &rozmiar) != ERROR_SUCCESS) break;
        Wartosc w{u(nazwa), typ, {}, 0};
        std::vector<BYTE> dane(rozmiar + 2);
        DWORD n = rozmiar;
        RegQueryValueExW(k, nazwa, nullptr, nullptr, dane.data(), &n);
        if (typ == REG_SZ || typ == REG_EXPAND_SZ)
            w.tekst = u(std::wstring(reinterpret_cast<const wchar_t*>(dane.data()), n / 2).c_str());
        else if (typ == REG_DWORD && n == 4)
            std::copy_n(dane.data(), 4, reinterpret_cast<BYTE*>(&w.liczba));
        r.push_back(w);
    }
    RegCloseKey(k);
    std::sort(r.begin(), r.end(), [](const Wartosc& a, const Wartosc& b) { return a.nazwa < b.nazwa; });
    return r;
}

std::wstring folderPowloki(const GUID& id) {
    PWSTR p = nullptr;
    std::wstring r;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &p))) r = p;
    CoTaskMemFree(p);
    return r;
}

namespace {
// "the Desktop cache": Wine 8 has no SHSetKnownFolderPath (an unimplemented stub that ends the program) and
// no cache: it reads the user's value under "User Shell Folders" each time, which is where it is set there.
const wchar_t* folderyUzytkownika =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t* nazwaWRejestrze(const GUID& id) {
    return id == FOLDERID_Desktop ? L"Desktop" : L"Programs";
}
} // namespace

bool przekierujFolder(const GUID& id, const std::wstring& sciezka) {
    if (folderyPrzezRejestr())
        return RegSetKeyValueW(HKEY_CURRENT_USER, folderyUzytkownika, nazwaWRejestrze(id), REG_EXPAND_SZ,
                               sciezka.c_str(),
                               DWORD((sciezka.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    return SUCCEEDED(SHSetKnownFolderPath(id, 0, nullptr, sciezka.c_str()));
}

void przywrocFolder(const GUID& id) {
    // The shell's default below the user's profile, so that a test that ended half-way leaves nothing behind
    // for the next one. Under Wine, without the value the shell takes its default again.
    if (folderyPrzezRejestr()) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, folderyUzytkownika, nazwaWRejestrze(id));
        return;
    }
    PWSTR p = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT_PATH | KF_FLAG_DONT_VERIFY, nullptr, &p)))
        SHSetKnownFolderPath(id, 0, nullptr, p);
    CoTaskMemFree(p);
}
