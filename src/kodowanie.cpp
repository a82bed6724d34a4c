#include "kodowanie.h"
#include "base64.h"
#include "utf.h"

std::string zakoduj(std::string_view skrypt) {
    std::string bajty;
    for (const char16_t c : naUtf16(skrypt)) {
        bajty += static_cast<char>(c & 0xFF);
        bajty += static_cast<char>(c >> 8);
    }
    return base64(bajty);
}
