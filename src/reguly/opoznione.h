// The delayed deletion of the installation folder, once the launcher has ended.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// How cmd.exe is started to remove `katalogInstalacji`: the folder it runs in, its command line after its
// name, and what its environment gains. An empty `katalog` when nothing is deleted: a relative path (it would
// act below whatever folder the launcher was started in) or a folder not named `nazwa`; and, with
// `zaGleboko`, a folder so deep that no command cmd.exe takes can name it, which then stays, and the player
// is told where.
struct Usuniecie {
    std::string katalog;
    std::string polecenie;
    std::vector<std::string> dodatki;
    bool zaGleboko = false;
};
// A relative path is limited to MAX_PATH as a whole, whatever the current folder (Microsoft, "Naming Files,
// Paths, and Namespaces": the "\\?\" prefix cannot be used with a relative path). So the fixed name is
// removed in the parent, or in the parent's short (8.3) form from `krotka`, only where the deepest path the
// deletion meets, `najglebszy` below it, still fits. Elsewhere (a drive's root, a volume without 8.3 names, a
// short form too long as well, a network path, which cmd.exe refuses as its folder) the folder is named by
// its extended-length form in a variable of cmd.exe's own environment, from `systemowy`, the system folder,
// which only administrators may write. Either way cmd.exe is told not to look in its current folder for
// `ping` (NoDefaultCurrentDirectoryInExePath).
Usuniecie usuniecie(std::string_view katalogInstalacji, std::string (*krotka)(const std::string& sciezka),
                    std::string_view systemowy);
// The deepest path a removal meets below the parent: the copy's temporary file.
inline constexpr char najglebszy[] = "\\Bramor\\Bramor.exe.nowy";
// The most UTF-16 units a path may have without the "\\?\" prefix: MAX_PATH less the NUL.
inline constexpr size_t najdluzszaWzgledna = 259;
// How many more times the folder is tried, a second apart, after the first try two seconds after the
// launcher ended: a scanner that holds the new file a moment longer, or a launcher slow to end. The whole
// stays well within the ten seconds an installation waits for the removal's mark.
inline constexpr int ponowieniaUsuwania = 5;
// The longest command line cmd.exe takes, after it has expanded its variables (Microsoft, "Command prompt
// (Cmd.exe) command-line string limitation": 8191 characters), in UTF-16 units, its own name included.
inline constexpr size_t najdluzszePolecenie = 8191;
