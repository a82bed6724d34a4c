#include "atrybuty.h"
#include "szerokie.h"

Uchwyt otworzDoAtrybutow(const std::wstring& sciezka, bool link) {
    return uchwyt(CreateFileW(
        sciezka.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (link ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr));
}

DWORD atrybutyCelu(std::string_view sciezka) {
    const std::wstring w = sciezkaSystemu(sciezka);
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return a;
    // A link or junction counts only when its target is there: opening follows it.
    const Uchwyt h = otworzDoAtrybutow(w);
    BY_HANDLE_FILE_INFORMATION i;
    if (!h || !GetFileInformationByHandle(h.get(), &i)) return INVALID_FILE_ATTRIBUTES;
    return i.dwFileAttributes;
}
