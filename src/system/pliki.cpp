#include "pliki.h"
#include "atrybuty.h"
#include "bledy_systemu.h"
#include "sciezki.h"
#include "szerokie.h"
#include "tozsamosc.h"
#include "zapis.h"
#include <cstring>
#include <vector>

BOOL(WINAPI* splucz)(HANDLE) = FlushFileBuffers;

namespace {
// Scanners and indexers open a fresh executable for a moment without sharing its deletion. A call refused
// for sharing or access is tried again for czasPonawiania before its failure counts: 0 once it succeeds,
// else the error code of the last try.
template <typename F> DWORD ponawiaj(F proba) {
    constexpr int przerwaMs = 100, proby = czasPonawiania / przerwaMs;
    for (int i = 1;; ++i) {
        if (proba()) return 0;
        const DWORD kod = GetLastError();
        if (i == proby || (kod != ERROR_SHARING_VIOLATION && kod != ERROR_ACCESS_DENIED)) return kod;
        Sleep(przerwaMs);
    }
}

std::string rodzic(const std::string& sciezka) {
    const size_t w = dlugoscWoluminu(sciezka);
    const size_t p = sciezka.find_last_of('\\');
    if (p == std::string::npos || p < w) return {};
    if (p == w) return sciezka.substr(0, p + 1); // "C:\x" -> "C:\"
    return sciezka.substr(0, p);
}
} // namespace

