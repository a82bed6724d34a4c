// How a script reaches PowerShell's -EncodedCommand: its UTF-16LE bytes in Base64.
#pragma once
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64(std::string_view bajty);
// The script's UTF-16LE bytes (no byte-order mark; invalid UTF-8 as U+FFFD) in standard Base64.
std::string zakoduj(std::string_view skrypt);
