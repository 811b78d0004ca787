/*
 * Kick sets up a timed shake, and each LateUpdate takes back its previous offset if the camera has
 * not moved since, then adds a new, weaker one until the time runs out.
 */
#include "gameplay/CameraShake.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

using Engine::Vector3;

void CameraShake::Kick(Engine::Camera* camera, float seconds, float amplitude) {
    if (!camera || seconds <= 0.0f || amplitude <= 0.0f) return;
    CameraShake* shake = camera->GetComponent<CameraShake>();
    if (!shake) shake = camera->gameObject()->AddComponent<CameraShake>();
    // Strength left is estimated linearly: 0.2 at half time counts as 0.1, so a kick of 0.08 is
    // ignored. The check also avoids dividing by the zero duration of a new component.
    const float left = shake->remaining() > 0.0f
                           ? shake->amplitude_ * (shake->remaining() / shake->duration_)
                           : 0.0f;
    if (left > amplitude) return;  // a stronger shake is still going
    shake->duration_ = seconds;
    shake->elapsed_ = 0.0f;
    shake->amplitude_ = amplitude;
}

void CameraShake::LateUpdate() {
    Engine::Transform* t = transform();
    if (applied_ && t->position() == written_) t->SetPosition(written_ - offset_);
    applied_ = false;
    offset_ = Vector3::zero();
    if (elapsed_ >= duration_) return;
    elapsed_ += Engine::Time::unscaledDeltaTime();
    // Halfway through, k is 0.5 and the swing a quarter of the amplitude.
    const float k = 1.0f - elapsed_ / duration_;
    if (k <= 0.0f) return;
    // About 8 and 11 swings a second across and up the view, fading out quadratically.
    const float s = elapsed_;
    offset_ = (t->right() * std::sin(52.0f * s) + t->up() * std::sin(69.0f * s + 1.3f)) *
              (amplitude_ * k * k);
    t->SetPosition(t->position() + offset_);
    written_ = t->position();
    applied_ = true;
}
