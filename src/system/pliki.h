// Files and folders.
#pragma once
#include "bledy.h"
#include <string>
#include <string_view>

// True when the file system reports attributes for the path, following a link at its end: a file, a folder
// or anything else. False on any failure (missing, denied, bad syntax).
bool istnieje(std::string_view sciezka);

// Creates the folder with any missing parents. An existing folder is no error.
Blad utworzKatalogi(const std::string& sciezka);
// Deletes the path with everything below it, as far as it can: read-only files too; links and junctions
// are removed themselves, never followed. Failures are ignored.
void usunDrzewo(const std::string& sciezka);
// How long a file call refused for sharing or access is tried again before its failure counts (a scanner's
// moment with a fresh file): the copy does so at most twice, when it creates ".nowy" and when it renames it.
inline constexpr unsigned czasPonawiania = 2000; // ms
// Replaces `target` with a copy of `source`, written first to target + ".nowy" and flushed to the disk
// before the rename (where the disk can flush at all).
Blad kopiuj(const std::string& source, const std::string& target);
// The short (8.3) form of an existing path, as its volume has it (an element without one stays long); empty
// when it cannot be had.
std::string krotka(const std::string& sciezka);
// The path of the running executable, however long.
std::string wlasnaSciezka();
// For the program search: exists (links followed) and is not a folder.
bool plikNieKatalog(const std::string& sciezka);
// Same volume and file index, links not followed.
bool tenSamPlik(const std::string& a, const std::string& b);
