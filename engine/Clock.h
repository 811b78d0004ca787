#pragma once
// Sources of "now" for the frame loop. The real clock follows the steady system clock; the
// manual clock only moves when told to, which makes headless runs and tests reproducible.
#include <chrono>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed origin. May misbehave (jump back, NaN): the loop copes.
    virtual double Now() = 0;
};

class RealClock : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0.0) : now_(start) {}
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_;
};

}  // namespace Engine
