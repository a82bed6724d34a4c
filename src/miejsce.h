// Whether the launcher runs from its installed place.
#pragma once
#include <string>
#include <string_view>

// True when `wlasna` (the running executable, possibly in the "\\?\" form) is `plikExe`: the two cleaned
// and compared without regard to letter case, and when that fails, compared again once `ostateczna` has
// resolved both alike (links followed, long names), so that a link above LOCALAPPDATA does not make the
// installed copy look like a stranger. `ostateczna` gives a path back unchanged when it cannot resolve it.
bool zMiejscaInstalacji(std::string_view wlasna, std::string_view plikExe,
                        std::string (*ostateczna)(const std::string& sciezka));
