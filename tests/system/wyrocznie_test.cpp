// The rules that need no Windows, against Windows' own implementations of the same: CommandLineToArgvW,
// MultiByteToWideChar, CryptBinaryToString, and the real cmd.exe running the delayed deletion's command.
#include "kodowanie.h"
#include "opoznione.h"
#include "pomoc.h"
#include "utf.h"
#include "wiersz.h"
#include "wiersz_przypadki.h"
#include <gtest/gtest.h>
#include <shellapi.h>
#include <wincrypt.h>

namespace {
std::vector<std::string> systemowo(const std::string& wiersz) {
    int n = 0;
    LPWSTR* a = CommandLineToArgvW(w(wiersz).c_str(), &n);
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back(u(a[i]));
    LocalFree(a);
    return r;
}
} // namespace

// Where the splitting rule's table says that CommandLineToArgvW agrees, it does, on the arguments after the
// program's name.
TEST(Wyrocznie, CommandLineToArgvWSplitsAsTheRule) {
    for (const auto& p : przypadkiWiersza) {
        if (!p.jakSystem) continue;
        const auto s = systemowo(p.wiersz);
        EXPECT_EQ(std::vector<std::string>(s.begin() + 1, s.end()),
                  std::vector<std::string>(p.argumenty.begin() + 1, p.argumenty.end()))
            << p.wiersz;
    }
}

TEST(Wyrocznie, CommandLineToArgvWGivesBackEveryQuotedArgument) {
    for (const std::string a : argumentyDoZacytowania) {
        const std::string wiersz = "prog " + zacytuj(a) + " koniec";
        EXPECT_EQ(systemowo(wiersz), (std::vector<std::string>{"prog", a, "koniec"})) << wiersz;
    }
}

TEST(Wyrocznie, Utf16AsMultiByteToWideChar) {
    const std::string tekst = "Zażółć gęślą jaźń – 日本 \xF0\x9F\x98\x80";
    EXPECT_EQ(naUtf16(tekst), std::u16string(reinterpret_cast<const char16_t*>(w(tekst).c_str())));
}

TEST(Wyrocznie, Base64AsCryptBinaryToString) {
    std::string bajty;
    for (int n = 1; n < 40; ++n) {
        bajty += char(n * 97 + 13);
        DWORD dl = 0;
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bajty.data()), DWORD(bajty.size()),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &dl);
        std::string sys(dl, '\0');
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bajty.data()), DWORD(bajty.size()),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, sys.data(), &dl);
        sys.resize(dl);
        EXPECT_EQ(base64(bajty), sys);
    }
}

// The command as Wine's real cmd.exe runs it in a folder: after its pause, "Bramor" there goes with all it
// holds, and its neighbours stay.
TEST(Opoznione, CmdExeRemovesTheFolderAndNothingBeside) {
    const std::wstring k = nowyKatalog(L"opoznione");
    zalozKatalogi(k + L"\\Bramor\\resources");
    zapisz(k + L"\\Bramor\\resources\\x.js", "x");
    zalozKatalogi(k + L"\\Bramorek");
    zapisz(k + L"\\obok.txt", "obok");
    std::wstring linia = L"cmd.exe " + w(poleceniePoczekajIUsun());
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessW(L"C:\\windows\\system32\\cmd.exe", linia.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW, nullptr, k.c_str(), &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_FALSE(jest(k + L"\\Bramor"));
    EXPECT_TRUE(jestKatalogiem(k + L"\\Bramorek"));
    EXPECT_EQ(czytaj(k + L"\\obok.txt"), "obok");
}
