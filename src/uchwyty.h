// What only the Windows layer (uchwyty, system, pliki, linki_windows, procesy) shares: owned handles, error
// codes and their texts, UTF-16 paths, and the recurring shapes of Win32 calls. The stages never include
// this.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

// An owned handle, closed by `zamknij`; INVALID_HANDLE_VALUE and null both count as none, whichever of the
// two the opening call uses for failure.
template <BOOL(WINAPI* zamknij)(HANDLE)>
inline constexpr auto zamykacz = [](HANDLE h) {
    if (h && h != INVALID_HANDLE_VALUE) zamknij(h);
};
template <BOOL(WINAPI* zamknij)(HANDLE)> using Wlasny = std::unique_ptr<void, decltype(zamykacz<zamknij>)>;
template <BOOL(WINAPI* zamknij)(HANDLE)> Wlasny<zamknij> wlasny(HANDLE h) {
    return Wlasny<zamknij>(h == INVALID_HANDLE_VALUE ? nullptr : h);
}
using Uchwyt = Wlasny<CloseHandle>; // files, processes, threads
using Wykaz = Wlasny<FindClose>;    // a folder listing: FindFirstFileW
inline Uchwyt uchwyt(HANDLE h) {
    return wlasny<CloseHandle>(h);
}
inline Wykaz wykaz(HANDLE h) {
    return wlasny<FindClose>(h);
}

std::wstring szerokie(std::string_view utf8);
std::string waskie(std::wstring_view utf16);
// A path as the system should get it: the extended-length form once it is long enough to need it.
std::wstring sciezkaSystemu(std::string_view sciezka);

// The Win32 calls that fill a caller's buffer: `wywolaj(bufor, rozmiar)` returns the text's length, or a
// number not below `rozmiar` when the buffer was too small (the size needed, or the buffer's own size when
// the call only cuts the text short), or 0 on failure. The text, grown to fit; nullopt on failure, with the
// error code taken at once into `kod`.
template <typename F> std::optional<std::wstring> tekstWywolania(F wywolaj, DWORD* kod = nullptr) {
    std::wstring bufor(MAX_PATH, L'\0');
    while (true) {
        SetLastError(0);
        const DWORD n = wywolaj(bufor.data(), static_cast<DWORD>(bufor.size()));
        if (n == 0) {
            if (kod) *kod = GetLastError();
            return std::nullopt;
        }
        if (n < bufor.size()) {
            bufor.resize(n);
            return bufor;
        }
        bufor.resize(n > bufor.size() ? n : bufor.size() * 2);
    }
}

// Opens a path for its attributes and identity only, shared with everyone; `link`: the link itself rather
// than its target.
Uchwyt otworzDoAtrybutow(const std::wstring& sciezkaSystemu, bool link = false);
// The attributes as `istnieje` sees them: a link or junction at the end followed; INVALID_FILE_ATTRIBUTES
// when that fails.
DWORD atrybutyCelu(std::string_view sciezka);

// Looks up the text of a message in a language, as FormatMessageW does from the system's table: the units
// written without the NUL, or 0 when there is none or it does not fit in `rozmiar` units with its NUL.
using Wiadomosci = DWORD (*)(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar);
DWORD wiadomoscSystemu(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar);
// Windows' own text for an error code: US English first, then the system's choice, else "winapi error #N".
std::string opisBledu(DWORD kod, Wiadomosci wiadomosc = wiadomoscSystemu);
// "op path: system message".
std::string bladPliku(std::string_view operacja, std::string_view sciezka, DWORD kod);