Blad utworzKatalogi(const std::string& sciezka) {
    const DWORD a = atrybutyCelu(sciezka);
    if (a != INVALID_FILE_ATTRIBUTES) {
        if (a & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
        return bladPliku("mkdir", sciezka, ERROR_PATH_NOT_FOUND);
    }
    const std::string r = rodzic(sciezka);
    if (!r.empty() && r != sciezka)
        if (Blad b = utworzKatalogi(r)) return b;
    const std::wstring w = sciezkaSystemu(sciezka);
    if (CreateDirectoryW(w.c_str(), nullptr)) return std::nullopt;
    const DWORD kod = GetLastError();
    const DWORD teraz = atrybutyCelu(sciezka);
    if (teraz != INVALID_FILE_ATTRIBUTES && (teraz & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return bladPliku("mkdir", sciezka, kod);
}

void usunDrzewo(const std::string& sciezka) {
    const std::wstring w = sciezkaSystemu(sciezka);
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return;
    if (a & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(w.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(w.c_str());
        return;
    }
    // A junction or a link to a folder goes as it is: what it points at is not ours.
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW d;
        const Wykaz s = wykaz(FindFirstFileW(sciezkaSystemu(sciezka + "\\*").c_str(), &d));
        if (s) {
            do {
                const std::wstring_view n = d.cFileName;
                if (n != L"." && n != L"..") usunDrzewo(sciezka + '\\' + waskie(n));
            } while (FindNextFileW(s.get(), &d));
        }
    }
    RemoveDirectoryW(w.c_str());
}

Blad kopiuj(const std::string& source, const std::string& target) {
    // Every path handed to a call is named first, so that no temporary is freed between a failing call and
    // the GetLastError() after it.
    const std::wstring zrodloW = sciezkaSystemu(source);
    const Uchwyt z = uchwyt(CreateFileW(zrodloW.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!z) return bladPliku("open", source, GetLastError());

    const std::string nowy = target + ".nowy";
    const std::wstring nowyW = sciezkaSystemu(nowy);
    // OPEN_ALWAYS and then truncation, not CREATE_ALWAYS: a leftover keeps its attributes, so a read-only
    // one is refused rather than silently overwritten. Not inherited, so no child holds it open.
    HANDLE h = INVALID_HANDLE_VALUE;
    const DWORD kod = ponawiaj([&] {
        h = CreateFileW(nowyW.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
    });
    Uchwyt t = uchwyt(h);
    if (!t) {
        const DWORD a = GetFileAttributesW(nowyW.c_str());
        if (kod == ERROR_ACCESS_DENIED && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY))
            return "open " + nowy + ": is a directory";
        return bladPliku("open", nowy, kod);
    }
    if (!SetEndOfFile(t.get())) return bladPliku("open", nowy, GetLastError());

    std::vector<char> bufor(64 * 1024);
    while (true) {
        DWORD przeczytane = 0;
        if (!ReadFile(z.get(), bufor.data(), static_cast<DWORD>(bufor.size()), &przeczytane, nullptr))
            return bladPliku("read", source, GetLastError());
        if (przeczytane == 0) break;
        for (DWORD zapisane = 0; zapisane < przeczytane;) {
            DWORD n = 0;
            if (!WriteFile(t.get(), bufor.data() + zapisane, przeczytane - zapisane, &n, nullptr))
                return bladPliku("write", nowy, GetLastError());
            zapisane += n;
        }
    }
    // On the disk before it takes the old copy's place: a file system journals the rename but may write the
    // data later, so that a power cut soon after could leave a Bramor.exe of the right size holding zeros,
    // with the working copy gone.
    // A file system or filter that does not implement flushing says so; what it holds is then as safe as
    // that disk makes anything, and the copy is complete.
    if (!splucz(t.get())) {
        const DWORD kod = GetLastError();
        if (kod != ERROR_INVALID_FUNCTION && kod != ERROR_NOT_SUPPORTED) return bladPliku("write", nowy, kod);
    }
    if (!CloseHandle(t.release())) return bladPliku("close", nowy, GetLastError());

    // The old file is replaced in one step rather than deleted first, so a rename that fails (the installed
    // copy still running, say) leaves it in place. A read-only one has to lose that attribute first.
    const std::wstring cel = sciezkaSystemu(target);
    const DWORD a = GetFileAttributesW(cel.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(cel.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    if (const DWORD kod = ponawiaj([&] {
            return MoveFileExW(nowyW.c_str(), cel.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }))
        return bladPliku("rename", nowy + ' ' + target, kod);
    return std::nullopt;
}

std::string wlasnaSciezka() {
    // A buffer too small gives the text cut short and the buffer's own size.
    const std::optional<std::wstring> w =
        tekstWywolania([](wchar_t* b, DWORD n) { return GetModuleFileNameW(nullptr, b, n); });
    return w ? waskie(*w) : std::string();
}

std::string krotka(const std::string& sciezka) {
    const std::wstring w = sciezkaSystemu(sciezka);
    const std::optional<std::wstring> k =
        tekstWywolania([&](wchar_t* b, DWORD n) { return GetShortPathNameW(w.c_str(), b, n); });
    // Given the extended-length form, the system answers in it too.
    return k ? bezPrzedrostka(waskie(*k)) : std::string();
}

bool istnieje(std::string_view sciezka) {
    return atrybutyCelu(sciezka) != INVALID_FILE_ATTRIBUTES;
}

bool plikNieKatalog(const std::string& sciezka) {
    const DWORD a = atrybutyCelu(sciezka);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {
// The rule's questions (tozsamosc.h) as the system answers them, about a handle opened for attributes only.
// FILE_ID_INFO where the file system gives it; BY_HANDLE_FILE_INFORMATION's 64-bit index is not unique on
// ReFS (Microsoft's page for it points there), so it is asked only where FileIdInfo is refused.
void* otworzPlik(const std::string& sciezka) {
    return otworzDoAtrybutow(sciezkaSystemu(sciezka), true).release();
}
void zamknijPlik(void* h) {
    CloseHandle(h);
}
std::optional<Tozsamosc> idPliku(void* h) {
    FILE_ID_INFO f;
    if (!GetFileInformationByHandleEx(h, FileIdInfo, &f, sizeof f)) return std::nullopt;
    Tozsamosc t;
    t.wolumin = f.VolumeSerialNumber;
    std::memcpy(t.id.data(), f.FileId.Identifier, t.id.size());
    return t;
}
std::optional<Tozsamosc> indeksPliku(void* h) {
    BY_HANDLE_FILE_INFORMATION i;
    if (!GetFileInformationByHandle(h, &i)) return std::nullopt;
    Tozsamosc t;
    t.wolumin = i.dwVolumeSerialNumber;
    const uint64_t indeks = uint64_t(i.nFileIndexHigh) << 32 | i.nFileIndexLow;
    std::memcpy(t.id.data(), &indeks, sizeof indeks);
    return t;
}
// The path with every link resolved, as the system names the file it holds open.
std::optional<std::string> sciezkaKoncowa(void* h) {
    const std::optional<std::wstring> k = tekstWywolania([&](wchar_t* b, DWORD n) {
        return GetFinalPathNameByHandleW(h, b, n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    if (!k) return std::nullopt;
    return waskie(*k);
}
} // namespace

bool tenSamPlik(const std::string& a, const std::string& b) {
    return tenSamPlik(a, b, {otworzPlik, zamknijPlik, idPliku, indeksPliku, sciezkaKoncowa});
}
