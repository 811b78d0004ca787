#pragma once
// The interface's shared look: colours and text sizes in canvas units (a screen is 1920
// units high), so the screens agree with each other.
#include "engine/Color.h"

namespace Brisk::Style {

inline constexpr Engine::Color text{1, 1, 1, 1};
inline constexpr Engine::Color textShadow{0, 0, 0, 0.45f};
inline constexpr Engine::Color textDark{0.13f, 0.14f, 0.2f, 1};
inline constexpr Engine::Color panel{0.08f, 0.09f, 0.16f, 0.72f};  // dark glass behind labels
inline constexpr Engine::Color panelLight{1, 1, 1, 0.92f};
inline constexpr Engine::Color accent{1.0f, 0.78f, 0.16f, 1};    // gold: coins, rewards
inline constexpr Engine::Color positive{0.3f, 0.85f, 0.42f, 1};  // win, progress fill
inline constexpr Engine::Color negative{0.93f, 0.3f, 0.33f, 1};  // loss
inline constexpr Engine::Color button{0.25f, 0.55f, 1.0f, 1};
inline constexpr Engine::Color trackDark{0, 0, 0, 0.35f};  // empty bar, off switch

inline constexpr float titleSize = 150;
inline constexpr float headingSize = 100;
inline constexpr float bodySize = 64;
inline constexpr float smallSize = 44;

// Distance kept from the safe area's edges.
inline constexpr float margin = 36;

// The rows at the top of the safe area, shared by the screens that sit there together: the top
// HUD (the bar with its world label, or the world label over the world pictures and step pins)
// takes topHudHeight below the margin; the second row, rowGap under it, holds the live badge
// and the likes at the left and the coin counter at the right; the start screen's gear hangs
// under the counter.
inline constexpr float topHudHeight = 230;
inline constexpr float rowGap = 24;
inline constexpr float secondRowTop = margin + topHudHeight + rowGap;  // 290 from the top
inline constexpr float coinPillHeight = 120;
inline constexpr float gearSize = 120;
inline constexpr float gearTop = secondRowTop + coinPillHeight + rowGap;  // 434 from the top

}  // namespace Brisk::Style
