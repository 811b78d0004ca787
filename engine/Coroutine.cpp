#include "engine/Coroutine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define BRISK_FRAME_POOL 0  // the address checker sees each frame on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISK_FRAME_POOL 0
#endif
#endif
#ifndef BRISK_FRAME_POOL
#define BRISK_FRAME_POOL 1
#endif

// Routine frames by size, carved from blocks that are never given back: a frame that ends goes
// on the list of its size, and the next routine of that size takes it. Made on first use and
// never destroyed, so frames may end during static destruction too. Taking and giving back
// happen when routines start and end, never in a steady frame: a lock costs nothing that shows.
class FramePool {
public:
    static constexpr std::size_t kGrain = 16;      // bytes; keeps the default new alignment
    static constexpr std::size_t kLargest = 1024;  // bytes; larger frames use the heap
    static constexpr std::size_t kBlock = 64 * 1024;

    static FramePool& Get() {
        static FramePool* pool = new FramePool;
        return *pool;
    }
    void* Take(std::size_t size) {
        if (size > kLargest) return ::operator new(size);
        const std::size_t c = Class(size);
        std::lock_guard<std::mutex> lock(mutex_);
        if (Free* f = free_[c]) {
            free_[c] = f->next;
            return f;
        }
        const std::size_t bytes = c * kGrain;
        if (left_ < bytes) {
            // What is left of the block (less than a large frame) stays unused.
            blocks_.push_back(std::make_unique<unsigned char[]>(kBlock));
            cursor_ = blocks_.back().get();
            left_ = kBlock;
        }
        void* frame = cursor_;
        cursor_ += bytes;
        left_ -= bytes;
        return frame;
    }
    void Give(void* frame, std::size_t size) noexcept {
        if (size > kLargest) {
            ::operator delete(frame);
            return;
        }
        const std::size_t c = Class(size);
        std::lock_guard<std::mutex> lock(mutex_);
        free_[c] = ::new (frame) Free{free_[c]};
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t Class(std::size_t size) {
        return (std::max(size, sizeof(Free)) + kGrain - 1) / kGrain;
    }
    std::mutex mutex_;
    Free* free_[kLargest / kGrain + 1] = {};
    unsigned char* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
};

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
#if BRISK_FRAME_POOL
    return FramePool::Get().Take(size);
#else
    return ::operator new(size);
#endif
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#if BRISK_FRAME_POOL
    FramePool::Get().Give(frame, size);
#else
    (void)size;
    ::operator delete(frame);
#endif
}

CoroutineScheduler& CoroutineScheduler::Fallback() { return World::current().coroutines(); }

// Names `s` as the running scheduler for a scope, and puts the previous one back on the way out
// (a predicate that throws leaves no dangling name behind).
class CoroutineScheduler::RunningScope {
public:
    explicit RunningScope(CoroutineScheduler* s) : saved_(running_) { running_ = s; }
    ~RunningScope() { running_ = saved_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    CoroutineScheduler* saved_;
};

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    CoroutineScheduler* s = CoroutineScheduler::running();
    (s ? *s : CoroutineScheduler::Fallback()).Park(*this, h);
}

CoroutineScheduler::CoroutineScheduler() { Reserve(64); }

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_)
        if (e.id != 0 && e.root) e.root.destroy();
}

void CoroutineScheduler::Reserve(std::size_t n) {
    entries_.reserve(n);
    free_.reserve(n);
    pendingRelease_.reserve(n);
    nextFrame_.reserve(n);
    nextFrameScratch_.reserve(n);
    scaledHeap_.reserve(n);
    timedScratch_.reserve(n);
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
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
        cold_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.id = nextId_++;
    cold_[slot].owner = owner;
    e.root = h;
    e.dead = false;
    ++live_;
    if (owner) ++owner->coroutineCount_;
    CoroutineHandle handle{e.id};
    Resume(slot);
    return handle;
}

