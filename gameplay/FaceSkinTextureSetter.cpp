/*
 * Looks the renderer up on each call, preferring the assigned one; nothing is cached.
 */
#include "gameplay/FaceSkinTextureSetter.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

Engine::Renderer* FaceSkinTextureSetter::Target() const {
    if (Engine::Renderer* r = renderer.get()) return r;
    return GetComponent<Engine::Renderer>();
}
