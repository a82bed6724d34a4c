// What the file system says of a path without opening it for its contents.
#pragma once
#include "uchwyty.h"
#include <string>
#include <string_view>

// Opens a path for its attributes and identity only, shared with everyone; `link`: the link itself rather
// than its target.
Uchwyt otworzDoAtrybutow(const std::wstring& sciezkaSystemu, bool link = false);
// The attributes as `istnieje` sees them: a link or junction at the end followed; INVALID_FILE_ATTRIBUTES
// when that fails.
DWORD atrybutyCelu(std::string_view sciezka);
