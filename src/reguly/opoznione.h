// The delayed deletion of the installation folder, once the launcher has ended.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// How cmd.exe is started to remove `katalogInstalacji`: the folder it runs in, its command line after its
// name, and what its environment gains: the variable that names the folder for it, or nothing where the
// command names it by its fixed name, relative to the folder it runs in. An empty `katalog` when nothing may
// be deleted: a relative path (it would act below whatever folder the launcher was started in), a network
// path (cmd.exe refuses it as its folder), or a folder not named `nazwa`.
struct Usuniecie {
    std::string katalog;
    std::string polecenie;
    std::vector<std::string> dodatki;
};
// A relative path is limited to MAX_PATH as a whole, whatever the current folder (Microsoft, "Naming Files,
// Paths, and Namespaces": the "\\?\" prefix cannot be used with a relative path). So the fixed name is
// removed in the parent, or in the parent's short (8.3) form from `krotka`, only where the deepest path the
// deletion meets, `najglebszy` below it, still fits. Elsewhere (a volume without 8.3 names, or a short
// form too long as well) the folder is named by its extended-length form in a variable of cmd.exe's own
// environment, from the volume's root.
Usuniecie usuniecie(std::string_view katalogInstalacji, std::string (*krotka)(const std::string& sciezka));
// The deepest path a removal meets below the parent: the copy's temporary file.
inline constexpr char najglebszy[] = "\\Bramor\\Bramor.exe.nowy";
// The most UTF-16 units a path may have without the "\\?\" prefix: MAX_PATH less the NUL.
inline constexpr size_t najdluzszaWzgledna = 259;
// How many more times the folder is tried, a second apart, after the first try two seconds after the
// launcher ended: a scanner that holds the new file a moment longer, or a launcher slow to end. The whole
// stays well within the ten seconds an installation waits for the removal's mark.
inline constexpr int ponowieniaUsuwania = 5;
