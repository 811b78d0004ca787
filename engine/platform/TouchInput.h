#pragma once
// The input system of a world: once per frame (World's PollInput, before Update) it drains
// its TouchSource and rebuilds the touch list and the mouse state that Input reads.
//
// Phases are made from raw down / move / up / cancel events:
// - a finger seen last frame that has not moved is Stationary; one that moved is Moved;
// - a lifted finger is Ended for one frame, a cancelled one Canceled, then it is gone;
// - a finger that goes down and up within one frame shows Began, then Ended on the next frame,
//   so a quick tap is never lost (events that cannot show this frame wait for the next one).
// The list keeps the order of first contact; new touches join the end.
//
// Steady frames allocate nothing: every buffer is reserved up front and reused.
#include <array>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/platform/Touch.h"
#include "engine/platform/TouchSource.h"

namespace Engine {

class TouchInput : public WorldSystem {
public:
    static constexpr int kMouseButtons = 5;  // left, right, middle, back, forward

    explicit TouchInput(std::unique_ptr<TouchSource> source = nullptr);
    ~TouchInput() override;

    // The world's input system, added on first use; `source` replaces its current source.
    static TouchInput& Install(World& world, std::unique_ptr<TouchSource> source);
    // The world's input system, or null when it has none.
    static TouchInput* Of(World* world);

    // Fingers still down from the previous source are cancelled on the next poll, since
    // their lift would never arrive.
    void SetSource(std::unique_ptr<TouchSource> source);
    TouchSource* source() const { return source_.get(); }

    void PollInput() override;

    const std::vector<Touch>& touches() const { return touches_; }

    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // A touch that begins within multiTapSeconds of the end of a tap and within multiTapRadius
    // pixels of it counts one more tap; a tap is a touch shorter than multiTapSeconds that
    // stayed within multiTapRadius of where it began.
    float multiTapSeconds = 0.5f;
    float multiTapRadius = 48.0f;

private:
    struct Finger {
        Touch touch;
        Vector2 frameStart;    // position when this frame's events began
        Vector2 beganAt;       // where the touch began
        double beganTime = 0;  // unscaled seconds
        bool beganThisFrame = false;
        bool blocked = false;                // its later events this frame wait for the next frame
        TouchPhase end = TouchPhase::Began;  // Ended or Canceled once lifted this frame
        bool ending = false;
    };
    struct Button {
        bool held = false, pressed = false, released = false, blocked = false;
    };

    Finger* Find(int fingerId);
    void Apply(const TouchEvent& e, double now);
    void Apply(const MouseEvent& e, bool replayed);
    int TapCountFor(Vector2 position, double now) const;
    void RecordEnd(const Finger& f, double now);

    std::unique_ptr<TouchSource> source_;
    bool cancelAll_ = false;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<TouchEvent> touchEvents_, deferredTouches_;
    std::vector<MouseEvent> mouseEvents_, deferredMouse_;

    Vector2 mousePosition_;
    std::array<Button, kMouseButtons> buttons_{};

    // The last tap, for tap counting.
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;
};

}  // namespace Engine
