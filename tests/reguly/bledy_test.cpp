// Error values' exit-status texts.
#include "bledy.h"
#include <gtest/gtest.h>
#include <utility>

TEST(Bledy, ExitStatus) {
    const std::pair<unsigned long, const char*> przypadki[] = {{1, "exit status 1"},
                                                               {5, "exit status 5"},
                                                               {0xFFFF, "exit status 65535"},
                                                               {0x10000, "exit status 0x10000"},
                                                               {0xC0000005, "exit status 0xc0000005"},
                                                               {0xFFFFFFFF, "exit status 0xffffffff"}};
    for (const auto& [kod, tekst] : przypadki) EXPECT_EQ(statusWyjscia(kod), tekst);
}
