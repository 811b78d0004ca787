#include "engine/cameras/CameraDamper.h"

#include <cmath>

namespace Engine {
namespace {

// -ln(0.01): a damping time is the time to cover 99% of a jump.
constexpr double kNegligibleResidualLog = 4.605170185988091;

}  // namespace

float CameraDamper::Residual(float dampTime, float deltaTime) {
    if (deltaTime <= 0.0f) return 1.0f;
    if (!(dampTime > 0.0f)) return 0.0f;
    return static_cast<float>(std::exp(-kNegligibleResidualLog * deltaTime / dampTime));
}

float CameraDamper::Follow(float current, float previousTarget, float target, float dampTime,
                           float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    if (!(dampTime > 0.0f)) return target;
    // With y = x - target and the target moving at v = (target - previous) / dt, dy/dt =
    // -k y - v, so after dt: x = target + (x0 - previous) e - (target - previous) (1 - e) / (k dt).
    const double kdt = kNegligibleResidualLog * deltaTime / dampTime;
    const double e = std::exp(-kdt);
    const double catchUp = -std::expm1(-kdt) / kdt;  // (1 - e) / (k dt), exact for small k dt
    const double moved = static_cast<double>(target) - previousTarget;
    return static_cast<float>(target + (static_cast<double>(current) - previousTarget) * e -
                              moved * catchUp);
}

Vector3 CameraDamper::Follow(const Vector3& current, const Vector3& previousTarget,
                             const Vector3& target, const Vector3& dampTime, float deltaTime) {
    return {Follow(current.x, previousTarget.x, target.x, dampTime.x, deltaTime),
            Follow(current.y, previousTarget.y, target.y, dampTime.y, deltaTime),
            Follow(current.z, previousTarget.z, target.z, dampTime.z, deltaTime)};
}

}  // namespace Engine
