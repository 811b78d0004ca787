// Object lifecycle: hook order, activation, deferred and immediate destruction, handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace Engine;

namespace {

// Shared by all recorders and kept outside them, so entries written by OnDestroy can still be read
// after the component is gone. Tests compare it entry by entry, so its order is the hook order.
std::vector<std::string> g_log;

// Overrides both the one-time hooks and the per-frame ones, each adding "id.Hook" to g_log. Give
// each recorder its own id when a test needs to tell several apart.
struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Has no per-frame hooks: must never be put on the update lists.
struct Idle : Behaviour {
    int starts = 0;
    void Start() override { ++starts; }
};

class LifecycleTest : public ::testing::Test {
protected:
    // g_log is global while the fixture, with its World, is made anew for each test. Clearing it
    // here also drops whatever was logged while the previous test's World was torn down.
    void SetUp() override { g_log.clear(); }
    World world;
};

// Gives the position of the first match, or -1 when the entry was never logged. Later repeats,
// such as the Update of a second frame, are not seen.
int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < g_log.size(); ++i)
        if (g_log[i] == entry) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST_F(LifecycleTest, SceneObjectsAreAllAwakeBeforeAnyStarts) {
    world.RegisterScene("Main", [](Scene&) {
        GameObject::Create("a")->AddComponent<Recorder>("a");
        GameObject::Create("b")->AddComponent<Recorder>("b");
        // Nothing wakes while the scene is being built.
        EXPECT_TRUE(g_log.empty());
    });
    world.LoadScene(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    // Start is left to the first step, which goes phase by phase over all objects: every Start,
    // then every Update, then every LateUpdate, rather than finishing object a before b.
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                               "a.Start", "b.Start", "a.Update", "b.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, BuilderFieldsAreSetBeforeAwake) {
    struct Configured : Behaviour {
        int speed = 0;
        // Starts at -1 to tell two failures apart: -1 afterwards means Awake never ran, 0 means it
        // ran before the builder set speed.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = speed; }
    };
    Prefab::Register("test.configured",
                     [](GameObject& root) { root.AddComponent<Configured>()->speed = 7; });
    GameObject* go = Instantiate(Prefab::Find("test.configured"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Configured>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            // Keeps it to one object. Another spawn in the second step could log its Awake between
            // the first object's Start and Update, which are checked by position.
            spawned = true;
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    // The object is made in the middle of this step: it wakes at once, but its Start and first
    // Update both wait for the next step.
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_log.clear();
    world.Step();
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "late.Start");
    EXPECT_EQ(g_log[1], "late.Update");
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyWhenEnabledAndSkipsUpdates) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    // Done before the first step, so Start has not run yet and must stay pending through both
    // disabled frames.
    r->SetEnabled(false);
    world.StepFrames(2);
    EXPECT_EQ(IndexOf("a.Start"), -1);
    EXPECT_EQ(IndexOf("a.Update"), -1);
    r->SetEnabled(true);
    world.Step();
    // A missing entry gives -1, which would satisfy the less-than below by itself, so presence is
    // checked first.
    EXPECT_NE(IndexOf("a.Start"), -1);
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
}

TEST_F(LifecycleTest, ActivationRunsHooksDownTheHierarchy) {
    GameObject* parent = GameObject::Create("p");
    // The parent is switched off before the child exists, so the child is inactive in the
    // hierarchy from its creation, without any call on the child itself.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_log.empty()) << "inactive objects are not woken";
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_log.back(), "c.OnDisable");
    world.Step();
    EXPECT_EQ(IndexOf("c.Update"), -1);
    // This second activation must enable the child without waking it again, which the count of one
    // Awake at the end confirms.
    parent->SetActive(true);
    world.Step();
    // LateUpdate is the last hook of a frame, so finding it at the end of the log shows that the
    // child took part in the whole step.
    EXPECT_EQ(g_log.back(), "c.LateUpdate");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Awake"), 1);
}

// Never returns, so it leaves the scheduler only when it is stopped from outside. That lets a test
// use the routine count to see whether its owner's removal took it along.
Coroutine EveryFrame() {
    while (true) co_await NextFrame();
}

