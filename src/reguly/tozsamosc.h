// Whether two names lead to one file, by what the file system says the file is.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A file as its file system names it: its volume's serial and its 128-bit ID (FILE_ID_INFO), or, where a
// file system refuses that, the older 32-bit serial and 64-bit index widened to the same fields.
struct Tozsamosc {
    uint64_t wolumin = 0;
    std::array<uint8_t, 16> id{};
};
// The same volume and the same ID.
bool tenSam(const Tozsamosc& a, const Tozsamosc& b);
// What the rule asks of the file system about a file it holds open (the Windows layer's calls, or a test's
// stand-ins): its FILE_ID_INFO, or nothing where the file system refuses that class; its older index; its
// final path (GetFinalPathNameByHandleW). Each nothing where it fails.
struct Pytania {
    void* (*otworz)(const std::string& sciezka); // nullptr when it cannot be opened
    void (*zamknij)(void* plik);
    std::optional<Tozsamosc> (*idPliku)(void* plik);
    std::optional<Tozsamosc> (*indeksPliku)(void* plik);
    std::optional<std::string> (*sciezkaKoncowa)(void* plik);
};
// Whether `a` and `b` are one file, asked with both open at once: some redirectors give a closed file's ID to
// the next file they open. Where the IDs cannot tell (all zero, as a file system that keeps none gives, or
// not given at all), the two final paths decide; where even those fail, the IDs as they are (all zero on
// both: the same). A wrong "same" only skips an installation; a wrong "different" would copy a file onto
// itself.
bool tenSamPlik(const std::string& a, const std::string& b, const Pytania& pytania);
