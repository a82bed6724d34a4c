// The command lines of the splitting rule and the arguments of the quoting rule, shared by their tests here
// and by the comparison with Windows' own CommandLineToArgvW (tests/system/wyrocznie_test.cpp).
#pragma once
#include <string>
#include <vector>

struct PrzypadekWiersza {
    const char* wiersz;
    std::vector<std::string> argumenty;
    bool jakSystem; // CommandLineToArgvW agrees on the arguments after the program name; where it does
                    // not, the row follows this rule (the C runtime's), as the comment says
};
inline const PrzypadekWiersza przypadkiWiersza[] = {
    {"prog a b", {"prog", "a", "b"}, true},
    {"prog \"a b\" c", {"prog", "a b", "c"}, true},
    {"prog a\\\\\"b c\" d", {"prog", "a\\b c", "d"}, true},
    {"prog a\\\"b", {"prog", "a\"b"}, true},
    {"prog a\\\\\\\"b", {"prog", "a\\\"b"}, true},
    {"prog a\\b\\\\c", {"prog", "a\\b\\\\c"}, true},
    {"prog a\\\\", {"prog", "a\\\\"}, true},
    {"prog \"a\"\"b\"", {"prog", "a\"b"}, false}, // "" inside quotes: Windows versions differ
    {"prog \"niedomkniety ogon", {"prog", "niedomkniety ogon"}, true},
    {"prog \"\"", {"prog", ""}, true},
    {"  prog\t a  ", {"prog", "a"}, false}, // CommandLineToArgvW: an empty name, then "prog"
    {"prog ł\"日 本\"", {"prog", "ł日 本"}, true},
    {"\"C:\\Program Files\\Bramor.exe\" --odinstaluj",
     {"C:\\Program Files\\Bramor.exe", "--odinstaluj"},
     true},
    {"pr\"o g\" x", {"pro g", "x"}, false}, // CommandLineToArgvW: "pr\"o", then "g x"
    {"", {}, false},                        // CommandLineToArgvW: the module's path
};

// Arguments that quoting and then splitting must give back whole.
inline const char* const argumentyDoZacytowania[] = {"",
                                                     "a",
                                                     "a b",
                                                     "a\"b",
                                                     "a\\",
                                                     "a\\ b\\",
                                                     "\\\\serwer\\udzial\\",
                                                     "\"",
                                                     "\\\"",
                                                     "tab\there",
                                                     "ł日本 x",
                                                     "a\\\\\"b",
                                                     "C:\\Program Files\\",
                                                     "--user-data-dir=C:\\a b\\",
                                                     "%PATH%&^!",
                                                     "\\\\\\",
                                                     "\" \""};