// Removes itself at once from the hook named by `when` ("enable" or "disable"), once armed;
// runs a routine from its start on.
struct SelfRemover : Behaviour {
    std::string when;
    // Stays false during set-up, so the enabling that comes with AddComponent, and the
    // deactivation that prepares the "enable" round, do not remove the component too early.
    bool armed = false;
    void Start() override { StartCoroutine(EveryFrame()); }
    void OnEnable() override {
        // The component may be gone when this call returns, so it is the last thing the hook does
        // and no member is touched after it.
        if (armed && when == "enable") DestroyImmediate(this);
    }
    void OnDisable() override {
        if (armed && when == "disable") DestroyImmediate(this);
    }
};

TEST_F(LifecycleTest, ABehaviourRemovingItselfInAnActivationHookSkipsNoNeighbour) {
    for (const std::string when : {"enable", "disable"}) {
        SCOPED_TRACE(when);
        GameObject* go = GameObject::Create("go");
        go->AddComponent<Recorder>("before");
        auto* remover = go->AddComponent<SelfRemover>();
        remover->when = when;
        go->AddComponent<Recorder>("after");
        // Runs Start, which launches the remover's routine; without this step there would be no
        // routine for the removal to end.
        world.Step();
        ASSERT_EQ(world.coroutines().count(), 1u);
        // The "enable" round needs an inactive object to switch on. This happens before arming, so
        // the tested change is the SetActive after the log is cleared.
        if (when == "enable") go->SetActive(false);
        remover->armed = true;
        g_log.clear();
        // The object's components are before, remover, after, and the middle one vanishes while
        // they are being visited. A walk by plain index over the shrunken list would jump past
        // "after".
        go->SetActive(when == "enable");
        const std::string hook = when == "enable" ? ".OnEnable" : ".OnDisable";
        EXPECT_EQ(g_log, (std::vector<std::string>{"before" + hook, "after" + hook}));
        EXPECT_EQ(go->GetComponent<SelfRemover>(), nullptr);
        EXPECT_EQ(world.coroutines().count(), 0u) << "its routine went with it";
        // The neighbour's hooks stay paired: it is disabled (or enabled) again exactly once.
        g_log.clear();
        go->SetActive(when != "enable");
        const std::string back = when == "enable" ? ".OnDisable" : ".OnEnable";
        EXPECT_EQ(g_log, (std::vector<std::string>{"before" + back, "after" + back}));
        // Empties the world of this round's object, so the next round starts with no leftover
        // recorders.
        DestroyImmediate(go);
    }
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool aliveAfterDestroy = false;
        void Update() override {
            // The handle reads as null once the victim is gone, so any later Update of the killer
            // does nothing.
            if (!victim) return;
            Destroy(victim.get());
            // Sampled right after Destroy, in the same hook: the handle must still be valid,
            // because removal is only queued until the frame ends.
            aliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>("v");
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    k->victim = victim;
    // A second handle outside the killer, so the result does not depend on the component's own
    // copy.
    Ref<GameObject> handle = victim;
    world.Step();
    EXPECT_TRUE(k->aliveAfterDestroy);
    EXPECT_FALSE(handle) << "gone after the frame";
    // Late update of the victim still ran in the frame it was destroyed in.
    EXPECT_LT(IndexOf("v.LateUpdate"), IndexOf("v.OnDisable"));
    EXPECT_LT(IndexOf("v.OnDisable"), IndexOf("v.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksOnTheWholeSubtreeAndNullsHandles) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    root->AddComponent<Recorder>("root");
    child->AddComponent<Recorder>("child");
    Ref<GameObject> rootRef = root, childRef = child;
    Ref<Recorder> comp = child->GetComponent<Recorder>();
    size_t before = Object::LiveCount();
    g_log.clear();
    DestroyImmediate(root);
    // The subtree is handled in two passes, parent before child in each: every OnDisable first,
    // then every OnDestroy. No object is destroyed while another is still waiting to be disabled.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.OnDisable", "child.OnDisable",
                                               "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    // A handle whose object died and one that was never set both test false; wasAssigned tells
    // them apart.
    EXPECT_TRUE(comp.wasAssigned());
    // Two objects, two transforms, two recorders.
    EXPECT_EQ(Object::LiveCount(), before - 6);
    EXPECT_TRUE(world.activeScene()->GetRootGameObjects().empty());
}

TEST_F(LifecycleTest, HandleToAReusedSlotStaysNull) {
    Ref<GameObject> old = GameObject::Create("old");
    DestroyImmediate(old.get());
    // The next object may take the same slot; the old handle must not see it.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old);
    // The counterpart check: a handle made from the new object does resolve, so the old one is
    // null because it is stale and not because the slot is unusable.
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

TEST_F(LifecycleTest, OnlyBehavioursWithFrameHooksAreUpdated) {
    auto* idle = GameObject::Create("idle")->AddComponent<Idle>();
    world.StepFrames(3);
    EXPECT_EQ(idle->starts, 1);
    // Idle overrides Start, yet its mask is 0: only per-frame hooks set bits. Recorder likewise
    // gets just two bits although it overrides one-time hooks as well.
    EXPECT_EQ(detail::HooksOf<Idle>(), 0u);
    EXPECT_EQ(detail::HooksOf<Recorder>(), kHookUpdate | kHookLateUpdate);
}

TEST_F(LifecycleTest, ComponentLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    b->AddComponent<Recorder>("b");
    a->AddComponent<Idle>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->id, "b");
    EXPECT_NE(b->GetComponentInParent<Idle>(), nullptr);
    // Switching off a also makes b inactive in the hierarchy. Default lookups then skip b's
    // recorder, while passing true includes it; the path lookup "a/b" still finds b's transform.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(GameObject::Find("root"), root);
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
    Ref<GameObject> kept, dropped;
    // Captures by reference so the builder can fill the handles declared outside; they are what
    // shows, after the second load, which object survived.
    world.RegisterScene("One", [&](Scene&) {
        kept = GameObject::Create("kept");
        kept->AddComponent<Recorder>("kept");
        DontDestroyOnLoad(kept.get());
        dropped = GameObject::Create("dropped");
    });
    world.RegisterScene("Two", [](Scene&) { GameObject::Create("two"); });
    world.LoadScene(0);
    world.Step();
    SceneManager::LoadScene("Two");  // inside no frame: at once
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(world.activeScene()->name(), "Two");
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(kept->scene(), &world.keepAliveScene());
}

TEST_F(LifecycleTest, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
    struct Loader : Behaviour {
        // Index 1 is the second registered scene. The request comes from an object of the scene
        // being replaced, so unloading at once would remove the caller in the middle of its own
        // Update.
        void Update() override { SceneManager::LoadScene(1); }
    };
    world.RegisterScene("One", [](Scene&) { GameObject::Create("one")->AddComponent<Loader>(); });
    world.RegisterScene("Two", [](Scene&) { GameObject::Create("two"); });
    world.LoadScene(0);
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Two");
    LogCapture logs;
    // Only indices 0 and 1 are registered. A bad index must log an error naming it and leave the
    // current scene in place. The capture has to exist before the call to see that message.
    world.LoadScene(7);
    EXPECT_TRUE(logs.Contains(LogType::Error, "7"));
    EXPECT_EQ(world.activeScene()->name(), "Two");
}

TEST(TransformTest, ParentingWithAndWithoutKeepingWorldPose) {
    World world;
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("c")->transform();
    child->SetPosition({10, 0, 5});

    // Keeping the world pose means solving for local values. The offset from the parent is
    // (0,0,5); undoing the 90 degree turn gives (-5,0,0), and dividing by the scale of 2 gives
    // (-2.5,0,0). The world scale stays 1.
    child->SetParent(parent, true);
    EXPECT_EQ(child->position(), Vector3(10, 0, 5));
    EXPECT_EQ(child->localPosition(), Vector3(-2.5f, 0, 0));
    EXPECT_EQ(child->lossyScale(), Vector3(1, 1, 1));

    // Without keeping the pose, the local numbers stay as they are and become world numbers once
    // there is no parent, so the child jumps from (10,0,5) to (-2.5,0,0).
    child->SetParent(nullptr, false);
    EXPECT_EQ(child->localPosition(), Vector3(-2.5f, 0, 0));
    EXPECT_EQ(child->position(), Vector3(-2.5f, 0, 0));

    child->SetParent(parent, false);
    // +X local, turned 90 degrees about Y (to -Z), times 2, from (10,0,0).
    EXPECT_EQ(child->position(), Vector3(10, 0, 5));
    EXPECT_EQ(parent->InverseTransformPoint(child->position()), child->localPosition());
    EXPECT_EQ(child->forward(), Vector3(0, 0, 1));  // its local turn undoes the parent's
}

TEST(TransformTest, SiblingOrder) {
    World world;
    Transform* p = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", p)->transform();
    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    // The order goes from a, b, c to c, a, b, and after a moves last to c, b, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    // An index past the end is brought back to the last place, 2, giving c, a, b.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
}
