#pragma once
// A particle effect that an OrvaPool hands out: each time it is activated it restarts every
// particle system of its hierarchy from empty, and once all of them have stopped with no
// particle left it gives itself back to its pool (or, when its pool is gone, removes itself).
// Put it on the effect template's root; make the systems non-looping so they stop, and give
// them useAutoRandomSeed false: each use then gets a seed of its own made from the instance and
// its use count, so pools filled at start do not draw on the game's random sequence.
//
// It is a PoolObject too, so a PoolManager can hold such effects: one taken from there is
// sent back to that manager when its particles are done.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"
#include "framework/PoolObject.h"

namespace OrvaGames {

class OrvaPool;

class OrvaPooledParticle : public Brisk::PoolObject {
public:
    // The pool that made this instance; set by the pool.
    Engine::Ref<OrvaPool> pool;

    void Clear() override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void GiveBack();
    std::vector<Engine::Ref<Engine::ParticleSystem>> systems_;  // found when created
    std::uint32_t uses_ = 0;
};

}  // namespace OrvaGames
