#pragma once
// A directional light (the sun): it shines along its object's +Z. The first enabled light
// lights the scene and casts the ground shadow.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Hard;
    // How dark a shadow is: 0 none, 1 black where only the ambient term would remain.
    float shadowStrength = 0.6f;

    // Direction the light travels (unit length).
    Vector3 direction() const;

    static Light* main();
    static const std::vector<Light*>& allEnabled();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    bool registered_ = false;
};

}  // namespace Engine
