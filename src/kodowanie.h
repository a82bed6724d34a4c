// How a script reaches PowerShell's -EncodedCommand.
#pragma once
#include <string>
#include <string_view>

// The script's UTF-16LE bytes (no byte-order mark; invalid UTF-8 as U+FFFD) in standard Base64.
std::string zakoduj(std::string_view skrypt);
