#pragma once
// The console's template: the prefab "Orva Console" with its canvas, layout, menu, header,
// footer, summoning button and the five modules (Debug, Logs, Performance, System Info,
// Analytics), and
// the prefab of one menu link.
//
//   Orva Console (Canvas, OrvaConsole)
//     Layout (SafeAreaFitter)
//       In Game                      where pinned modules go while the console is closed
//       Console                      the body: shown while open, slid aside by the menu
//         Menu (off the body's left edge) / Links
//         Header: menu button, module name, Pin, close button
//         Content: the modules
//         Footer: the version
//       Activator                    the summoning button, drawn over everything
#include "engine/Prefab.h"

namespace OrvaGames::OrvaConsole {

struct OrvaConsoleTemplate {
    static constexpr const char* kPrefabName = "Orva Console";
    static constexpr const char* kLinkPrefabName = "Orva Console Module Link";
    static constexpr int kSortingOrder = 20000;  // above the game's screens, below dropdowns

    // Registers both prefabs (once) and marks "Orva Console" as a console template.
    static void Register();
};

}  // namespace OrvaGames::OrvaConsole
