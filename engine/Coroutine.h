#pragma once
// C++20 coroutines run by the frame loop, started on a Behaviour:
//
//   Engine::Coroutine Blink(Light* l) {
//       while (true) { l->Toggle(); co_await Engine::WaitForSeconds(0.5f); }
//   }
//   auto handle = StartCoroutine(Blink(light));  ... StopCoroutine(handle);
//
// A routine runs at once up to its first wait, then is resumed once per frame after Update
// when its wait is over. Waits: NextFrame (the next frame), WaitForSeconds (scaled game
// time: frozen at time scale 0), WaitForSecondsRealtime, WaitUntil / WaitWhile (a predicate
// checked each frame), or another routine (co_await Child(); runs it to its end first).
// Deactivating the owner's object or destroying the owner stops its routines; disabling
// the component does not. An exception escaping a routine is logged and ends that routine.
// A stopped routine never resumes; its frame is destroyed at once, or, when it is stopped
// while a routine or a wait's predicate runs, as soon as that one returns.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class Behaviour;
class CoroutineScheduler;

class Coroutine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr exception;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // Back to the routine awaiting this one, or (a routine the scheduler runs) tells
            // the scheduler it has ended.
            inline std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        // Frames come from a pool that keeps those of a size side by side (thousands of
        // routines resumed every frame then lie in a few pages rather than scattered among
        // the objects made between them). It lives as long as the program, so a frame may end
        // after its world; large frames come from the heap as usual.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine from another one runs the child first (symmetric transfer).
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
    }

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t { NextFrame, ScaledTime, RealTime, Until, While };

// Base of the wait awaitables: parks the running routine in the scheduler.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// The commonest wait, kept small: it leaves nothing in the routine's frame to build or destroy.
// Where any wait may stand (a WaitAwaiter chosen at run time), it turns into one.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
    operator WaitAwaiter() const { return {WaitKind::NextFrame, 0, {}}; }
};

