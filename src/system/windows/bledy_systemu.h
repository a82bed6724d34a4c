// Error codes and their texts, in the forms the message boxes show.
#pragma once
#include <string>
#include <string_view>
#include <windows.h>

// Looks up the text of a message in a language, as FormatMessageW does from the system's table: the units
// written without the NUL, or 0 when there is none or it does not fit in `rozmiar` units with its NUL.
using Wiadomosci = DWORD (*)(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar);
DWORD wiadomoscSystemu(DWORD kod, DWORD jezyk, wchar_t* bufor, DWORD rozmiar);
// Windows' own text for an error code: US English first, then the system's choice, else "winapi error #N".
std::string opisBledu(DWORD kod, Wiadomosci wiadomosc = wiadomoscSystemu);
// "op path: system message".
std::string bladPliku(std::string_view operacja, std::string_view sciezka, DWORD kod);
