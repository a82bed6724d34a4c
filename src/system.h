// The thin layer over the Windows API that everything else shares.
#pragma once
#include "bledy.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

inline constexpr auto zamknijUchwyt = [](HANDLE h) {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
};
using Uchwyt = std::unique_ptr<void, decltype(zamknijUchwyt)>;
// Takes ownership; INVALID_HANDLE_VALUE and null both become an empty Uchwyt.
inline Uchwyt uchwyt(HANDLE h) {
    return Uchwyt(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

inline constexpr auto zamknijSzukanie = [](HANDLE h) {
    if (h && h != INVALID_HANDLE_VALUE) FindClose(h);
};
using Szukanie = std::unique_ptr<void, decltype(zamknijSzukanie)>;

std::wstring szerokie(std::string_view utf8);
std::string waskie(std::wstring_view utf16);
// A path as the system should get it: the extended-length form once it is long enough to need it.
std::wstring sciezkaSystemu(std::string_view sciezka);

// An environment variable; nullopt when it is not set.
std::optional<std::string> zmienna(const char* nazwa);
// The whole environment block, hidden "=C:" entries included, in its order.
std::vector<std::string> srodowiskoProcesu();

// Looks up the text of a message in a language, as FormatMessageW does from the system's table: the units
// written without the NUL, or 0 when there is none or it does not fit in `rozmiar` units with its NUL.
using Wiadomosci = DWORD (*)(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar);
DWORD wiadomoscSystemu(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar);
// Windows' own text for an error code: US English first, then the system's choice, else "winapi error #N".
std::string opisBledu(DWORD kod, Wiadomosci wiadomosc = wiadomoscSystemu);
// "op path: system message".
std::string bladPliku(std::string_view operacja, std::string_view sciezka, DWORD kod);

// True when the file system reports attributes for the path, following a link at its end.
bool istnieje(std::string_view sciezka);
// A system message box captioned "Bramor"; returns the button pressed, 0 when none could be shown.
int komunikat(std::string_view tekst, unsigned styl);
