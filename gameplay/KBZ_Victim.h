#pragma once
// The victim marker of the shipped victim prefab (a Victim). No data, no behaviour.
#include "gameplay/Victim.h"

class KBZ_Victim : public Victim {};
