#include "pomoc.h"
#include "sciezki_testow.h"
#include <gtest/gtest.h>

// An allocation that fails or a length error inside the C++ library ends the process with exit code 3 and
// nothing else: the C runtime's abort() would show its own "Runtime error" box (Wine's does as well).
TEST(Awaria, EndsQuietlyWithExitCodeThree) {
    const std::wstring exe = sciezkaBudowy(AWARIA_EXE);
    for (const wchar_t* jak : {L"new", L"dlugosc", L"abort"}) {
        const Przebieg p = uruchomIOdpowiadaj(exe, L"awaria " + std::wstring(jak), srodowiskoBez({}), L"");
        EXPECT_EQ(p.blad, "");
        EXPECT_TRUE(p.skonczyl) << u(jak);
        EXPECT_EQ(p.kod, 3u) << u(jak);
        EXPECT_TRUE(p.okna.empty()) << u(jak) << ": " << (p.okna.empty() ? "" : p.okna[0].tekst);
    }
}
