#include "tozsamosc.h"

bool tenSam(const Tozsamosc& a, const Tozsamosc& b) {
    return a.id != std::array<uint8_t, 16>{} && a.wolumin == b.wolumin && a.id == b.id;
}
