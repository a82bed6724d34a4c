#include "opoznione.h"
#include <gtest/gtest.h>
#include <utility>

// The delayed deletion runs in the installation folder's parent and removes only "Bramor" there; where that
// cannot name the launcher's own folder for sure, nothing is deleted.
TEST(Opoznione, TheFolderTheDeletionRunsIn) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"C:\\Users\\ala\\AppData\\Local\\Programs\\Bramor", "C:\\Users\\ala\\AppData\\Local\\Programs"},
        {"D:\\Bramor", "D:\\"},
        {"C:\\a b&c^d!e %X%\\Programs\\Bramor", "C:\\a b&c^d!e %X%\\Programs"},
        {"Programs\\Bramor", ""},                            // LOCALAPPDATA unset
        {"dane\\Programs\\Bramor", ""},                      // relative
        {"C:Programs\\Bramor", ""},                          // a bare drive
        {".\\C:\\w\\Programs\\Bramor", ""},                  // only looks absolute
        {"\\Programs\\Bramor", ""},                          // rooted, no drive
        {"\\\\serwer\\udzial\\Local\\Programs\\Bramor", ""}, // a network path
        {"C:\\Programs\\Inny", ""},                          // not the launcher's folder name
        {"C:\\", ""},
    };
    for (const auto& [katalog, folder] : przypadki) EXPECT_EQ(folderUsuwania(katalog), folder) << katalog;
}
