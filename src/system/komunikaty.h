// System message boxes, in the launcher's words.
#pragma once
#include <string_view>

// A system message box captioned "Bramor" with `styl` (and MB_SETFOREGROUND); returns the button pressed, 0
// when none could be shown. The stages use its three kinds below.
int komunikat(std::string_view tekst, unsigned styl);
// A failure: the error icon and OK (0x10).
void komunikatBledu(std::string_view tekst);
// A notice of success: the information icon and OK (0x40).
void komunikatInformacji(std::string_view tekst);
// A question with Yes and No (0x24); true for Yes.
bool pytanie(std::string_view tekst);
