#pragma once
// A touch source that plays back scripted events: from a file (the game's --touch-script) or
// pushed by tests frame by frame.
//
// File format: one event per line; blank lines and lines starting with '#' are skipped.
//
//     FRAME ACTION FINGER X Y
//
//   FRAME   frame number at which the event arrives (Time::frameCount: 1 is the first frame)
//   ACTION  down | move | up | cancel
//   FINGER  finger id, 0 to 63
//   X Y     pixels from the bottom-left corner ("540", "212.5"), or a fraction of the screen
//           with the suffix n ("0.5n"), read against Screen's size when the event plays
//
// For example, a tap in the middle of the screen on frame 30 and a drag on frames 60..62:
//
//     30 down 0 0.5n 0.5n
//     31 up   0 0.5n 0.5n
//     60 down 1 540 300
//     61 move 1 540 400
//     62 up   1 540 500
//
// Events play in frame order, lines of the same frame in file order (any order of lines loads
// in n log n). An event whose frame has already passed when the source is polled (the script
// was attached late) plays at once. Each line that cannot be read is logged once as an error
// with the file, line and field; the script keeps the lines that can, and the caller decides
// whether a script with errors plays (the game refuses it).
#include <string>
#include <vector>

#include "engine/platform/TouchSource.h"

namespace Engine {

class TouchScript : public TouchSource {
public:
    static constexpr int kMaxFingerId = 63;

    // One coordinate: pixels, or a fraction of the screen's width (x) or height (y).
    struct Coordinate {
        float value = 0;
        bool normalised = false;
    };
    struct Step {
        int frame = 0;
        TouchEventType type = TouchEventType::Down;
        int fingerId = 0;
        Coordinate x, y;
    };

    // Reads a script file. Each problem is logged once as an error: a bad line (the script
    // holds the others), or a path that is a folder or cannot be read (an empty script).
    // `error`, when given, receives the first problem ("" when none).
    static TouchScript FromFile(const std::string& path, std::string* error = nullptr);
    // As FromFile, from text; `origin` names it in messages.
    static TouchScript FromText(const std::string& text, const std::string& origin,
                                std::string* error = nullptr);

    // Events at a given frame, after those already added for that frame. Adding in any order
    // is cheap: unplayed steps are put in frame order at the next poll.
    void Add(const Step& step);
    // Events for the next poll, whatever its frame (pixels).
    void Down(int fingerId, Vector2 position) { Push(TouchEventType::Down, fingerId, position); }
    void Move(int fingerId, Vector2 position) { Push(TouchEventType::Move, fingerId, position); }
    void Up(int fingerId, Vector2 position) { Push(TouchEventType::Up, fingerId, position); }
    void Cancel(int fingerId, Vector2 position) {
        Push(TouchEventType::Cancel, fingerId, position);
    }
    void Push(TouchEventType type, int fingerId, Vector2 position);
    // Mouse events for the next poll.
    void PushMouse(MouseEventType type, int button, Vector2 position);

    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) override;

    // In play order.
    const std::vector<Step>& steps() const {
        SortPending();
        return steps_;
    }
    // Scripted steps not yet played.
    std::size_t pending() const { return steps_.size() - next_; }

private:
    // Stable sort by frame of the steps from next_ on, when an Add broke the order.
    void SortPending() const;

    // Played steps [0, next_) stay in front; the rest is in frame order unless unsorted_.
    mutable std::vector<Step> steps_;
    mutable bool unsorted_ = false;
    std::size_t next_ = 0;
    std::vector<TouchEvent> pushed_;
    std::vector<MouseEvent> pushedMouse_;
};

}  // namespace Engine
