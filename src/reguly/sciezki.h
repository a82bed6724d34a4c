// Windows path rules, lexical only: nothing here touches the file system.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

inline bool separator(char c) {
    return c == '\\' || c == '/';
}

// Length of the volume at the start: "C:" or "\\server\share"; 0 when there is none.
size_t dlugoscWoluminu(std::string_view sciezka);
// "C:\..." or "\\server\share\...": a path that names the same place whatever the current folder.
bool bezwzgledna(std::string_view sciezka);
// Drops "." elements, resolves "..", folds separator runs into one backslash, keeps the volume.
std::string wyczysc(std::string_view sciezka);
// Joins non-empty elements with backslashes and cleans the result. An element ending in a colon gets no
// backslash after it ("C:" + "a" is "C:a"); leading separators after a separator are dropped.
std::string polacz(std::initializer_list<std::string_view> elementy);
// The extended-length form ("\\?\C:\..." or "\\?\UNC\server\share\...") of a clean absolute path, for paths
// the system would otherwise cut at MAX_PATH. Other paths come back unchanged.
std::string rozszerzona(std::string_view sciezka);
// The reverse: "\\?\C:\x" gives "C:\x" and "\\?\UNC\s\u\x" gives "\\s\u\x".
std::string bezPrzedrostka(std::string_view sciezka);
