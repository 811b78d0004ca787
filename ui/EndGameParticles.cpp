/*
 * Plays the particle components found on its own object when a game ends with a chosen outcome,
 * and stops and empties them at each reset. Either kind may be absent, so both are checked before
 * use. The game events are static and outlive the component, so each Add in Awake needs its Remove
 * in OnDestroy.
 */
#include "ui/EndGameParticles.h"

#include "engine/GameObject.h"
#include "framework/GameManager.h"

namespace Brisk {

void EndGameParticles::Awake() {
    GameManager::OnGameEnd.Add(this, &EndGameParticles::GameManager_OnGameEnd);
    GameManager::OnGameReset.Add(this, &EndGameParticles::GameManager_OnGameReset);
    particles = GetComponent<Engine::ParticleSystem>();
    uiParticles = GetComponent<Engine::UI::UIParticles>();
    if (auto* ps = particles.get()) ps->Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);
    if (auto* ui = uiParticles.get()) ui->Stop(true);
}

void EndGameParticles::OnDestroy() {
    GameManager::OnGameEnd.Remove(this, &EndGameParticles::GameManager_OnGameEnd);
    GameManager::OnGameReset.Remove(this, &EndGameParticles::GameManager_OnGameReset);
}

void EndGameParticles::GameManager_OnGameEnd(bool isVictory) {
    // Only the flag for the actual outcome counts: after a loss, startOnVictory is not looked at.
    if (!(isVictory ? startOnVictory : startOnLose)) return;
    if (auto* ps = particles.get()) ps->Play();
    if (auto* ui = uiParticles.get()) ui->Play();
}

void EndGameParticles::GameManager_OnGameReset(bool /*isVictory*/) {
    if (auto* ps = particles.get()) ps->Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);
    if (auto* ui = uiParticles.get()) ui->Stop(true);
}

}  // namespace Brisk
