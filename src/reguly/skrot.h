// What a shortcut can hold: the shell reads a shortcut's target, working folder and icon into buffers of
// MAX_PATH characters, and rewrites or cuts what does not fit, while the shortcut is still saved.
#pragma once
#include "bledy.h"
#include <string>

inline constexpr size_t najdluzszaDoSkrotu = 259; // UTF-16 units: MAX_PATH less its closing NUL

// The installed file and its folder as the shortcuts and the uninstall entry get them: as they are when both
// fit, else their short (8.3) forms, given by `krotka` (empty when it has none), when those fit. Otherwise
// the shortest forms there are, and the reason: "ścieżka za długa na skrót (N znaków, najwyżej 259)", N the
// file's length in that form, and "znaki" for "znaków" where Polish says so (262, 1003).
struct [[nodiscard]] DoSkrotu {
    std::string exe, katalog;
    Blad blad;
};
DoSkrotu doSkrotu(const std::string& exe, const std::string& katalog,
                  std::string (*krotka)(const std::string& sciezka));
