/*
 * Destroys the entering collider's object if that same object carries a TRW_Projectile; anything
 * else is left alone.
 */
#include "gameplay/InvisibleWall.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/TRW_Projectile.h"

void InvisibleWall::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    Engine::GameObject* go = other->gameObject();
    if (go && go->GetComponent<TRW_Projectile>()) Engine::Destroy(go);
}