inline NextFrameAwaiter NextFrame() { return {}; }
inline WaitAwaiter WaitForSeconds(float s) { return {WaitKind::ScaledTime, s, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(float s) { return {WaitKind::RealTime, s, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> p) { return {WaitKind::Until, 0, std::move(p)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> p) { return {WaitKind::While, 0, std::move(p)}; }

// Routines live in stable slots. Each frame only the routines whose wait may be over are
// looked at: a list for next-frame waits, a list for predicates, and two time-ordered heaps
// for timed waits, so thousands of sleeping routines cost next to nothing. A routine waiting
// for the next frame is the common case: its park only queues where it stopped, and a step
// resumes the queue in order with no lookup.
class CoroutineScheduler {
public:
    CoroutineScheduler();
    ~CoroutineScheduler();

    CoroutineHandle Start(Behaviour* owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(Behaviour* owner);
    // Resumes every routine whose wait is over; time values are the world's current ones.
    void Step(double scaledTime, double realTime);
    bool IsRunning(CoroutineHandle handle) const;
    std::size_t count() const { return live_; }
    void Reserve(std::size_t n);

    // Used by the awaitables.
    void Park(WaitAwaiter& wait, std::coroutine_handle<> at);
    // The common wait, inline in routine bodies: its rare paths (growing the queue, no
    // scheduler) are out of line, which keeps those bodies small.
    // It reads nothing of the routine's entry: the running routine's slot and serial are at
    // hand, and the frame it parks in is told by where it lands in the queue.
    [[gnu::always_inline]] void ParkNextFrame(std::coroutine_handle<> at) {
        const std::uint64_t current = current_;
        if (current == kNone) return;  // not run by us: nothing to park
        if (nextFrame_.size() == nextFrame_.capacity()) [[unlikely]] {
            ParkNextFrameGrowing(at);
            return;
        }
        nextFrame_.push_back({at, current});
    }
    [[gnu::noinline]] void ParkNextFrameGrowing(std::coroutine_handle<> at);
    // The scheduler whose routine is executing right now (null between routines).
    static CoroutineScheduler* running() { return running_; }
    // A routine with nothing awaiting it reached its end (its resume ends it afterwards).
    void NoteFinished() { attention_ |= kFinished; }
    // Where a routine's wait is parked when no scheduler runs it: the current world's.
    static CoroutineScheduler& Fallback();
    // The world's frame count has just moved on: what waits for the next frame from now on
    // was parked in this one, and its step leaves it for the next.
    void BeginFrame() { frameStart_ = nextFrame_.size(); }
    [[gnu::noinline]] static void ParkNextFrameOutside(std::coroutine_handle<> at) {
        Fallback().ParkNextFrame(at);
    }

private:
    // What every resume touches, packed small so thousands of routines stay in cache; the
    // owner and a predicate live beside it in `cold_`, by the same slot.
    struct Entry {
        std::uint64_t id = 0;  // 0: free slot
        Coroutine::Handle root;
        std::uint64_t parkedFrame = 0;  // of the last park in a timed or polled wait
        // Bumped at every stop and release: a queue item naming an older serial is stale. (A
        // parked routine sits in one queue only, and leaves it when it resumes.)
        std::uint32_t serial = 0;
        WaitKind kind = WaitKind::NextFrame;  // of the last park with a predicate
        bool dead = false;
    };
    struct Cold {
        Ref<Behaviour> owner;
        std::function<bool()> predicate;
    };
    // A routine as a queue names it: its slot in the low half, the slot's serial in the high.
    static std::uint64_t Pack(std::uint32_t slot, std::uint32_t serial) {
        return slot | static_cast<std::uint64_t>(serial) << 32;
    }
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};  // no routine of ours runs
    // A parked routine: where it resumes (its own frame or a routine it awaits), and which.
    struct Ticket {
        std::coroutine_handle<> at;
        std::uint64_t routine;  // Pack(slot, serial)
        std::uint32_t slot() const { return static_cast<std::uint32_t>(routine); }
        std::uint32_t serial() const { return static_cast<std::uint32_t>(routine >> 32); }
    };
    struct Timed {
        double until;
        Ticket t;
        bool operator>(const Timed& o) const { return until > o.until; }
    };
    // A stopped routine is dead until it can be released, and a routine that stops itself
    // may still park on its way out: its serial moved on at the stop and moves on again at the
    // release, so every item it queued is stale by the time a queue is read.
    bool Valid(const Ticket& t) const { return entries_[t.slot()].serial == t.serial(); }
    void Resume(std::uint32_t slot);
    // Resume from this scheduler's own Step, where `running_` already names it (`routine` is
    // Pack(slot, serial) of the slot's serial now).
    inline void ResumeInStep(std::uint64_t routine, std::coroutine_handle<> at);
    // The same where the routine that was running before (`saved`, usually none) is known.
    inline void ResumeInStep(std::uint64_t routine, std::coroutine_handle<> at,
                             std::uint64_t saved);
    // After a resume: release a routine stopped from inside itself, or end a finished one.
    void AfterResume(std::uint32_t slot);
    // Frees the routines stopped while routines or predicates ran, now that none does.
    void ReleasePending();
    // Logs what a routine that ended threw, if anything, and stops it.
    void EndRoutine(std::uint32_t slot);
    void Kill(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void RunTimed(std::vector<Timed>& heap, double now, std::uint64_t frame);
    std::uint32_t FindSlot(CoroutineHandle handle) const;

    std::vector<Entry> entries_;
    std::deque<Cold> cold_;  // a deque: a predicate running stays put while routines start
    std::vector<std::uint32_t> free_;
    std::vector<Ticket> nextFrame_, nextFrameScratch_;
    std::vector<Ticket> polled_, polledScratch_;
    std::vector<Timed> scaledHeap_, realHeap_, timedScratch_;
    std::uint64_t nextId_ = 1;
    // Items of nextFrame_ from here on were parked in the frame under way before its step (or,
    // from the step on, all of them): the step leaves those for the next frame.
    std::size_t frameStart_ = 0;
    std::size_t live_ = 0;
    std::uint64_t current_ = kNone;  // Pack(slot, serial) of the routine running, or kNone
    // Routines being resumed and predicates being asked, nested: while any is, a stopped
    // routine is only marked (its frame may be on the call stack) and freed afterwards.
    int busy_ = 0;
    std::vector<std::uint32_t> pendingRelease_;
    // What a resume must see to once it returns: one byte, so the common resume reads one.
    static constexpr std::uint8_t kFinished = 1;   // see NoteFinished
    static constexpr std::uint8_t kToRelease = 2;  // pendingRelease_ is not empty
    std::uint8_t attention_ = 0;
    class RunningScope;
    static inline CoroutineScheduler* running_ = nullptr;
};

inline std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto next = h.promise().continuation) return next;
    if (CoroutineScheduler* s = CoroutineScheduler::running()) s->NoteFinished();
    return std::noop_coroutine();
}

inline void NextFrameAwaiter::await_suspend(std::coroutine_handle<> h) {
    if (CoroutineScheduler* s = CoroutineScheduler::running()) [[likely]]
        s->ParkNextFrame(h);
    else
        CoroutineScheduler::ParkNextFrameOutside(h);
}

}  // namespace Engine
