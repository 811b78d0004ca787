/*
 * Forwards effect names to the sound manager, and between Awake and OnDestroy answers the game-end
 * event with a jingle.
 */
#include "gameplay/GameSounds.h"

#include "framework/GameManager.h"
#include "framework/SoundManager.h"

void GameSounds::Play(const char* name) {
    if (Brisk::SoundManager::Instance) Brisk::SoundManager::PlaySoundEffect(name);
}

void GameSounds::GameManager_OnGameEnd(bool success) { Play(success ? Win : Lose); }

void GameSounds::Awake() {
    Brisk::GameManager::OnGameEnd.Add(this, &GameSounds::GameManager_OnGameEnd);
}

void GameSounds::OnDestroy() {
    // Names the same object and method as Awake's Add.
    Brisk::GameManager::OnGameEnd.Remove(this, &GameSounds::GameManager_OnGameEnd);
}
