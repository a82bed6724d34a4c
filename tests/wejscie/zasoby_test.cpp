// What the built Bramor.exe carries: its resources (read back through the system's resource API) and the DLLs
// its import table names.
#include "konfiguracja.h"
#include "pomoc.h"
#include <gtest/gtest.h>
#include <set>

namespace {
// One resource in one language. The bytes are a copy of their own, so they can be read after the
// module is freed.
struct Zasob {
    int typ, id, jezyk;
    std::string dane;
};

// Innermost of three nested enumerations: typ calls for nazwa on each type, nazwa for this on each
// name, and this runs once per language. The LONG_PTR handed through all three is the address of
// the caller's vector.
BOOL CALLBACK jezyk(HMODULE m, LPCWSTR typ, LPCWSTR nazwa, WORD j, LONG_PTR l) {
    auto* z = reinterpret_cast<std::vector<Zasob>*>(l);
    const HRSRC r = FindResourceExW(m, typ, nazwa, j);
    const auto* p = static_cast<const char*>(LockResource(LoadResource(m, r)));
    z->push_back({int(ULONG_PTR(typ)), int(ULONG_PTR(nazwa)), j, std::string(p, SizeofResource(m, r))});
    return TRUE;
}
// A resource may be named by a string instead of a number, and then the value is a pointer that
// would mean nothing as an id; hence the check before jezyk casts it to int.
BOOL CALLBACK nazwa(HMODULE m, LPCWSTR typ, LPWSTR n, LONG_PTR l) {
    EXPECT_TRUE(IS_INTRESOURCE(n));
    return EnumResourceLanguagesW(m, typ, n, jezyk, l);
}
BOOL CALLBACK typ(HMODULE m, LPWSTR t, LONG_PTR l) {
    EXPECT_TRUE(IS_INTRESOURCE(t));
    return EnumResourceNamesW(m, t, nazwa, l);
}

// Reads a big-endian number, as PNG stores them: bytes 00 00 01 00 give 256. The casts keep a byte
// of 0x80 or more from being sign-extended where char is signed. The caller must see that i + 3 is
// within s.
unsigned be32(const std::string& s, size_t i) {
    return unsigned(uint8_t(s[i])) << 24 | unsigned(uint8_t(s[i + 1])) << 16 |
           unsigned(uint8_t(s[i + 2])) << 8 | uint8_t(s[i + 3]);
}
} // namespace

