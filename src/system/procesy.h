// Starting child processes.
#pragma once
#include "bledy.h"
#include "szukanie.h"
#include <string>
#include <vector>

struct Uruchomienie {
    std::string program;                // full path, or a bare name to look up
    bool szukaj = false;                // look `program` up by name first
    std::vector<std::string> argumenty; // each quoted onto the command line
    std::string surowyOgon;             // or, when set, laid after the name as it is
    std::vector<std::string> dodatki;   // NAME=value entries added to the environment
    bool ukryty = false;                // CREATE_NO_WINDOW and a hidden window
    bool czekaj = false;                // wait, and turn a non-zero exit code into an error
    unsigned limitMs = 0;               // with czekaj: end it (and all it started) past this; 0: no limit
    std::string katalog;                // current folder; the launcher's own when empty
    void* dziedziczony = nullptr;       // an inheritable handle it inherits besides the standard three
};

// How long a waited-for program, and all it started, is given to be gone once it has ended or been ended.
inline constexpr unsigned czasNaKoniec = 10000; // ms

// Starts the program with the null device as its standard handles (and only those inherited). A program that
// is waited for runs in a job of its own that ends with the launcher: ended from outside, the launcher takes
// it along rather than leave it running beside the next one. When it ends, or is ended at its limit, what it
// started goes too, and the launcher goes on only once all of it is gone (at most czasNaKoniec more); the
// error says so when something outlived it, or when, without a job, that cannot be known. What is not waited
// for (the browser, the delayed deletion) outlives the launcher.
Blad uruchom(const Uruchomienie& u);
// The program that a bare name leads to, as `uruchom` finds it.
Program szukajProgramu(const std::string& nazwa);
