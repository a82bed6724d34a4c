// UTF-16 at the Windows boundary: the launcher's UTF-8 texts and paths as the system takes them, and the
// recurring shape of the Win32 calls that fill a caller's buffer with text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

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
