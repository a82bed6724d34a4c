// Failures are values: a Blad is empty on success, or holds a one-line text for a message box. It cannot be
// dropped unnoticed; a caller that ignores one on purpose says so with a cast to void and a reason.
#pragma once
#include <optional>
#include <string>
#include <utility>

struct [[nodiscard]] Blad {
    std::optional<std::string> tekst;

    Blad() = default;
    Blad(std::nullopt_t) {}
    Blad(std::string t) : tekst(std::move(t)) {}
    Blad(const char* t) : tekst(t) {}
    explicit operator bool() const { return tekst.has_value(); }
    const std::string& operator*() const { return *tekst; }
    bool operator==(const Blad&) const = default;
};

// "exit status 5"; codes of 0x10000 and above in hexadecimal ("exit status 0xc0000005").
std::string statusWyjscia(unsigned long kod);
