// Texts: UTF-8 and UTF-16 by the launcher's own conversions, and the system's error texts.
#include "pomoc.h"
#include "utf.h"

std::wstring w(const std::string& s) {
    const std::u16string r = naUtf16(s);
    return std::wstring(r.begin(), r.end());
}

std::string u(const std::wstring& s) {
    return naUtf8(std::u16string(s.begin(), s.end()));
}

std::string systemowy(DWORD kod) {
    wchar_t b[1024];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, kod, 0x409,
                             b, 1024, nullptr);
    if (!n)
        n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, kod, 0, b,
                           1024, nullptr);
    // Wine has no text for some codes (258, the wait's timeout): then the number, as for any message missing.
    if (!n) return "winapi error #" + std::to_string(kod);
    while (n && (b[n - 1] == L'\r' || b[n - 1] == L'\n')) --n;
    return u(std::wstring(b, n));
}
