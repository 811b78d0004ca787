#pragma once
// Base of every component a PoolManager can hand out. A pool makes copies of a template, calls
// Init() on each new copy and Clear() on each copy given back; both leave the object inactive,
// so the taker decides when and where it appears. Subclasses extend both (call the base).
#include "engine/Component.h"

namespace Brisk {

class PoolObject : public Engine::Behaviour {
public:
    // Once, when the copy is made for a pool: deactivates the object.
    virtual void Init();
    // Each time the object is given back: deactivates the object.
    virtual void Clear();
};

}  // namespace Brisk
