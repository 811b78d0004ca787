/*
 * Runs the game loop: Step turns clock time into one frame, in which Frame calls the Start, fixed,
 * update, coroutine, tween, late, destroy and render phases in a set order. Behaviours enter
 * through OnBehaviourAdded, are woken and enabled by WakeIfReady, wait in pendingStart_, and join
 * the update lists when RunStarts starts them. Those lists hold Ref handles that read null once
 * the target is gone, so destruction does not have to search them. Deferred destroys and scene
 * loads requested during a frame wait until LateUpdate has run.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
// The World that the static facades act on. Frame and LoadScene set it and put the former value
// back, so several Worlds can exist and be stepped in turn.
World* g_current = nullptr;

double FiniteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = std::make_unique<ManualClock>();
    // Stays null for any other kind of clock; Step then reads the clock without advancing it.
    manual_ = dynamic_cast<ManualClock*>(clock_.get());
    clockStart_ = lastClock_ = FiniteOr(clock_->Now(), 0.0);
    active_ = std::make_unique<Scene>("Untitled", -1);
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    coroutines_ = std::make_unique<CoroutineScheduler>();
    tweens_ = std::make_unique<TweenManager>();
    updateList_.reserve(256);
    lateUpdateList_.reserve(64);
    fixedUpdateList_.reserve(64);
    pendingStart_.reserve(256);
    startScratch_.reserve(256);
    // Worlds nest like a stack: the destructor restores this pointer, so the newest World is to be
    // destroyed first.
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Hooks run by the unloading below may reach for World::current(), which must be this World.
    // Scenes go before the tweens, coroutines and systems because destroying objects still calls
    // into coroutines_ and systems_.
    g_current = this;
    UnloadScene(*active_);
    UnloadScene(*keepAlive_);
    tweens_.reset();
    coroutines_.reset();
    systems_.clear();
    g_current = previous_;
}

World& World::current() {
    assert(g_current && "no World exists");
    return *g_current;
}
World* World::currentOrNull() { return g_current; }

// ---------------------------------------------------------------- frames

void World::Step() {
    if (manual_) manual_->Advance(frameSeconds);
    double now = clock_->Now();
    double raw = now - lastClock_;
    // A reading that is not finite leaves lastClock_ alone; Frame counts that frame as 0 seconds,
    // and the next good reading covers the gap.
    if (std::isfinite(now)) lastClock_ = now;
    Frame(raw);
}

// Forgets the time since the last frame, so the next delta starts from now. realtimeSinceStartup
// still includes it, being measured from clockStart_.
void World::ResyncClock() {
    const double now = clock_->Now();
    if (std::isfinite(now)) lastClock_ = now;
}

void World::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void World::StepSeconds(double seconds) {
    // Rounds up to whole frames: with 0.25 s frames, 1.1 s gives 4.4 and so 5 frames. The small
    // subtraction keeps a quotient such as 4.0000000001 at 4, and zero or negative seconds run no
    // frame.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
    StepFrames(frames);
}

void World::Frame(double rawDelta) {
    inFrame_ = true;
    World* saved = g_current;
    g_current = this;

    double dt = std::isfinite(rawDelta) && rawDelta > 0 ? rawDelta : 0.0;
    double prevReal = time_.realtimeSinceStartup;
    double real = FiniteOr(clock_->Now(), clockStart_) - clockStart_;
    // Moves forward only, so a clock that steps back yields a realDelta of 0 until it has caught
    // up.
    if (real > time_.realtimeSinceStartup) time_.realtimeSinceStartup = real;
    double realDelta = time_.realtimeSinceStartup - prevReal;

    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The clamp comes before the time scale: a 0.5 s frame with a maximum of 1/3 and a scale of
    // 0.5 gives about 0.167 s. The unscaled values above keep the full 0.5.
    double scaled = std::min(dt, static_cast<double>(time_.maximumDeltaTime)) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;
    ++time_.frameCount;
    coroutines_->BeginFrame();

    // Runs ahead of the fixed steps so that waiting behaviours get Start before their first
    // FixedUpdate. The second call, before Update, picks up those created during the fixed steps.
    RunStarts();

    time_.fixedAccumulator += scaled;
    int steps = 0;
    // The remainder carries over to the next frame: 0.05 s at a step of 0.02 runs two steps and
    // keeps 0.01. The 1e-9 stops rounding from delaying a step that is due.
    while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
        // With the default limits a frame holds at most 16 steps (1/3 over 0.02), so the cap
        // matters for a higher time scale or a shorter step. At scale 2 up to 33 would be due; 20
        // run and the rest is dropped.
        if (steps == TimeState::kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0;
            break;
        }
        // Copied once per step because a FixedUpdate may change the step length; the time
        // subtracted below must be the time just simulated.
        float fdt = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.fixedTime += fdt;
        RunList(fixedUpdateList_, &Behaviour::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(fdt);
        time_.inFixedStep = false;
        time_.fixedAccumulator -= fdt;
        ++steps;
    }

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollInput();
    RunStarts();
    RunList(updateList_, &Behaviour::Update);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    coroutines_->Step(time_.time, time_.realtimeSinceStartup);
    tweens_->Update(static_cast<float>(scaled), static_cast<float>(dt),
                    static_cast<float>(realDelta));
    RunList(lateUpdateList_, &Behaviour::LateUpdate);
    // After the last script phase and before rendering, so objects destroyed during the frame are
    // gone when the systems draw.
    ProcessDestroys();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading so the request is carried out once. inFrame_ must be false during
        // the call, or LoadScene would merely queue the index again. The new scene is awake for
        // this frame's rendering, but its Starts wait for the next frame.
        pendingScene_ = -1;
        inFrame_ = false;
        LoadScene(index);
        inFrame_ = true;
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeRender();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    g_current = saved;
    inFrame_ = false;
}

void World::RunStarts() {
    // Starts may create objects whose own Start then waits for the next Start phase.
    while (!pendingStart_.empty()) {
        // The swap empties pendingStart_, so a Start that creates objects appends there without
        // disturbing the loop over startScratch_. The outer loop takes those in a further pass
        // before this function returns.
        startScratch_.swap(pendingStart_);
        for (auto& ref : startScratch_) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the activity check, so a behaviour skipped for being inactive can be
            // queued again later.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;  // re-queued on enable
            // Both the flag and the lists are dealt with before Start, because Start may destroy
            // the behaviour and b could not be touched after it.
            b->started_ = true;
            EnterUpdateLists(b);
            b->Start();
        }
        startScratch_.clear();
    }
}

// Entered once, in order of starting. A disabled behaviour keeps its place, as RunList checks the
// state on each run.
void World::EnterUpdateLists(Behaviour* b) {
    if (b->inUpdateLists_) return;
    b->inUpdateLists_ = true;
    if (b->hooks_ & kHookUpdate) updateList_.emplace_back(b);
    if (b->hooks_ & kHookLateUpdate) lateUpdateList_.emplace_back(b);
    if (b->hooks_ & kHookFixedUpdate) fixedUpdateList_.emplace_back(b);
}

void World::RunList(std::vector<Ref<Behaviour>>& list, void (Behaviour::*hook)()) {
    bool holes = false;
    // The size is read anew each turn and entries are reached by index, so the list may grow while
    // hooks run. Null entries are removed only after the loop, since erasing inside it would shift
    // the entries not yet reached.
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i].get();
        if (!b) {
            holes = true;
            continue;
        }
        if (b->enabled_ && b->gameObject()->activeInHierarchy()) (b->*hook)();
    }
    if (holes) std::erase_if(list, [](const Ref<Behaviour>& r) { return !r; });
}

// ---------------------------------------------------------------- lifecycle

World::BuildScope::BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }

// Only the outermost scope wakes anything: with two nested, the inner one lowers the depth to 1
// and returns. The depth has to be 0 before the loop because WakeIfReady turns away behaviours
// while a scope is open.
World::BuildScope::~BuildScope() {
    if (--w_.buildDepth_ > 0) return;
    // Wake in creation order; Awake may build more (those join the end of the list).
    for (size_t i = 0; i < w_.pendingWake_.size(); ++i)
        if (Behaviour* b = w_.pendingWake_[i].get()) w_.WakeIfReady(b);
    w_.pendingWake_.clear();
}

void World::OnBehaviourAdded(Behaviour* b) {
    if (buildDepth_ > 0)
        pendingWake_.emplace_back(b);
    else
        WakeIfReady(b);
}

// Takes a behaviour as far as its state allows and can be called again later. awoken_ limits Awake
// to one call, and enabledCalled_ pairs each OnEnable with an OnDisable. A disabled behaviour on
// an active object still gets Awake; on an inactive object it waits.
void World::WakeIfReady(Behaviour* b) {
    if (!b->awoken_) {
        if (buildDepth_ > 0) return;  // the build scope wakes it when it closes
        if (!b->gameObject()->activeInHierarchy()) return;
        Ref<Behaviour> ref(b);
        // Set before the call, so that destroying the behaviour from inside its own Awake still
        // leads to OnDestroy.
        b->awoken_ = true;
        b->Awake();
        // Awake may have destroyed the behaviour or switched its object off, so the handle is
        // tested before b is used again.
        if (!ref || !b->gameObject()->activeInHierarchy()) return;
    } else if (!b->gameObject()->activeInHierarchy()) {
        return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        if (b->started_) {  // back from a pool, say: started long ago, nothing to queue after
            b->OnEnable();
            return;
        }
        const Ref<Behaviour> ref(b);  // OnEnable may destroy it
        b->OnEnable();
        if (ref) QueueStart(b);
    }
}

// Keeps a behaviour from standing in the queue twice when it is disabled and enabled again before
// its Start.
void World::QueueStart(Behaviour* b) {
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    pendingStart_.emplace_back(b);
}

// ---------------------------------------------------------------- scenes

int World::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_.emplace_back(std::move(name), std::move(builder));
    return static_cast<int>(sceneBuilders_.size()) - 1;
}

// When two scenes share a name, the first registered is found; the other can be loaded by index
// only.
int World::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < sceneBuilders_.size(); ++i)
        if (sceneBuilders_[i].first == name) return static_cast<int>(i);
    return -1;
}

void World::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        Debug::LogError("Scene with build index " + std::to_string(index) + " is not registered");
        return;
    }
    // Remembers the first valid index ever requested, even if the load itself is deferred.
    if (startScene_ < 0) startScene_ = index;
    if (inFrame_) {
        // There is one slot, so of several requests in a frame the last one wins.
        pendingScene_ = index;
        return;
    }
    World* saved = g_current;
    g_current = this;
    // The old scene goes while active_ still points to it, so its OnDisable and OnDestroy hooks
    // see it as the active one. The keep-alive scene is untouched.
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(sceneBuilders_[static_cast<size_t>(index)].first, index);
    {
        // Declared before buildingScene_ is set and closed after it is restored. Objects created
        // by the Awake calls at closing therefore go to active_, which is this same scene.
        BuildScope scope(*this);
        Scene* previousBuilding = buildingScene_;
        buildingScene_ = active_.get();
        sceneBuilders_[static_cast<size_t>(index)].second(*active_);
        buildingScene_ = previousBuilding;
    }
    g_current = saved;
}

// Each destruction unlinks a root, which shortens the list. Because the list is read again every
// turn, roots that hooks add to this scene are destroyed too.
void World::UnloadScene(Scene& scene) {
    while (!scene.roots_.empty()) DestroyGameObjectNow(scene.roots_.back());
}

Scene* World::defaultSceneForNewObjects() {
    return buildingScene_ ? buildingScene_ : active_.get();
}

// Does not look for an existing entry, so the object must have left its former scene or parent
// first.
void World::AddRoot(GameObject* go, Scene* scene) {
    if (!scene) scene = defaultSceneForNewObjects();
    go->scene_ = scene;
    scene->roots_.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
    if (!go->scene_) return;
    auto& roots = go->scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it != roots.end()) roots.erase(it);
    go->scene_ = nullptr;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // A child cannot outlive its parents, so the root of its tree is moved and the whole tree is
    // kept.
    GameObject* root = go->transform()->root()->gameObject();
    if (root->scene_ == keepAlive_.get()) return;
    RemoveRoot(root);
    AddRoot(root, keepAlive_.get());
}

// ---------------------------------------------------------------- destruction

void World::DestroyDeferred(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0) {
        // The deadline is in scaled game time: requested at 10 s with a delay of 2, it falls due
        // at 12 s, and a time scale of 0 holds it back.
        delayedDestroys_.push_back({Ref<Object>(obj), time_.time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyScheduled_) return;
        // Keeps a GameObject from being queued twice. A component may be queued twice, but after
        // the first destruction its second Ref reads null and is skipped.
        go->destroyScheduled_ = true;
    }
    destroyQueue_.emplace_back(obj);
}

void World::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_)
            if (d.at <= time_.time && d.target) DestroyDeferred(d.target.get());
        // Entries that were due have just been passed to destroyQueue_; they leave here together
        // with those whose target vanished before its time.
        std::erase_if(delayedDestroys_,
                      [&](const DelayedDestroy& d) { return d.at <= time_.time || !d.target; });
    }
    // OnDestroy may destroy more; those go in the same frame.
    while (!destroyQueue_.empty()) {
        // Swapping lets hooks append to destroyQueue_ while this batch is walked; the outer loop
        // repeats until no more requests come in.
        destroyScratch_.swap(destroyQueue_);
        for (auto& ref : destroyScratch_)
            if (Object* o = ref.get()) DestroyNow(o);
        destroyScratch_.clear();
    }
}

void World::DestroyNow(Object* obj) {
    if (!obj) return;
    // A Transform is also a Component, so it is tested before the general case, which would remove
    // it from its object.
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (auto* t = dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the Transform of '" + t->gameObject()->name +
                        "' is not allowed; destroy the GameObject instead");
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c);
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // OnDisable is called only if OnEnable was, and OnDestroy only if Awake was; a behaviour
        // that never woke gets neither.
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        coroutines_->StopAll(b);
        if (b->awoken_) b->OnDestroy();
    }
    for (auto& s : systems_) s->OnComponentDestroyed(*c);
    // The entry is searched for after the hooks because they may have changed the list, and erased
    // last because the systems above still receive the component.
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void World::DestroyGameObjectNow(GameObject* root) {
    // A hook that destroys an object already being deleted ends here, so nothing is gathered or
    // deleted twice.
    if (root->beingDeleted_) return;
    // Hooks run on the whole subtree before any memory goes; hooks may add children, so the
    // subtree is gathered again until nothing new turns up.
    std::vector<GameObject*> all;
    auto mark = [&all](GameObject* go) {
        go->beingDeleted_ = true;
        go->destroyScheduled_ = true;
        all.push_back(go);
    };
    mark(root);
    size_t processed = 0;
    while (true) {
        // The list grows as it is walked, so the scan covers all levels and puts parents ahead of
        // their children.
        for (size_t i = 0; i < all.size(); ++i)
            for (Transform* ch : all[i]->transform()->children())
                if (!ch->gameObject()->beingDeleted_) mark(ch->gameObject());
        if (processed == all.size()) break;
        // Only entries from processed to end get hooks this round. With a root and two children
        // the first round covers 0 to 2; if a hook adds a child, the next round covers index 3
        // alone.
        const size_t end = all.size();
        auto eachBehaviour = [&](auto&& f) {
            for (size_t i = processed; i < end; ++i)
                for (size_t k = 0; k < all[i]->components_.size(); ++k)
                    if (auto* b = dynamic_cast<Behaviour*>(all[i]->components_[k].get())) f(b);
        };
        eachBehaviour([&](Behaviour* b) {
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            coroutines_->StopAll(b);
        });
        // A separate pass, so everything in this round has been disabled and its coroutines
        // stopped before the first OnDestroy runs.
        eachBehaviour([](Behaviour* b) {
            if (b->awoken_) b->OnDestroy();
        });
        processed = end;
    }
    // The systems are told while all the objects still exist; only then is memory released.
    for (GameObject* go : all)
        for (auto& s : systems_) s->OnObjectDestroyed(*go);
    // Only the root has a link to something that survives. Deleting from the back then frees
    // children before their parents.
    root->transform()->Unlink();
    for (size_t i = all.size(); i-- > 0;) delete all[i];
}

// ---------------------------------------------------------------- facades

void Destroy(Object* obj, float delaySeconds) {
    World::current().DestroyDeferred(obj, delaySeconds);
}
// Runs hooks and deletion before returning, so the pointer is not to be used afterwards; Destroy
// leaves the object alive until ProcessDestroys.
void DestroyImmediate(Object* obj) { World::current().DestroyNow(obj); }
void DontDestroyOnLoad(GameObject* go) { World::current().DontDestroyOnLoad(go); }

void SceneManager::LoadScene(int buildIndex) { World::current().LoadScene(buildIndex); }
void SceneManager::LoadScene(const std::string& name) {
    World& w = World::current();
    int index = w.SceneIndex(name);
    // An unknown name is logged and the current scene stays loaded.
    if (index < 0) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    w.LoadScene(index);
}
Scene* SceneManager::GetActiveScene() { return World::current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return World::current().sceneCount(); }

}  // namespace Engine
