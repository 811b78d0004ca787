#pragma once
// Marks a victim of the level: a bystander the enemies hold, who is not fought. A type that
// scene content can attach and look up; it carries no data and does nothing by itself.
#include "engine/Component.h"

class Victim : public Engine::Behaviour {};
