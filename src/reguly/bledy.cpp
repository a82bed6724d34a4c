#include "bledy.h"

std::string statusWyjscia(unsigned long kod) {
    if (kod < 0x10000) return "exit status " + std::to_string(kod);
    std::string hex;
    for (; kod; kod >>= 4) hex.insert(hex.begin(), "0123456789abcdef"[kod & 0xF]);
    return "exit status 0x" + hex;
}
