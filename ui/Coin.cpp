/*
 * Runs one coin from its throw to its end. AddForce gives it a random pose and a push;
 * LerpToAndDestroy starts a coroutine that moves, turns and scales the transform each frame, then
 * adds one to the manager's shared running total, rewrites the HUD label and destroys the object.
 * Missing body, screen manager, HUD or label skips just that step.
 */
#include "ui/Coin.h"

#include "framework/HapticManager.h"
#include "ui/CoinHUD.h"
#include "ui/CoinManager.h"
#include "ui/UIManager.h"

namespace Brisk {

using Engine::Quaternion;
using Engine::Vector3;

void Coin::Awake() {
    if (!rb) rb = GetComponent<Engine::Rigidbody>();
    if (!coll) coll = GetComponent<Engine::Collider>();
}

void Coin::AddForce(Vector3 force) {
    const Quaternion orientation = Engine::Random::rotation();
    transform()->SetRotation(orientation);
    // The push point is one unit down in world axes, whatever the pose, so only the sideways part
    // of the force turns the coin: (1, 6, 0) gives a torque of (0, 0, 1) about its position.
    if (Engine::Rigidbody* body = rb.get()) {
        body->MoveRotation(orientation);
        // Off-centre, so the push also spins the coin.
        body->AddForceAtPosition(force, transform()->position() + Vector3(0, -1, 0),
                                 Engine::ForceMode::Impulse);
    }
}

void Coin::LerpToAndDestroy(Vector3 position, float time) {
    StartCoroutine(LerpAndDestroy(position, time));
}

Engine::Coroutine Coin::LerpAndDestroy(Vector3 position, float time) {
    Engine::Transform* t = transform();
    const Vector3 startPosition = t->position();
    const Quaternion startRotation = t->rotation();
    const Vector3 startScale = t->localScale();
    const Quaternion endRotation = Engine::Random::rotation();
    // The body is left to the physics; the pose written here each frame is what is drawn.
    float elapsed = 0;
    // A time of zero or less skips the loop, so the coin is credited at once and the division
    // below never sees zero.
    while (elapsed < time) {
        elapsed += Engine::Time::deltaTime();
        const float r = elapsed / time;
        // The last frame usually overshoots: with time 1 and frames of 0.3, r ends at 1.2, and the
        // clamp lands the coin exactly on the position.
        const float k = Engine::Mathf::Clamp01(r);
        t->SetPosition(startPosition + (position - startPosition) * k);
        t->SetRotation(Quaternion::Lerp(startRotation, endRotation, k));
        t->SetLocalScale(startScale * scaleCurve.Evaluate(r));
        co_await Engine::NextFrame();
    }
    CoinManager::totalCoinsNumber += 1;
    if (UIManager* manager = UIManager::Instance.get())
        if (CoinHUD* hud = manager->hudLowScreen.get())
            if (Engine::UI::Text* label = hud->totalCoinsText.get())
                label->text = CoinManager::CoinText(CoinManager::totalCoinsNumber);
    Haptic::HapticManager::CallHaptic(Haptic::HapticTypes::LightImpact);
    Engine::Destroy(gameObject());
}

}  // namespace Brisk
