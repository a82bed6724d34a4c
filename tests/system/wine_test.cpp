// The todo_wine way of marking where Wine is wrong (tests/wine/wine.h), tested itself: wherever the tests
// run, a difference still there passes, and a difference that is gone fails, saying so.
#include "wine.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Wine, AMarkFailsOnceItsDifferenceIsGone) {
    if (podWine()) {
        jakNaWindows(false, "a difference still there"); // passes: Wine still differs
        EXPECT_NONFATAL_FAILURE(jakNaWindows(true, "x"), "Wine now behaves as Windows: x");
    } else {
        jakNaWindows(true, "met on Windows");
        EXPECT_NONFATAL_FAILURE(jakNaWindows(false, "not met on Windows"), "not met on Windows");
    }
}
