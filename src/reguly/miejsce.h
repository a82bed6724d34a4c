// Whether the launcher runs from its installed place, and if not, what it installs from.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The file to install from: `wlasna` (the running executable, possibly in the "\\?\" form) resolved by
// `ostateczna`; nullopt when it already is `plikExe`. The two are cleaned and compared without regard to
// letter case, first as they are (a start from the shortcut needs no resolving), then once `ostateczna` has
// resolved both alike (links followed, long names), so that a link above LOCALAPPDATA does not make the
// installed copy look like a stranger. `ostateczna` gives a path back unchanged when it cannot resolve it.
std::optional<std::string> zrodloInstalacji(std::string_view wlasna, std::string_view plikExe,
                                            std::string (*ostateczna)(const std::string& sciezka));
