// Removing the installation on request.
#pragma once
#include <string_view>

// The entry's mode: true when the first argument after the program name is "--odinstaluj", in any letter
// case (Unicode simple case folding). Only that argument counts.
bool trybUsuwania(std::string_view wiersz);

// Asks, removes the shortcuts and the uninstall entry, and has the installation folder deleted once the
// launcher has ended. The browser profile stays.
void odinstaluj();
