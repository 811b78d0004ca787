#pragma once
// A shared 3D value of the data bank (a player's position, published for others to read).
#include "engine/Vector3.h"
#include "framework/DataBank/ScriptableData.h"

namespace OrvaGames::Internal::DataBank {

using Vector3ScriptableData = ScriptableData<Engine::Vector3>;

}  // namespace OrvaGames::Internal::DataBank
