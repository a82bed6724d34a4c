#include "szerokie.h"
#include "sciezki.h"
#include "utf.h"

std::wstring szerokie(std::string_view s) {
    const std::u16string w = naUtf16(s);
    return std::wstring(w.begin(), w.end());
}

std::string waskie(std::wstring_view w) {
    return naUtf8(std::u16string(w.begin(), w.end()));
}

std::wstring sciezkaSystemu(std::string_view sciezka) {
    std::wstring w = szerokie(sciezka);
    // Below this length every call accepts the plain form (CreateDirectoryW stops at MAX_PATH - 12).
    if (w.size() < MAX_PATH - 12) return w;
    if (!bezwzgledna(sciezka)) {
        const std::optional<std::wstring> pelna =
            tekstWywolania([&](wchar_t* b, DWORD n) { return GetFullPathNameW(w.c_str(), n, b, nullptr); });
        if (!pelna) return w;
        return szerokie(rozszerzona(wyczysc(waskie(*pelna))));
    }
    return szerokie(rozszerzona(sciezka));
}
