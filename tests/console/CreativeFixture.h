#pragma once
// The console with its creative tools made the way the game makes them (after the first
// scene), over a scene with a main camera tagged "MainCamera" at (0, 1, -10) looking along +Z,
// on its sky. Each test starts from a running clock at the normal speed and no frame-rate
// target, and leaves them so.
#include <gtest/gtest.h>

#include "console/CreativeCamera.h"
#include "console/CreativeDefaultDebugs.h"
#include "console/CreativeObjectPicker.h"
#include "engine/Application.h"
#include "engine/render/Camera.h"
#include "tests/console/ConsoleFixture.h"

namespace ConsoleTesting {

// Moves its object `step` each LateUpdate while `frames` lasts, as a camera rig does.
struct MainMover : Engine::Behaviour {
    Engine::Vector3 step;
    int frames = 0;
    void LateUpdate() override {
        if (frames <= 0) return;
        --frames;
        transform()->SetPosition(transform()->position() + step);
    }
};

class CreativeFixture : public ConsoleFixture {
protected:
    void BeforeConsole() override {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 1, -10});
        mainCamera = go->AddComponent<Engine::Camera>();
        mainCamera->clearFlags = Engine::CameraClearFlags::Skybox;
        mainCamera->backgroundColor = Engine::Color(0.2f, 0.3f, 0.4f, 1);
        mainCamera->fieldOfView = 55;
        // Updated before the tools, as the scene's camera rig is.
        rigBefore = go->AddComponent<MainMover>();
    }
    void TearDown() override {
        CreativeDefaultDebugs::timeStopped = false;
        CreativeObjectPicker::currentlyPicked = nullptr;
        CreativeObjectPicker::currentlyPickedRenderersCache.clear();
        Engine::Application::SetTargetFrameRate(-1);
        Engine::Camera::SetupCurrent(nullptr);
        ConsoleFixture::TearDown();
    }

    CreativeCamera* Creative() const { return CreativeDefaultDebugs::Camera(); }
    CreativeObjectPicker* Picker() const { return CreativeDefaultDebugs::Picker(); }
    Engine::Transform* Free() const { return Creative()->transform(); }
    Engine::Transform* Main() const { return mainCamera->transform(); }

    Engine::Camera* mainCamera = nullptr;
    MainMover* rigBefore = nullptr;
};

// Component-wise closeness of two vectors, with a readable failure.
inline ::testing::AssertionResult Near(const Engine::Vector3& a, const Engine::Vector3& b,
                                       float eps = 1e-3f) {
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace ConsoleTesting
