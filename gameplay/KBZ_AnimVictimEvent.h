#pragma once
// Marks the object of a victim that receives its animation events. No data, no behaviour.
#include "engine/Component.h"

class KBZ_AnimVictimEvent : public Engine::Behaviour {};
