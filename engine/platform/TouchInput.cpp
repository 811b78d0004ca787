/*
 * Turns a source's raw events into one list of touches and one set of button states per poll.
 * PollInput drops fingers already shown as over, clears the per-frame flags, replays the events
 * held back last time, applies the new ones through the Apply overloads, then works out phases and
 * deltas. Fingers and buttons live across polls, but their blocked flag lasts for one: once it is
 * set, later events for that finger or button go to the deferred lists in order. The last tap is
 * kept apart from the fingers, since its finger is gone when the next tap begins.
 */
#include "engine/platform/TouchInput.h"

#include <algorithm>

namespace Engine {

namespace {
// Starting capacities, not limits: the vectors grow if more arrives.
constexpr std::size_t kReservedFingers = 32;
constexpr std::size_t kReservedEvents = 256;

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

TouchInput::TouchInput(std::unique_ptr<TouchSource> source) : source_(std::move(source)) {
    fingers_.reserve(kReservedFingers);
    touches_.reserve(kReservedFingers);
    touchEvents_.reserve(kReservedEvents);
    deferredTouches_.reserve(kReservedEvents);
    mouseEvents_.reserve(kReservedEvents);
    deferredMouse_.reserve(kReservedEvents);
}

TouchInput::~TouchInput() = default;

TouchInput& TouchInput::Install(World& world, std::unique_ptr<TouchSource> source) {
    // Looked up first, so a second call swaps the source and does not add another system.
    TouchInput* input = world.GetSystem<TouchInput>();
    if (!input) input = world.AddSystem(std::make_unique<TouchInput>());
    input->SetSource(std::move(source));
    return *input;
}

TouchInput* TouchInput::Of(World* world) {
    return world ? world->GetSystem<TouchInput>() : nullptr;
}

void TouchInput::SetSource(std::unique_ptr<TouchSource> source) {
    // Only marked here; PollInput does the cancelling, so game code gets a frame that shows
    // Canceled.
    if (!fingers_.empty()) cancelAll_ = true;
    // Events queued from the old source belong to fingers that are being cancelled.
    deferredTouches_.clear();
    deferredMouse_.clear();
    source_ = std::move(source);
}

// The pointer holds only until fingers_ changes, which is why Apply returns straight after adding
// a finger.
TouchInput::Finger* TouchInput::Find(int fingerId) {
    for (Finger& f : fingers_)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

// With the default limits, after a tap of count 1 that ended at 1.0 s, a touch 30 pixels away at
// 1.3 s gives 2, and one at 1.6 s gives 1.
int TouchInput::TapCountFor(Vector2 position, double now) const {
    bool follows = now - lastTapTime_ <= multiTapSeconds &&
                   Vector2::Distance(position, lastTapPosition_) <= multiTapRadius;
    return follows ? lastTapCount_ + 1 : 1;
}

void TouchInput::RecordEnd(const Finger& f, double now) {
    bool tap = f.end == TouchPhase::Ended && now - f.beganTime <= multiTapSeconds &&
               Vector2::Distance(f.touch.position, f.beganAt) <= multiTapRadius;
    if (tap) {
        lastTapTime_ = now;
        lastTapPosition_ = f.touch.position;
        lastTapCount_ = f.touch.tapCount;
    } else {
        // A drag, a long press or a cancel breaks the chain: a time this far back fails the test
        // in TapCountFor.
        lastTapTime_ = -1e9;
        lastTapCount_ = 0;
    }
}

void TouchInput::Apply(const TouchEvent& e, double now) {
    Finger* f = Find(e.fingerId);
    // Once one event waits, the finger's later ones must wait too, or their order would be lost.
    // Down, up, down in one poll shows Began, Ended and Began over three polls.
    if (f && f->blocked) {
        deferredTouches_.push_back(e);
        return;
    }
    switch (e.type) {
        case TouchEventType::Down:
            if (f) {
                // A second down for a finger already down: the device lost the lift; the
                // finger just moves on.
                f->touch.position = e.position;
                return;
            }
            {
                Finger n;
                n.touch.fingerId = e.fingerId;
                n.touch.position = e.position;
                n.touch.phase = TouchPhase::Began;
                n.touch.tapCount = TapCountFor(e.position, now);
                n.frameStart = n.beganAt = e.position;
                n.beganTime = now;
                n.beganThisFrame = true;
                fingers_.push_back(n);
            }
            return;
        case TouchEventType::Move:
            if (f) f->touch.position = e.position;  // a move with no down is noise
            return;
        case TouchEventType::Up:
        case TouchEventType::Cancel:
            if (!f) return;
            if (f->beganThisFrame) {
                // Began must show for a frame of its own: the lift waits.
                f->blocked = true;
                deferredTouches_.push_back(e);
                return;
            }
            // The lift carries a position of its own, so the last stretch of movement still counts
            // in the final delta.
            f->touch.position = e.position;
            f->end = e.type == TouchEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f->ending = true;
            // A new down with the same id now waits for the next poll, when this finger has been
            // removed and a fresh touch can start.
            f->blocked = true;
            return;
    }
}

void TouchInput::Apply(const MouseEvent& e, bool replayed) {
    // The pointer shows where it is now; a held-back click does not pull it back.
    if (!replayed) mousePosition_ = e.position;
    if (e.type == MouseEventType::Move) return;
    // Comes after the position is stored, so a button outside the range still moves the pointer.
    if (e.button < 0 || e.button >= kMouseButtons) return;
    Button& b = buttons_[static_cast<std::size_t>(e.button)];
    if (b.blocked) {
        deferredMouse_.push_back(e);
        return;
    }
    if (e.type == MouseEventType::ButtonDown) {
        if (b.released) {  // up and down again in one frame: the new press shows next frame
            b.blocked = true;
            deferredMouse_.push_back(e);
        } else if (!b.held) {
            // A repeated down while the button is held changes nothing, so pressed shows once per
            // press.
            b.held = b.pressed = true;
        }
    } else {
        if (b.pressed) {  // down and up in one frame: the release shows next frame
            b.blocked = true;
            deferredMouse_.push_back(e);
        } else if (b.held) {
            b.held = false;
            b.released = true;
        }
    }
}

void TouchInput::PollInput() {
    World* world = World::currentOrNull();
    // Unscaled time, so slowing or pausing the game does not stretch the tap window. Without a
    // world both times are 0.
    const double now = world ? world->time().unscaledTime : 0.0;
    const float dt = world ? static_cast<float>(world->time().unscaledDeltaTime) : 0.0f;

    // Tests the phase set by the last poll, so an ended touch has been listed for one frame.
    // erase_if keeps the remaining fingers in order of first contact.
    std::erase_if(fingers_, [](const Finger& f) { return IsOver(f.touch.phase); });
    for (Finger& f : fingers_) {
        f.frameStart = f.touch.position;
        f.beganThisFrame = f.blocked = f.ending = false;
        if (cancelAll_) {
            f.end = TouchPhase::Canceled;
            // Blocked as well, so an event from the new source that reuses this id waits and
            // cannot alter the cancelled touch.
            f.ending = f.blocked = true;
        }
    }
    cancelAll_ = false;
    for (Button& b : buttons_) b.pressed = b.released = b.blocked = false;

    // Events held back last frame go first, in their order, then this frame's.
    touchEvents_.swap(deferredTouches_);
    deferredTouches_.clear();
    mouseEvents_.swap(deferredMouse_);
    deferredMouse_.clear();
    // Entries below this index are replays that must not move the pointer. This relies on Poll
    // appending to the lists without clearing them.
    const std::size_t replayedMouse = mouseEvents_.size();
    if (source_) source_->Poll(touchEvents_, mouseEvents_);

    for (const TouchEvent& e : touchEvents_) Apply(e, now);
    for (std::size_t i = 0; i < mouseEvents_.size(); ++i) Apply(mouseEvents_[i], i < replayedMouse);
    touchEvents_.clear();
    mouseEvents_.clear();

    touches_.clear();
    for (Finger& f : fingers_) {
        Touch& t = f.touch;
        if (f.beganThisFrame) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::zero();
            t.deltaTime = 0.0f;
        } else {
            // Several moves in one poll merge: from x 100 to 110 and then 130 gives a delta of 30.
            t.deltaPosition = t.position - f.frameStart;
            t.deltaTime = dt;
            // Compared exactly, so the smallest change counts as Moved, while a finger that left
            // and came back within one poll is Stationary.
            bool moved = t.position.x != f.frameStart.x || t.position.y != f.frameStart.y;
            // Ending wins over movement. As t refers to the finger's own touch, the phase is kept
            // for the removal at the start of the next poll.
            t.phase = f.ending ? f.end : moved ? TouchPhase::Moved : TouchPhase::Stationary;
            if (f.ending) RecordEnd(f, now);
        }
        touches_.push_back(t);
    }
}

bool TouchInput::GetMouseButton(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return buttons_[static_cast<std::size_t>(button)].held;
}

bool TouchInput::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons &&
           buttons_[static_cast<std::size_t>(button)].pressed;
}

bool TouchInput::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons &&
           buttons_[static_cast<std::size_t>(button)].released;
}

}  // namespace Engine
