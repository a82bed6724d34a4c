// UTF-8 to UTF-16, Base64 and the scripts' encoding. (The same against Windows' own converters:
// tests/system/wyrocznie_test.cpp.)
#include "kodowanie.h"
#include "utf.h"
#include <gtest/gtest.h>

TEST(Kodowanie, Utf16FromUtf8) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } przypadki[] = {
        {"ł", u"ł"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"a\xFF"
         "b",
         u"a\xFFFD"
         "b"},
        {"\xC0\xAF", u"\xFFFD\xFFFD"},           // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"}, // a surrogate
        {"\xE2\x82", u"\xFFFD\xFFFD"},           // cut short
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    };
    for (const auto& p : przypadki) EXPECT_TRUE(naUtf16(p.utf8) == p.utf16) << p.utf8;
    const std::string tekst = "Zażółć gęślą jaźń – 日本 \xF0\x9F\x98\x80";
    EXPECT_EQ(naUtf8(naUtf16(tekst)), tekst);
    EXPECT_EQ(naUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
}

TEST(Kodowanie, Base64AgainstRfc4648) {
    const char* rfc[][2] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"}};
    for (const auto& p : rfc) EXPECT_EQ(base64(p[0]), p[1]);
}

TEST(Kodowanie, ScriptsAreEncodedAsUtf16LeBase64) {
    EXPECT_EQ(zakoduj("ł"), "QgE="); // 0x42 0x01
    EXPECT_EQ(zakoduj(""), "");
    EXPECT_EQ(zakoduj("\xFF"), "/f8="); // U+FFFD
    EXPECT_EQ(zakoduj("\xF0\x9F\x98\x80"), "PdgA3g==");
}