void CoroutineScheduler::Park(WaitAwaiter& wait, std::coroutine_handle<> at) {
    if (current_ == kNone) return;  // not run by us: nothing to park
    World& w = World::current();
    const auto slot = static_cast<std::uint32_t>(current_);
    Entry& e = entries_[slot];
    e.kind = wait.kind;
    e.parkedFrame = static_cast<std::uint64_t>(w.time().frameCount);
    const Ticket t{at, current_};
    switch (wait.kind) {
        case WaitKind::NextFrame:
            nextFrame_.push_back(t);
            break;
        case WaitKind::ScaledTime:
            scaledHeap_.push_back({w.time().time + wait.seconds, t});
            std::push_heap(scaledHeap_.begin(), scaledHeap_.end(), std::greater<>());
            break;
        case WaitKind::RealTime:
            realHeap_.push_back({w.time().realtimeSinceStartup + wait.seconds, t});
            std::push_heap(realHeap_.begin(), realHeap_.end(), std::greater<>());
            break;
        case WaitKind::Until:
        case WaitKind::While:
            cold_[slot].predicate = std::move(wait.predicate);
            polled_.push_back(t);
            break;
    }
}

void CoroutineScheduler::ParkNextFrameGrowing(std::coroutine_handle<> at) {
    nextFrame_.reserve(nextFrame_.capacity() * 2 + 16);
    ParkNextFrame(at);
}

void CoroutineScheduler::Resume(std::uint32_t slot) {
    RunningScope scope(this);
    ResumeInStep(Pack(slot, entries_[slot].serial), entries_[slot].root);
}

inline void CoroutineScheduler::ResumeInStep(std::uint64_t routine, std::coroutine_handle<> at) {
    ResumeInStep(routine, at, current_);
}

inline void CoroutineScheduler::ResumeInStep(std::uint64_t routine, std::coroutine_handle<> at,
                                             std::uint64_t saved) {
    current_ = routine;
    ++busy_;
    at.resume();
    --busy_;
    current_ = saved;
    if (attention_) [[unlikely]]
        AfterResume(static_cast<std::uint32_t>(routine));
}

void CoroutineScheduler::AfterResume(std::uint32_t slot) {
    // Routines it started have had their turn: the note of an ending is this routine's.
    if (attention_ & kFinished) {
        attention_ &= ~kFinished;
        Entry& e = entries_[slot];
        if (!e.dead && e.root.done()) EndRoutine(slot);
    }
    if (busy_ == 0 && (attention_ & kToRelease)) ReleasePending();
}

void CoroutineScheduler::ReleasePending() {
    // Releasing runs destructors, which may stop more routines (freed at once now).
    attention_ &= ~kToRelease;
    while (!pendingRelease_.empty()) {
        const std::uint32_t slot = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(slot);
    }
}

void CoroutineScheduler::EndRoutine(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (auto ex = e.root.promise().exception) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& err) {
            Debug::LogError(std::string("Coroutine failed: ") + err.what());
        } catch (...) {
            Debug::LogError("Coroutine failed with an unknown error");
        }
    }
    Kill(slot);
}

void CoroutineScheduler::Kill(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.id == 0 || e.dead) return;
    e.dead = true;
    ++e.serial;  // its queued wait is stale now
    --live_;
    if (Behaviour* b = cold_[slot].owner.get()) --b->coroutineCount_;
    // A routine cannot be destroyed while it (or a predicate about it) may be on the call stack.
    if (busy_ > 0) {
        pendingRelease_.push_back(slot);
        attention_ |= kToRelease;
    } else {
        Release(slot);
    }
}

void CoroutineScheduler::Release(std::uint32_t slot) {
    Entry& e = entries_[slot];
    Coroutine::Handle root = e.root;
    e.root = nullptr;
    e.id = 0;
    cold_[slot].predicate = nullptr;
    cold_[slot].owner.reset();
    ++e.serial;
    free_.push_back(slot);
    // Destroying the frame runs destructors, which may start or stop routines: do it last.
    if (root) root.destroy();
}

// Ids come from a rising counter, so an old handle does not match a newer routine in the same
// slot.
std::uint32_t CoroutineScheduler::FindSlot(CoroutineHandle handle) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == handle.id && !entries_[i].dead) return static_cast<std::uint32_t>(i);
    return UINT32_MAX;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle) return;
    std::uint32_t slot = FindSlot(handle);
    if (slot != UINT32_MAX) Kill(slot);
}

void CoroutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->coroutineCount_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.id != 0 && !e.dead && cold_[i].owner.get() == owner)
            Kill(static_cast<std::uint32_t>(i));
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    return handle && FindSlot(handle) != UINT32_MAX;
}

void CoroutineScheduler::RunTimed(std::vector<Timed>& heap, double now, std::uint64_t frame) {
    timedScratch_.clear();
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        Timed item = heap.back();
        heap.pop_back();
        if (!Valid(item.t)) continue;
        // Parked earlier in this very frame (a zero wait): due next frame.
        if (entries_[item.t.slot()].parkedFrame >= frame) {
            timedScratch_.push_back(item);
            continue;
        }
        ResumeInStep(item.t.routine, item.t.at);
    }
    for (const Timed& item : timedScratch_) {
        heap.push_back(item);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
    }
}

void CoroutineScheduler::Step(double scaledTime, double realTime) {
    auto frame = static_cast<std::uint64_t>(World::current().time().frameCount);
    RunningScope scope(this);
    // Routines parked during this step land in the live lists and wait for the next frame.
    nextFrameScratch_.swap(nextFrame_);
    const Ticket* ready = nextFrameScratch_.data();
    const std::size_t count = nextFrameScratch_.size();
    // The queue is in the order of parking: those parked in this frame before its step come
    // last, and follow the ones parked during the step, as they would have if resumed in turn.
    const std::size_t due = std::min(frameStart_, count);
    frameStart_ = 0;
    // ResumeInStep for each, with what it does around every resume done once around them all:
    // between two resumes nothing runs that could see the difference.
    const std::uint64_t outer = current_;
    ++busy_;
    for (std::size_t r = 0; r < due; ++r) {
        // Routine frames lie wherever the heap put them: fetch a few routines ahead.
        constexpr std::size_t kAhead = 12;
        if (r + kAhead < due) {
            // A stale entry's frame may be gone: a prefetch never faults.
            __builtin_prefetch(ready[r + kAhead].at.address());
        }
        const Ticket& t = ready[r];
        if (!Valid(t)) continue;
        current_ = t.routine;
        std::coroutine_handle<> at = t.at;
        at.resume();
        if (attention_) [[unlikely]] {
            current_ = outer;
            --busy_;
            AfterResume(t.slot());
            ++busy_;
        }
    }
    --busy_;
    current_ = outer;
    for (std::size_t r = due; r < count; ++r)
        if (Valid(ready[r])) nextFrame_.push_back(ready[r]);
    nextFrameScratch_.clear();

    RunTimed(scaledHeap_, scaledTime, frame);
    RunTimed(realHeap_, realTime, frame);

    if (!polled_.empty()) {
        polledScratch_.swap(polled_);
        for (const Ticket& t : polledScratch_) {
            if (!Valid(t)) continue;
            bool ready = false;
            if (entries_[t.slot()].parkedFrame < frame) {
                bool value = true;
                // In a deque, the predicate stays put while it runs even if it starts routines.
                const std::function<bool()>& predicate = cold_[t.slot()].predicate;
                if (predicate) {
                    // The predicate may stop this very routine, whose frame it may refer to:
                    // nothing stopped is freed until it returns. It may also start routines,
                    // which can move the entries: look again after.
                    ++busy_;
                    value = predicate();
                    --busy_;
                }
                ready = entries_[t.slot()].kind == WaitKind::Until ? value : !value;
            }
            // Stopped by its own predicate (or others by it): free them now it is done.
            if (busy_ == 0 && (attention_ & kToRelease)) ReleasePending();
            if (entries_[t.slot()].dead) continue;
            if (ready)
                ResumeInStep(t.routine, t.at);
            else
                polled_.push_back(t);
        }
        polledScratch_.clear();
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return World::current().coroutines().Start(this, std::move(routine));
}
void Behaviour::StopCoroutine(CoroutineHandle handle) {
    World::current().coroutines().Stop(handle);
}
void Behaviour::StopAllCoroutines() { World::current().coroutines().StopAll(this); }

}  // namespace Engine
