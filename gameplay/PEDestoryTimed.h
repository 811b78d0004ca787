#pragma once
// Marks a particle effect object that scene content places for a limited time. It carries no
// behaviour: pooled effects go back to their pool on their own when their particles stop
// (OrvaPooledParticle), so nothing is left to destroy.
#include "engine/Component.h"

class PEDestoryTimed : public Engine::Behaviour {};
