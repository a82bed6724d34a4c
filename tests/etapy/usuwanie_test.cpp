// The entry's mode: the removal switch, as the first argument, in any letter case that folds to it.
#include "usuwanie.h"
#include <gtest/gtest.h>

TEST(Wiersz, RemovalSwitchOnTheFirstArgumentWithCaseFolding) {
    for (const char* t :
         {"prog --odinstaluj", "prog --ODINSTALUJ", "prog --odinſtaluj", "prog --OdInStAlUj x y",
          "prog \"--odinstaluj\"", "\"C:\\a b\\Bramor.exe\" --odinstaluj"})
        EXPECT_TRUE(trybUsuwania(t)) << t;
    for (const char* t : {"prog", "", "prog x --odinstaluj", "prog --odinstaluj2", "prog -odinstaluj",
                          "prog --odİnstaluj", "--odinstaluj"})
        EXPECT_FALSE(trybUsuwania(t)) << t;
}
