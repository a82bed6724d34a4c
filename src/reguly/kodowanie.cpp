#include "kodowanie.h"
#include "utf.h"

std::string base64(std::string_view bajty) {
    static constexpr char alfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string w;
    w.reserve((bajty.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bajty.size(); i += 3) {
        const size_t n = bajty.size() - i < 3 ? bajty.size() - i : 3;
        unsigned long v = 0;
        for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bajty[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k) w += k <= n ? alfabet[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return w;
}

std::string zakoduj(std::string_view skrypt) {
    std::string bajty;
    for (const char16_t c : naUtf16(skrypt)) {
        bajty += static_cast<char>(c & 0xFF);
        bajty += static_cast<char>(c >> 8);
    }
    return base64(bajty);
}
