// Multicast events: order, duplicates, removal rules, snapshots, destroyed targets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace Engine;

namespace {

// Both handlers write into one shared log, so a single vector shows the order across listeners.
// The id tells which target ran and the "/other" mark which method, which is what the comparison
// rules need.
struct Listener {
    std::vector<std::string>* log;
    std::string id;
    void OnPing(int v) { log->push_back(id + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(id + "/other:" + std::to_string(v)); }
};

struct Fixture : ::testing::Test {
    std::vector<std::string> log;
    Event<int> ev;
    Listener a{&log, "a"}, b{&log, "b"};
};

}  // namespace

TEST_F(Fixture, RaiseWithNoHandlerDoesNothing) {
    ev.Raise(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, HandlersRunInOrderAndDuplicatesRunPerOccurrence) {
    ev.Add(&a, &Listener::OnPing);
    ev.Add(&b, &Listener::OnPing);
    ev.Add(&a, &Listener::OnPing);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
}

TEST_F(Fixture, RemoveDeletesTheLastEqualOccurrenceOnly) {
    ev.Add(&a, &Listener::OnPing);
    ev.Add(&b, &Listener::OnPing);
    ev.Add(&a, &Listener::OnPing);
    // Taking out the first a instead would leave b before a and log b:2, a:2, so the order checked
    // below tells the two rules apart.
    ev.Remove(&a, &Listener::OnPing);
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(Fixture, HandlersCompareByTargetAndMethod) {
    ev.Add(&a, &Listener::OnPing);
    ev.Add(&a, &Listener::OnOther);
    ev.Remove(&b, &Listener::OnPing);  // other target: nothing
    ev.Remove(&a, &Listener::OnPing);  // same target, this method only
    ev.Remove(&a, &Listener::OnPing);  // no longer there: nothing
    ev.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a/other:3"}));
}

TEST_F(Fixture, ChangesDuringARaiseApplyFromTheNextRaise) {
    struct Mutator {
        Event<int>* ev;
        Listener* late;
        Listener* victim;
        void OnPing(int) {
            ev->Add(late, &Listener::OnPing);
            ev->Remove(victim, &Listener::OnPing);
        }
    };
    Listener late{&log, "late"};
    Mutator m{&ev, &late, &b};
    // m goes in ahead of b, so b is taken off the event before its own turn in the same raise.
    ev.Add(&m, &Mutator::OnPing);
    ev.Add(&b, &Listener::OnPing);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1"})) << "the snapshot still holds b, not late";
    log.clear();
    // This raise adds late once more, but its snapshot holds just the late added by the first
    // raise, so late:2 appears once.
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late:2"}));
}

TEST_F(Fixture, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    struct Thrower {
        void OnPing(int) { throw std::runtime_error("boom"); }
    } t;
    ev.Add(&a, &Listener::OnPing);
    ev.Add(&t, &Thrower::OnPing);
    // b stands behind the thrower; its absence from the log shows that nothing after the exception
    // ran.
    ev.Add(&b, &Listener::OnPing);
    EXPECT_THROW(ev.Raise(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

TEST(EventObjects, DestroyedTargetInTheRunningSnapshotIsSkipped) {
    World world;
    // A local class cannot use automatic variables of the enclosing function, so the log and the
    // event its hooks need are static. Statics outlive one run of the test, hence the clears.
    static std::vector<std::string> log;
    log.clear();
    static Event<> ev;
    ev.Clear();
    struct Sub : Behaviour {
        std::string id;
        Ref<GameObject> victim;
        void OnEnable() override { ev.Add(this, &Sub::Handle); }
        void OnDestroy() override { ev.Remove(this, &Sub::Handle); }
        void Handle() {
            log.push_back(id);
            if (victim) DestroyImmediate(victim.get());
        }
    };
    auto* first = GameObject::Create("first")->AddComponent<Sub>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Sub>()->id = "second";
    // Setting the fields after AddComponent is early enough: OnEnable only subscribes, and Handle
    // reads them at the raise.
    first->id = "first";
    first->victim = second;
    // first logs itself and destroys second, whose OnDestroy takes it off the event. The running
    // snapshot was made before that, so the skip must come from the target being dead. One handler
    // remains.
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(ev.count(), 1u);
    ev.Clear();
}

TEST(EventFree, PlainFunctions) {
    static int calls;
    calls = 0;
    Event<> ev;
    // The unary plus turns the lambda into a plain function pointer, so Add and Remove compare the
    // same value. It must capture nothing for that, which is why calls is static.
    auto f = +[] { ++calls; };
    ev.Add(f);
    ev.Add(f);
    ev.Remove(f);
    ev.Raise();
    EXPECT_EQ(calls, 1);
}
