#pragma once
// Pictures of the top HUD drawn without image files (white where an Image's colour should
// tint them, in colour where noted), rendered once and cached.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Sprite.h"

namespace Brisk::HUDHighPictures {

// The player's head, in colour: a round face with hair and eyes on a white rim.
Engine::UI::Sprite PlayerHead();
// A small skull (white), the boss flag's emblem.
Engine::UI::Sprite Skull();
// A pointing hand (white with a dark outline), the stick tutorial's hand.
Engine::UI::Sprite Hand();
// The world environments, in colour, by the names the level catalogue's
// worldEnvironmentSprites use ("environments/meadow", ...), in world order.
std::vector<std::pair<std::string, Engine::UI::Sprite>> Environments();

}  // namespace Brisk::HUDHighPictures
