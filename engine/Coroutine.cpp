#include "engine/Coroutine.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

namespace {
CoroutineScheduler* g_running = nullptr;  // scheduler whose routine is executing
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    CoroutineScheduler* s = g_running ? g_running : &World::current().coroutines();
    s->Park(*this, h);
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
    Coroutine::Handle h = routine.release();
    if (!h) return {};
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          owner->gameObject()->name + "' is inactive");
        h.destroy();
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.root = h;
    e.resumeAt = h;
    entries_.push_back(std::move(e));
    if (owner) ++owner->coroutineCount_;
    CoroutineHandle handle{entries_.back().id};
    Resume(entries_.size() - 1);
    return handle;
}

void CoroutineScheduler::Park(WaitAwaiter& wait, std::coroutine_handle<> at) {
    if (current_ < 0) return;  // not run by us: nothing to park
    World& w = World::current();
    Entry& e = entries_[static_cast<size_t>(current_)];
    e.resumeAt = at;
    e.kind = wait.kind;
    e.parkedFrame = static_cast<std::uint64_t>(w.time().frameCount);
    switch (wait.kind) {
        case WaitKind::ScaledTime: e.until = w.time().time + wait.seconds; break;
        case WaitKind::RealTime: e.until = w.time().realtimeSinceStartup + wait.seconds; break;
        case WaitKind::Until:
        case WaitKind::While: e.predicate = std::move(wait.predicate); break;
        case WaitKind::NextFrame: break;
    }
}

void CoroutineScheduler::Resume(std::size_t index) {
    long saved = current_;
    CoroutineScheduler* savedRunning = g_running;
    current_ = static_cast<long>(index);
    g_running = this;
    std::coroutine_handle<> at = entries_[index].resumeAt;
    entries_[index].running = true;
    at.resume();
    entries_[index].running = false;
    current_ = saved;
    g_running = savedRunning;

    Entry& e = entries_[index];
    if (e.dead) {  // stopped from inside itself: finish the job now that it is suspended
        if (e.root) {
            e.root.destroy();
            e.root = nullptr;
        }
        return;
    }
    if (e.root.done()) {
        if (auto ex = e.root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Debug::LogError(std::string("Coroutine failed: ") + err.what());
            } catch (...) {
                Debug::LogError("Coroutine failed with an unknown error");
            }
        }
        Kill(index);
    }
}

void CoroutineScheduler::Kill(std::size_t index) {
    Entry& e = entries_[index];
    if (e.dead) return;
    e.dead = true;
    dirty_ = true;
    if (Behaviour* b = e.owner.get()) --b->coroutineCount_;
    e.predicate = nullptr;
    // A routine cannot be destroyed while it runs; Resume destroys it once it suspends.
    if (e.running) return;
    if (e.root) {
        e.root.destroy();
        e.root = nullptr;
    }
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == handle.id && !entries_[i].dead) {
            Kill(i);
            return;
        }
}

void CoroutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->coroutineCount_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].owner.get() == owner) Kill(i);
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    for (auto& e : entries_)
        if (e.id == handle.id) return !e.dead;
    return false;
}

std::size_t CoroutineScheduler::count() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += !e.dead;
    return n;
}

void CoroutineScheduler::Step(double scaledTime, double realTime) {
    scaledNow_ = scaledTime;
    realNow_ = realTime;
    auto frame = static_cast<std::uint64_t>(World::current().time().frameCount);
    // Routines started during this step wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.parkedFrame >= frame) continue;
        if (e.owner.wasAssigned() && !e.owner) {  // owner destroyed without telling us
            Kill(i);
            continue;
        }
        bool ready = false;
        switch (e.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledTime: ready = scaledNow_ >= e.until; break;
            case WaitKind::RealTime: ready = realNow_ >= e.until; break;
            case WaitKind::Until: ready = !e.predicate || e.predicate(); break;
            case WaitKind::While: ready = !e.predicate || !e.predicate(); break;
        }
        // The predicate may have stopped this very routine.
        if (ready && !entries_[i].dead) Resume(i);
    }
    if (dirty_) Compact();
}

void CoroutineScheduler::Compact() {
    if (current_ >= 0) return;  // indices are in use further up the stack
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    dirty_ = false;
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return World::current().coroutines().Start(this, std::move(routine));
}
void Behaviour::StopCoroutine(CoroutineHandle handle) { World::current().coroutines().Stop(handle); }
void Behaviour::StopAllCoroutines() { World::current().coroutines().StopAll(this); }

}  // namespace Engine
