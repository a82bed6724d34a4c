#include "utf.h"

char32_t nastepnyZnak(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    size_t n = 0;
    char32_t z = 0, min = 0;
    if (c >= 0xC2 && c <= 0xDF)
        n = 1, z = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 2, z = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 3, z = c & 0x07, min = 0x10000;
    if (n == 0 || i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k <= n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        z = (z << 6) | (b(i + k) & 0x3F);
    }
    if (z < min || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n + 1;
    return z;
}

std::u16string naUtf16(std::string_view s) {
    std::u16string w;
    w.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char32_t z = nastepnyZnak(s, i);
        if (z >= 0x10000) {
            w += static_cast<char16_t>(0xD800 + ((z - 0x10000) >> 10));
            w += static_cast<char16_t>(0xDC00 + ((z - 0x10000) & 0x3FF));
        } else {
            w += static_cast<char16_t>(z);
        }
    }
    return w;
}

std::string naUtf8(std::u16string_view w) {
    std::string s;
    s.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t z = w[i];
        if (z >= 0xD800 && z <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            z = 0x10000 + ((z - 0xD800) << 10) + (w[++i] - 0xDC00);
        } else if (z >= 0xD800 && z <= 0xDFFF) {
            z = 0xFFFD;
        }
        if (z < 0x80) {
            s += static_cast<char>(z);
        } else if (z < 0x800) {
            s += static_cast<char>(0xC0 | (z >> 6));
            s += static_cast<char>(0x80 | (z & 0x3F));
        } else if (z < 0x10000) {
            s += static_cast<char>(0xE0 | (z >> 12));
            s += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (z >> 18));
            s += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return s;
}

size_t jednostkiUtf16(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) n += nastepnyZnak(s, i) > 0xFFFF ? 2 : 1;
    return n;
}
