// Unicode simple case folding (CaseFolding.txt, statuses C and S).
#pragma once
#include <string_view>

char32_t zloz(char32_t znak);
// Compares two UTF-8 texts code point by code point after folding.
bool rowneBezWielkosci(std::string_view a, std::string_view b);
