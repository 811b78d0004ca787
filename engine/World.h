#pragma once
// The running engine: clock and time, scenes and objects, the frame loop and its systems.
//
// Frame order: advance time -> Start of pending behaviours -> fixed steps (FixedUpdate, physics
// step and contacts) while the accumulator allows -> poll input -> Start of behaviours made
// since -> Update -> coroutines and tweens -> LateUpdate -> deferred destroys and scene
// loads -> before-render -> render.
//
// One world is current at a time (the last one constructed); the static facades (Time,
// SceneManager, Destroy, Instantiate ...) act on it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class CoroutineScheduler;
class TweenManager;

// A subsystem plugged into the frame loop (physics, input, rendering, audio ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Once per fixed step, after FixedUpdate; dt is the fixed step length in seconds.
    virtual void FixedStep(float /*dt*/) {}
    // Once per frame before Update.
    virtual void PollInput() {}
    // Once per frame after Update, before coroutines and tweens.
    virtual void AfterUpdate() {}
    // Once per frame after late updates and deferred destroys, before any system's Render (the
    // interface fills the 2D layer here, so whichever system renders shows it this frame).
    virtual void BeforeRender() {}
    // Once per frame at the very end.
    virtual void Render() {}
    // An object is about to be deleted (its components are still there).
    virtual void OnObjectDestroyed(GameObject& /*go*/) {}
    // A component is about to be removed on its own (not with its object).
    virtual void OnComponentDestroyed(Component& /*c*/) {}
};

class World {
public:
    // With no clock the world runs on a ManualClock that each Step() advances by frameSeconds.
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    // ---- frames
    // One frame from the clock (a manual clock is advanced by frameSeconds first).
    void Step();
    // One frame whose clock delta is `rawDelta` seconds (sanitised: NaN and negative are 0).
    void Frame(double rawDelta);
    void StepFrames(int count);
    // Frames of frameSeconds until `seconds` of clock time have passed.
    void StepSeconds(double seconds);
    // Takes the clock's reading now as the last one, so the next Step() sees only the time
    // from here on: after frames stepped by a fixed amount (Frame) under a real clock, such as
    // a capture's, the clock has run on meanwhile and would otherwise arrive as one long frame.
    void ResyncClock();
    double frameSeconds = 1.0 / 60.0;
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    Clock& clock() { return *clock_; }
    ManualClock* manualClock() { return manual_; }

    // ---- scenes
    int RegisterScene(std::string name, SceneBuilder builder);
    int SceneIndex(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(sceneBuilders_.size()); }
    void LoadScene(int buildIndex);
    // The build index of the first scene this world was asked to load (the scene a run starts
    // from), or -1 before any.
    int startSceneIndex() const { return startScene_; }
    Scene* activeScene() { return active_.get(); }
    Scene& keepAliveScene() { return *keepAlive_; }
    void DontDestroyOnLoad(GameObject* go);

    // ---- objects
    // While a build scope is open, new components wait to be woken until the outermost scope
    // closes (prefab instantiation and scene building use it).
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };
    void DestroyDeferred(Object* obj, float delaySeconds = 0.0f);
    void DestroyNow(Object* obj);
    // Every object of the loaded scenes (keep-alive scene last), depth first.
    template <class F>
    void ForEachObject(bool includeInactive, F&& f);

    // ---- systems
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    CoroutineScheduler& coroutines() { return *coroutines_; }
    TweenManager& tweens() { return *tweens_; }

    // Called from GameObject when components are added or activation changes.
    void OnBehaviourAdded(Behaviour* b);
    void WakeIfReady(Behaviour* b);
    void QueueStart(Behaviour* b);
    void AddRoot(GameObject* go, Scene* scene);
    void RemoveRoot(GameObject* go);
    Scene* defaultSceneForNewObjects();

private:
    void RunStarts();
    void RunList(std::vector<Ref<Behaviour>>& list, void (Behaviour::*hook)());
    void EnterUpdateLists(Behaviour* b);
    void ProcessDestroys();
    void UnloadScene(Scene& scene);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);

    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    double clockStart_ = 0;
    double lastClock_ = 0;
    TimeState time_;
    bool inFrame_ = false;

    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> keepAlive_;
    int pendingScene_ = -1;
    int startScene_ = -1;
    Scene* buildingScene_ = nullptr;

    int buildDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingWake_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Behaviour>> startScratch_;
    std::vector<Ref<Behaviour>> updateList_, lateUpdateList_, fixedUpdateList_;

    struct DelayedDestroy {
        Ref<Object> target;
        double at;  // scaled game time
    };
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyScratch_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::unique_ptr<TweenManager> tweens_;
    World* previous_ = nullptr;
};

// Destroy after this frame's late updates (or after `delay` seconds of game time).
void Destroy(Object* obj, float delaySeconds = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0.0f) {
    Destroy(ref.get(), delaySeconds);
}
// Destroy at once: OnDisable and OnDestroy run now and the object's memory is freed.
void DestroyImmediate(Object* obj);
template <class T>
void DestroyImmediate(const Ref<T>& ref) {
    DestroyImmediate(ref.get());
}

}  // namespace Engine

#include "engine/GameObject.h"

namespace Engine {

template <class F>
void World::ForEachObject(bool includeInactive, F&& f) {
    for (Scene* s : {active_.get(), keepAlive_.get()}) {
        if (!s) continue;
        auto roots = s->GetRootGameObjects();  // the visitor may create or destroy objects
        for (GameObject* root : roots)
            root->VisitSubtree(includeInactive, [&](const GameObject& go) {
                f(const_cast<GameObject&>(go));
                return true;
            });
    }
}

// All components of type T on objects of the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::current().ForEachObject(includeInactive, [&](GameObject& go) {
        for (auto& c : go.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Engine
