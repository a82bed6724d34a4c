// The link walk on the real file system.
#pragma once
#include <string>

// The final form of an existing path: symbolic links followed, drive letter in capitals, each element as
// the folder listing spells it. The path itself, without a "\\?\" prefix, when that cannot be had.
std::string ostateczna(const std::string& sciezka);
