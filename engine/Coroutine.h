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
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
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
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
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

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter WaitForSeconds(float s) { return {WaitKind::ScaledTime, s, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(float s) { return {WaitKind::RealTime, s, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> p) { return {WaitKind::Until, 0, std::move(p)}; }
inline WaitAwaiter WaitWhile(std::function<bool()> p) { return {WaitKind::While, 0, std::move(p)}; }

class CoroutineScheduler {
public:
    ~CoroutineScheduler();

    CoroutineHandle Start(Behaviour* owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(Behaviour* owner);
    // Resumes every routine whose wait is over; time values are the world's current ones.
    void Step(double scaledTime, double realTime);
    bool IsRunning(CoroutineHandle handle) const;
    std::size_t count() const;
    void Reserve(std::size_t n) { entries_.reserve(n); }

    // Used by the awaitables.
    void Park(WaitAwaiter& wait, std::coroutine_handle<> at);

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Behaviour> owner;
        Coroutine::Handle root;
        std::coroutine_handle<> resumeAt;
        WaitKind kind = WaitKind::NextFrame;
        double until = 0;
        std::function<bool()> predicate;
        std::uint64_t parkedFrame = 0;
        bool dead = false;
        bool running = false;  // on the call stack right now
    };
    void Resume(std::size_t index);
    void Kill(std::size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    double scaledNow_ = 0, realNow_ = 0;
    long current_ = -1;
    bool dirty_ = false;
};

}  // namespace Engine
