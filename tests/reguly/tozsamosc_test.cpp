#include "tozsamosc.h"
#include <gtest/gtest.h>

// ReFS gives 128-bit IDs whose low 64 bits alone may repeat (Microsoft's page for
// BY_HANDLE_FILE_INFORMATION): every byte counts, and so does the volume. An all-zero ID is no file's.
TEST(Tozsamosc, TheWholeIdAndTheVolume) {
    const Tozsamosc plik{0x1234, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 9}};
    Tozsamosc inneGorne = plik, innyWolumin = plik, zerowy{0x1234, {}};
    inneGorne.id[15] = 10;
    innyWolumin.wolumin = 0x1235;
    const struct {
        const char* opis;
        Tozsamosc a, b;
        bool ten;
    } przypadki[] = {
        {"the same", plik, plik, true},
        {"the same low 64 bits, other high ones", plik, inneGorne, false},
        {"another volume", plik, innyWolumin, false},
        {"both all zero", zerowy, zerowy, false},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(tenSam(p.a, p.b), p.ten) << p.opis;
        EXPECT_EQ(tenSam(p.b, p.a), p.ten) << p.opis;
    }
}
