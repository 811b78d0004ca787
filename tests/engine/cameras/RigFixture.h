#pragma once
// A main camera with a brain and one virtual camera, in a world of its own on the manual
// clock, for the rig tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"

namespace rig {

struct Rig {
    explicit Rig(double fps = 60.0) {
        world.frameSeconds = 1.0 / fps;
        Engine::GameObject* main = Engine::GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Engine::Camera>();
        brain = main->AddComponent<Engine::CameraBrain>();
        vcam = Engine::GameObject::Create("Virtual Camera")->AddComponent<Engine::VirtualCamera>();
    }
    Engine::Transform* MakeTarget(const char* name, const Engine::Vector3& at) {
        Engine::Transform* t = Engine::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    Engine::CameraTargetGroup* MakeGroup() {
        return Engine::GameObject::Create("Group")->AddComponent<Engine::CameraTargetGroup>();
    }
    // Frames until `seconds` of game time (a whole number of frames) have passed.
    void Run(double seconds) {
        world.StepFrames(static_cast<int>(seconds / world.frameSeconds + 0.5));
    }
    Engine::Transform* cam() const { return camera->transform(); }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
};

inline void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace rig
