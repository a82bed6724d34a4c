// Whether two names lead to one file, by what the file system says the file is.
#pragma once
#include <array>
#include <cstdint>

// A file as its file system names it: its volume's serial and its 128-bit ID (FILE_ID_INFO), or, where a
// file system refuses that, the older 32-bit serial and 64-bit index widened to the same fields.
struct Tozsamosc {
    uint64_t wolumin = 0;
    std::array<uint8_t, 16> id{};
};
// The same volume and the same ID. An all-zero ID names no file (a file system that keeps none gives it), so
// it is never the same as anything: then the two are taken to be different files.
bool tenSam(const Tozsamosc& a, const Tozsamosc& b);
