// Owned handles, for the Windows layer only (the headers in this folder carry Windows types; the stages never
// see them).
#pragma once
#include <memory>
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
