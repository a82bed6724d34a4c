// The delayed deletion of the installation folder, once the launcher has ended.
#pragma once
#include <string>
#include <string_view>

// cmd.exe's command line after its name: about two seconds of ping, then the folder named `nazwa` goes,
// relative to cmd.exe's current folder. /d keeps an AutoRun command from changing that folder first.
std::string poleceniePoczekajIUsun();
// The folder cmd.exe is to run in so that the command removes `katalogInstalacji`: its parent ("C:\" for a
// folder right below a drive's root). Empty when nothing may be deleted: a relative path (it would act below
// whatever folder the launcher was started in), a network path (cmd.exe refuses it as its folder), or a
// folder not named `nazwa`. A parent too long to be a current folder (CreateProcessW fails with one longer
// than MAX_PATH) is given in its short (8.3) form by `krotka` where that fits, and as it is otherwise.
std::string folderUsuwania(std::string_view katalogInstalacji,
                           std::string (*krotka)(const std::string& sciezka));
// The most UTF-16 units a current folder may have before its closing backslash: MAX_PATH less that backslash
// and the NUL (SetCurrentDirectory's documentation).
inline constexpr size_t najdluzszyBiezacy = 258;