TEST(Zasoby, ManifestAndSevenPngIconsInOneGroup) {
    // Mapped as data: nothing of the program runs and its imports are not loaded.
    const HMODULE m = LoadLibraryExW(bramorExe().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(m, nullptr);
    std::vector<Zasob> z;
    EnumResourceTypesW(m, typ, reinterpret_cast<LONG_PTR>(&z));
    FreeLibrary(m);

    std::vector<std::pair<int, int>> klucze;
    for (const Zasob& r : z) {
        klucze.emplace_back(r.typ, r.id);
        // 1033 is US English. The version block is filed under it too, although the strings inside
        // are marked Polish.
        EXPECT_EQ(r.jezyk, 1033) << r.typ << "/" << r.id;
    }
    // Sorted so that the order of enumeration does not matter. The whole list is compared, so an
    // extra or repeated resource fails as a missing one does. The types are 3 icon, 14 icon group,
    // 16 version and 24 manifest.
    std::sort(klucze.begin(), klucze.end());
    EXPECT_EQ(klucze,
              (std::vector<std::pair<int, int>>{
                  {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {14, 2}, {16, 1}, {24, 1}}));

    // Returns a reference into z, so z must not change while a result is in use. For a resource
    // that is absent it refers to a static string, which outlives the call.
    const auto znajdz = [&](int t, int id) -> const std::string& {
        for (const Zasob& r : z)
            if (r.typ == t && r.id == id) return r.dane;
        static const std::string brak;
        return brak;
    };
    const int rozmiary[] = {16, 24, 32, 48, 64, 128, 256};
    const std::string& grupa = znajdz(14, 2);
    // A 6-byte header and seven 14-byte entries, 104 bytes; the fixed offsets below rely on it.
    ASSERT_EQ(grupa.size(), 6u + 7 * 14);
    // Three little-endian words: reserved 0, type 1 for icons, count 7. The length is passed
    // because the first zero byte would otherwise end the literal.
    EXPECT_EQ(grupa.substr(0, 6), std::string("\0\0\1\0\7\0", 6));
    for (int i = 0; i < 7; ++i) {
        const std::string e = grupa.substr(6 + 14 * i, 14);
        const std::string& png = znajdz(3, 3 + i);
        // Width and height have one byte each, so 256 is stored as 0: 256 % 256 is 0, while 48
        // stays 48.
        EXPECT_EQ(uint8_t(e[0]), rozmiary[i] % 256);
        EXPECT_EQ(uint8_t(e[1]), rozmiary[i] % 256);
        EXPECT_EQ(e[4] | e[5] << 8, 1);  // planes
        EXPECT_EQ(e[6] | e[7] << 8, 32); // bits per pixel
        EXPECT_EQ(unsigned(uint8_t(e[8]) | uint8_t(e[9]) << 8 | uint8_t(e[10]) << 16), png.size());
        // The entry's last word is the id of its icon resource, so 16 pixels is id 3 and 256
        // pixels is id 9.
        EXPECT_EQ(uint8_t(e[12]) | uint8_t(e[13]) << 8, 3 + i);
        // A real PNG of that size: signature, then IHDR with width, height, 8 bits, RGBA.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // The signature takes 8 bytes, the chunk's length 4 and its type 4, which puts the width
        // at 16 and the height at 20.
        EXPECT_EQ(be32(png, 16), unsigned(rozmiary[i]));
        EXPECT_EQ(be32(png, 20), unsigned(rozmiary[i]));
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], 6);
        // The closing chunk has no data: length, type and checksum of 4 bytes each, so its type
        // starts 8 from the end.
        EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    }

    const std::string& manifest = znajdz(24, 1);
    for (const char* czesc :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"",
          "<assemblyIdentity type=\"win32\" name=\"Bramor\" version=\"" BRAMOR_WERSJA_PELNA "\" "
          "processorArchitecture=\"amd64\"/>",
          "<description>Bramor</description>",
          "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
          "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
          "<dpiAwareness "
          "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
          "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"", "processorArchitecture=\"*\"",
          "publicKeyToken=\"6595b64144ccf1df\" language=\"*\""})
        EXPECT_NE(manifest.find(czesc), std::string::npos) << czesc;
    EXPECT_EQ(std::count(manifest.begin(), manifest.end(), '<') -
                  std::count(manifest.begin(), manifest.end(), '>'),
              0);
}

