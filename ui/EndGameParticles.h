#pragma once
// Plays a particle effect when a game ends with the chosen outcome (after a win by default)
// and clears it when the game is reset. The effect is the particle system on the
// component's own object: a 3D ParticleSystem in the scene, or UIParticles drawn over the
// interface (the win card's confetti), or both.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIParticles.h"

namespace Brisk {

class EndGameParticles : public Engine::Behaviour {
public:
    bool startOnVictory = true;
    bool startOnLose = false;
    // Taken from the component's own object when it is created.
    Engine::Ref<Engine::ParticleSystem> particles;
    Engine::Ref<Engine::UI::UIParticles> uiParticles;

    void GameManager_OnGameEnd(bool isVictory);
    // Stops emitting and removes every live particle.
    void GameManager_OnGameReset(bool isVictory);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Brisk
