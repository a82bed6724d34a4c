// UTF-8 inside the launcher, UTF-16 only where the system is called.
#pragma once
#include <string>
#include <string_view>

// Decodes one code point at `i` and moves `i` past it. A byte that does not start a valid sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) gives U+FFFD and moves `i` by one byte.
char32_t nastepnyZnak(std::string_view s, size_t& i);

std::u16string naUtf16(std::string_view s);
// How many UTF-16 units the text takes, counted without converting: two for a code point beyond U+FFFF.
size_t jednostkiUtf16(std::string_view s);
// An unpaired surrogate becomes U+FFFD.
std::string naUtf8(std::u16string_view s);