// Read back through the system's own version API, as the file's properties show it.
TEST(Zasoby, VersionResourceInPolish) {
    const std::wstring exe = bramorExe();
    DWORD uchwyt = 0;
    const DWORD rozmiar = GetFileVersionInfoSizeW(exe.c_str(), &uchwyt);
    ASSERT_GT(rozmiar, 0u);
    std::vector<char> dane(rozmiar);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, rozmiar, dane.data()));
    void* p = nullptr;
    UINT n = 0;
    ASSERT_TRUE(VerQueryValueW(dane.data(), L"\\", &p, &n));
    const auto* f = static_cast<const VS_FIXEDFILEINFO*>(p);
    EXPECT_EQ(f->dwSignature, 0xFEEF04BDu);
    // Major version in the high word, minor in the low: 0x00020000 is 2.0, and with the zero low
    // half 2.0.0.0.
    EXPECT_EQ(f->dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(f->dwFileVersionLS, 0u);
    EXPECT_EQ(f->dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(f->dwProductVersionLS, 0u);
    EXPECT_EQ(f->dwFileType, DWORD(VFT_APP));
    ASSERT_TRUE(VerQueryValueW(dane.data(), L"\\VarFileInfo\\Translation", &p, &n));
    // The length is in bytes: a single pair of WORDs, language 0x0415 (Polish) and code page 1200
    // (UTF-16).
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(static_cast<const WORD*>(p)[0], 0x0415);
    EXPECT_EQ(static_cast<const WORD*>(p)[1], 1200);
    const std::pair<const wchar_t*, const char*> teksty[] = {{L"CompanyName", "Bramor"},
                                                             {L"FileDescription", "Bramor - gra piłkarska"},
                                                             {L"FileVersion", BRAMOR_WERSJA_PELNA},
                                                             {L"OriginalFilename", "Bramor.exe"},
                                                             {L"ProductName", "Bramor"},
                                                             {L"ProductVersion", BRAMOR_WERSJA_PELNA}};
    for (const auto& [nazwa, tekst] : teksty) {
        // The block's name is that same pair in hex: 0415, then 04b0, which is 1200.
        const std::wstring sciezka = std::wstring(L"\\StringFileInfo\\041504b0\\") + nazwa;
        ASSERT_TRUE(VerQueryValueW(dane.data(), sciezka.c_str(), &p, &n)) << u(nazwa);
        EXPECT_EQ(u(static_cast<const wchar_t*>(p)), tekst) << u(nazwa);
    }
}

TEST(Zasoby, ImportsOnlyKernel32AndTheCRuntime) {
    const std::string pe = czytaj(bramorExe());
    const auto u32 = [&](size_t i) {
        return uint32_t(uint8_t(pe[i]) | uint8_t(pe[i + 1]) << 8 | uint8_t(pe[i + 2]) << 16 |
                        uint32_t(uint8_t(pe[i + 3])) << 24);
    };
    const size_t nt = u32(0x3C);
    ASSERT_EQ(pe.substr(nt, 4), std::string("PE\0\0", 4));
    // The optional header follows the 4-byte signature and the 20-byte file header; its size, at
    // nt + 20, leads to the section table.
    const size_t opcjonalny = nt + 24,
                 sekcje = opcjonalny + (uint8_t(pe[nt + 20]) | uint8_t(pe[nt + 21]) << 8);
    ASSERT_EQ(uint8_t(pe[opcjonalny]) | uint8_t(pe[opcjonalny + 1]) << 8, 0x20B); // PE32+
    EXPECT_EQ(u32(nt + 8), 0u);                                                   // no timestamp
    EXPECT_EQ(uint8_t(pe[opcjonalny + 68]), IMAGE_SUBSYSTEM_WINDOWS_GUI);
    const int ileSekcji = uint8_t(pe[nt + 6]);
    // Turns an address in the loaded image into an offset in the file. For a section at 0x3000
    // whose data starts at 0x1A00 in the file, 0x3010 becomes 0x1A10. Gives 0 when no section's
    // data holds the address.
    const auto plikowy = [&](uint32_t rva) -> size_t {
        for (int s = 0; s < ileSekcji; ++s) {
            const size_t h = sekcje + 40 * s;
            if (rva >= u32(h + 12) && rva < u32(h + 12) + u32(h + 16)) return rva - u32(h + 12) + u32(h + 20);
        }
        return 0;
    };
    std::set<std::string> dll;
    // The import directory's address is at offset 120 of a PE32+ optional header. Descriptors are
    // 20 bytes with the DLL name's address at 12, and one without a name ends the table.
    for (size_t d = plikowy(u32(opcjonalny + 120)); d && u32(d + 12); d += 20) {
        std::string n = pe.c_str() + plikowy(u32(d + 12));
        for (char& c : n) c = char(tolower(c));
        dll.insert(n);
    }
    EXPECT_EQ(dll, (std::set<std::string>{"kernel32.dll", "msvcrt.dll"}));
}
