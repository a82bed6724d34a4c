// Error codes and their texts.
#include "bledy_systemu.h"
#include "pomoc.h"
#include <gtest/gtest.h>

TEST(System, ErrorTextsComeFromTheSystemMessageTable) {
    for (DWORD kod : {2u, 3u, 5u, 32u, 87u}) EXPECT_EQ(opisBledu(kod), systemowy(kod)) << kod;
    EXPECT_EQ(opisBledu(0x3FFF0000), "winapi error #1073676288");
    EXPECT_EQ(bladPliku("open", "C:\\x", 2), "open C:\\x: " + systemowy(2));
}

// No system message under Wine comes near 300 units, so a lookup of the same shape as FormatMessageW's (it
// fails when the text and its NUL do not fit) stands in for the message table.
namespace {
std::wstring angielski, inny;
DWORD tabela(DWORD, DWORD jezyk, wchar_t* bufor, DWORD rozmiar) {
    const std::wstring& t = jezyk == 0x409 ? angielski : inny;
    if (t.empty() || t.size() + 1 > rozmiar) return 0;
    std::copy(t.begin(), t.end(), bufor);
    bufor[t.size()] = 0;
    return DWORD(t.size());
}
} // namespace

TEST(System, ErrorTextsFitIn300UnitsOrGiveTheNumber) {
    angielski = std::wstring(297, L'a') + L"\r\n"; // 299 units and the NUL: it fits
    inny = L"inny";
    EXPECT_EQ(opisBledu(5, tabela), std::string(297, 'a'));
    angielski += L"a"; // 300 and the NUL: it does not, and the system's own choice is asked
    EXPECT_EQ(opisBledu(5, tabela), "inny");
    inny = std::wstring(300, L'b');
    EXPECT_EQ(opisBledu(5, tabela), "winapi error #5");
    angielski.clear();
    inny = L"Nie można znaleźć pliku.\r\n\r\n";
    EXPECT_EQ(opisBledu(2, tabela), "Nie można znaleźć pliku.");
    inny.clear();
    EXPECT_EQ(opisBledu(4294967295u, tabela), "winapi error #4294967295");
}
