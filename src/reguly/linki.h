// Following symbolic links along a path, lexically, with the file system asked through two callbacks.
#pragma once
#include <optional>
#include <string>

enum class Rodzaj { brak, plik, katalog, link, inny }; // inny: a junction or another reparse point

struct Dostep {
    Rodzaj (*rodzaj)(const std::string& sciezka);               // what the path names, links not followed
    std::optional<std::string> (*cel)(const std::string& link); // the target text of a symbolic link
};

inline constexpr int najwiecejLinkow = 255;

// The path with every symbolic link along it replaced by its target (a relative target counts from the
// link's folder). Fails when something is missing, more than 255 links are met, or anything but a folder
// stands before the last element.
std::optional<std::string> rozwiazLinki(const std::string& sciezka, const Dostep& d);
