#include "tozsamosc.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

// ReFS gives 128-bit IDs whose low 64 bits alone may repeat (Microsoft's page for
// BY_HANDLE_FILE_INFORMATION): every byte counts, and so does the volume.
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
        {"both all zero", zerowy, zerowy, true},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(tenSam(p.a, p.b), p.ten) << p.opis;
        EXPECT_EQ(tenSam(p.b, p.a), p.ten) << p.opis;
    }
}

namespace {
// A file system for the rule to ask, file by file: what each path's file answers. The IDs of a redirector's
// files are handed out as they are opened, a closed file's to the next one, as some do.
struct Plik {
    std::string nazwa; // the file behind the path: links to one file share it
    std::optional<Tozsamosc> id, indeks;
    std::optional<std::string> koncowa;
};
std::map<std::string, Plik> pliki;
bool przekierowanie = false;
std::vector<std::string> otwarte; // the files open now, by their name; a handle is its place plus one
void* otworz(const std::string& s) {
    const auto p = pliki.find(s);
    if (p == pliki.end()) return nullptr;
    for (size_t i = 0; i < otwarte.size(); ++i)
        if (otwarte[i].empty()) {
            otwarte[i] = p->second.nazwa;
            return reinterpret_cast<void*>(i + 1);
        }
    otwarte.push_back(p->second.nazwa);
    return reinterpret_cast<void*>(otwarte.size());
}
void zamknij(void* h) {
    otwarte[reinterpret_cast<size_t>(h) - 1].clear();
}
const Plik& plikUchwytu(void* h) {
    for (const auto& [s, p] : pliki)
        if (p.nazwa == otwarte[reinterpret_cast<size_t>(h) - 1]) return p;
    static const Plik zaden;
    return zaden;
}
std::optional<Tozsamosc> idPliku(void* h) {
    if (!przekierowanie) return plikUchwytu(h).id;
    // The lowest slot that this file, or no other open file, holds.
    Tozsamosc t{7, {}};
    const std::string& n = otwarte[reinterpret_cast<size_t>(h) - 1];
    size_t i = 0;
    while (i < otwarte.size() && otwarte[i] != n) ++i;
    t.id[0] = uint8_t(i + 1);
    return t;
}
std::optional<Tozsamosc> indeksPliku(void* h) {
    return plikUchwytu(h).indeks;
}
std::optional<std::string> koncowa(void* h) {
    return plikUchwytu(h).koncowa;
}
const Pytania pytania{otworz, zamknij, idPliku, indeksPliku, koncowa};
Tozsamosc idz(uint8_t dolny, uint8_t gorny) {
    Tozsamosc t{0x1234, {}};
    t.id[0] = dolny;
    t.id[15] = gorny;
    return t;
}
} // namespace

// The rule over a table of file systems: it asks with both files open, takes the 128-bit ID where there is
// one, and where the IDs cannot tell, the final paths; where those fail as well, all-zero IDs are the same
// file, as the older rule had it: a wrong "different" would copy the file onto itself.
TEST(Tozsamosc, TwoNamesOfOneFileByWhatTheFileSystemGives) {
    const Tozsamosc zero{0x1234, {}};
    const struct {
        const char* opis;
        Plik a, b;
        bool przekierowanie, ten;
    } przypadki[] = {
        {"one file by two names",
         {"p", idz(1, 1), idz(1, 0), "C:\\p"},
         {"p", idz(1, 1), idz(1, 0), "C:\\p"},
         false,
         true},
        {"128-bit IDs that share their low 64 bits",
         {"p", idz(1, 1), idz(1, 0), "C:\\p"},
         {"q", idz(1, 2), idz(1, 0), "C:\\q"},
         false,
         false},
        {"FileIdInfo refused, the same index",
         {"p", {}, idz(3, 0), {}},
         {"p", {}, idz(3, 0), {}},
         false,
         true},
        {"FileIdInfo refused, another index",
         {"p", {}, idz(3, 0), {}},
         {"q", {}, idz(4, 0), {}},
         false,
         false},
        {"a redirector, two files", {"p", {}, {}, {}}, {"q", {}, {}, {}}, true, false},
        {"all-zero IDs, one final path", {"p", zero, zero, "C:\\p"}, {"p", zero, zero, "C:\\P"}, false, true},
        {"all-zero IDs, two final paths",
         {"p", zero, zero, "C:\\p"},
         {"q", zero, zero, "C:\\q"},
         false,
         false},
        {"all-zero IDs, no final path", {"p", zero, zero, {}}, {"p", zero, zero, {}}, false, true},
        {"no ID at all, one final path", {"p", {}, {}, "C:\\p"}, {"p", {}, {}, "C:\\p"}, false, true},
    };
    for (const auto& p : przypadki) {
        pliki = {{"C:\\a", p.a}, {"C:\\b", p.b}};
        przekierowanie = p.przekierowanie;
        otwarte.clear();
        EXPECT_EQ(tenSamPlik("C:\\a", "C:\\b", pytania), p.ten) << p.opis;
        EXPECT_EQ(tenSamPlik("C:\\b", "C:\\a", pytania), p.ten) << p.opis;
        EXPECT_TRUE(
            std::all_of(otwarte.begin(), otwarte.end(), [](const std::string& s) { return s.empty(); }))
            << p.opis << ": a file left open";
    }
    pliki = {{"C:\\a", {"p", idz(1, 1), {}, {}}}};
    EXPECT_FALSE(tenSamPlik("C:\\a", "C:\\nie-ma", pytania)) << "a name that does not open";
}
