// Files and folders.
#pragma once
#include "bledy.h"
#include <string>

// Creates the folder with any missing parents. An existing folder is no error.
Blad utworzKatalogi(const std::string& sciezka);
// Deletes the path with everything below it, as far as it can: read-only files too; links and junctions
// are removed themselves, never followed. Failures are ignored.
void usunDrzewo(const std::string& sciezka);
// Replaces `target` with a copy of `source`, written first to target + ".nowy".
Blad kopiuj(const std::string& source, const std::string& target);
// The path of the running executable, however long.
std::string wlasnaSciezka();
// The final form of an existing path: symbolic links followed, drive letter in capitals, each element as
// the folder listing spells it. The path itself, without a "\\?\" prefix, when that cannot be had.
std::string ostateczna(const std::string& sciezka);
// For the program search: exists (links followed) and is not a folder.
bool plikNieKatalog(const std::string& sciezka);
// Same volume and file index, links not followed.
bool tenSamPlik(const std::string& a, const std::string& b);
