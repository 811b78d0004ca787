/*
 * Builds scenes from colliders and rigid bodies and turns contact callbacks into text a test can
 * count. A test derives from the fixture, places bodies through its builders and then advances the
 * fixture's world by hand, so nothing moves between steps. A recorder component added to one of
 * those objects formats each callback as own name, event and other name, appends it to the log it
 * points at, then calls an optional handler.
 */
#pragma once
// Shared helpers for the physics tests: a world stepping exactly one fixed step per frame, and
// builders for the usual bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

using namespace Engine;

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { world.frameSeconds = 0.02; }  // one fixed step per frame

    GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size,
                    int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // The box is 1 high, so its centre sits half a unit under the wanted surface: top 0 gives a
    // centre at y = -0.5.
    GameObject* Ground(float top = 0.0f) { return Box("Ground", {0, top - 0.5f, 0}, {40, 1, 40}); }
    Rigidbody* Ball(const std::string& name, const Vector3& pos, float radius = 0.5f,
                    float mass = 1.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    World world;
};

// Writes every contact callback it gets into a shared log, which outlives the recorder.
struct ContactLog {
    std::vector<std::string> lines;
    // Matches whole lines only, as in "Ball:enter:Zone".
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

class ContactRecorder : public Behaviour {
public:
    ContactLog* log = nullptr;
    std::function<void(const std::string& event, Collider* other)> onEvent;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider* other) override { Record("enter", other); }
    void OnTriggerStay(Collider* other) override { Record("stay", other); }
    void OnTriggerExit(Collider* other) override { Record("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Stored before Record runs, so a handler called from there already finds this collision
        // in the list.
        collisions.push_back(c);
        Record("collision", c.collider);
    }

private:
    void Record(const std::string& event, Collider* other) {
        // Without a log the text is dropped, but the handler below still runs.
        if (log)
            log->lines.push_back(gameObject()->name + ":" + event + ":" +
                                 other->gameObject()->name);
        if (onEvent) onEvent(event, other);
    }
};

}  // namespace PhysicsTest
