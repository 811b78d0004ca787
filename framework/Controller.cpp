/*
 * Follows one finger at a time and turns it into enter, drag and release events, with positions as
 * fractions of the camera's size. Update picks the finger and holds it in fingerID, where -1 means
 * none; StartTouch, DragTouch and EndTouch keep the position history and raise the events. Game
 * start, game end and ToggleInput let go of the finger and end a touch in progress, so listeners
 * still get its release.
 */
#include "framework/Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"

namespace Brisk {

using Engine::Input;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;

void Controller::Awake() { Instance = this; }

void Controller::OnEnable() {
    GameManager::OnGameStart.Add(this, &Controller::TouchOnStart);
    GameManager::OnGameEnd.Add(this, &Controller::GameManager_OnGameEnd);
}

void Controller::OnDisable() {
    GameManager::OnGameStart.Remove(this, &Controller::TouchOnStart);
    GameManager::OnGameEnd.Remove(this, &Controller::GameManager_OnGameEnd);
}

void Controller::Start() {
    startMousePos = Vector2::zero();
    ClearMousePositions();
}

void Controller::Update() {
    if (Input::touchCount() <= 0) return;
    if (!camera()) {
        if (!warnedNoCamera_)
            Engine::Debug::LogError("Controller on '" + gameObject()->name +
                                    "': no camera to measure touches against; touches ignored");
        warnedNoCamera_ = true;
        return;
    }
    // The count is read again after each touch; the first touch that acts ends the frame.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (fingerID == -1) {
            // Only a fresh press is taken up: a finger already down when input is enabled must
            // lift and press again.
            if (touch.phase != TouchPhase::Began || !isInputEnabled) continue;
            if (IsOutsideGameZone(touch.position)) return;
            // A finger that goes down on a button or panel is the interface's, not a throw.
            if (OverWidget(touch.fingerId)) continue;
            fingerID = touch.fingerId;
            touchInput = touch;
            StartTouch();
            return;
        }
        if (touch.fingerId != fingerID) continue;
        if (!isInputEnabled || !isInputStarted) continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            // Over the banner strip the drag pauses: touchInput keeps the last position outside
            // it, which a release would then report.
            if (IsOutsideGameZone(touch.position)) return;
            touchInput = touch;
            DragTouch();
            return;
        }
        if (touch.phase == TouchPhase::Ended) {
            // touchInput is not refreshed: the release reports the last accepted position.
            fingerID = -1;
            EndTouch();
            return;
        }
    }
}

void Controller::TouchOnStart() {
    fingerID = -1;
    isInputEnabled = true;
    if (isInputStarted) EndTouch();
}

void Controller::GameManager_OnGameEnd(bool /*obj*/) {
    fingerID = -1;
    isInputEnabled = false;
    if (isInputStarted) EndTouch();
}

// Switching input on also ends a touch in progress, not only switching it off.
void Controller::ToggleInput(bool state) {
    fingerID = -1;
    isInputEnabled = state;
    if (isInputStarted) EndTouch();
}

Vector2 Controller::GetMouseAmplitude() const {
    float frameSeconds = Engine::Time::deltaTime();
    // Rounded half to even (the default rounding mode); a zero-length frame asks for the
    // oldest entry.
    float byDuration = frameSeconds > 0.0f ? std::nearbyint(durationSwipe / frameSeconds)
                                           : static_cast<float>(kHistoryLength);
    // The larger count wins: 6 frames by duration against a target of 60 gives 60, cut to the last
    // index below. A target of -1 leaves the choice to the duration.
    float k = std::max(byDuration, static_cast<float>(Engine::Application::targetFrameRate()));
    // At 60 frames per second or more the formula reaches past the history: keep to its end.
    if (!(k >= 0.0f)) k = 0.0f;
    // NaN ends up as 0 through the test above, so the cast to an index stays inside the array.
    k = std::min(k, static_cast<float>(kHistoryLength - 1));
    return currentMousePos[0] - currentMousePos[static_cast<std::size_t>(k)];
}

bool Controller::OverWidget(int fingerId) {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::current();
    return events && events->IsPointerOverWidget(fingerId);
}

bool Controller::IsOutsideGameZone(Vector2 position) const {
    if (SaveManager::saveContainer().noads) return false;
    const Engine::Camera* cam = camera();
    if (!cam) return false;
    // Both sides are fractions of a height, so screen and camera may differ in size. A banner of
    // 100 on a camera 2000 high rules out the lowest 5 percent.
    return position.y / static_cast<float>(Engine::Screen::height()) <
           static_cast<float>(bannerHeight) / static_cast<float>(cam->pixelHeight());
}

void Controller::StartTouch() {
    startMousePos = Normalised(touchInput.position);
    // Filling the whole history makes the swipe start at zero and keeps the previous touch's
    // positions out of GetMouseAmplitude.
    SetUpStartMousePosition(startMousePos);
    isInputStarted = true;
    OnTouchEnter.Raise(startMousePos);
}

void Controller::DragTouch() {
    // Shift before writing entry 0, or the previous position would be lost from the history.
    SaveMousePositions();
    const Vector2 finger = Normalised(touchInput.position);
    currentMousePos[0] = finger;
    const float distance = Vector2::Distance(startMousePos, finger);
    const float d = distance - maxDistanceStartToDrag;
    currentDistanceStartToDrag = d;
    // Example: a limit of 0.2 and a distance of 0.5 give d = 0.3, so the start moves 0.6 of the
    // way and ends 0.2 from the finger.
    if (d > 0.0f) {
        // Pulled along the line to the finger, ending maxDistanceStartToDrag away from it.
        if (distance > 0.0f) startMousePos += (finger - startMousePos) * (d / distance);
        OnStartPosChanged.Raise(startMousePos);
    }
    OnTouchDrag.Raise(finger);
}

void Controller::EndTouch() {
    currentMousePos[0] = Normalised(touchInput.position);
    // Cleared before the event, so a listener that calls ToggleInput does not end the same touch
    // again.
    isInputStarted = false;
    OnTouchRelease.Raise(currentMousePos[0]);
}

void Controller::SaveMousePositions() {
    // Runs from the oldest entry down; going upwards would copy entry 0 into every slot.
    for (std::size_t i = kHistoryLength - 1; i > 0; --i)
        currentMousePos[i] = currentMousePos[i - 1];
}

void Controller::ClearMousePositions() { currentMousePos.fill(Vector2::zero()); }

void Controller::SetUpStartMousePosition(Vector2 position) { currentMousePos.fill(position); }

const Engine::Camera* Controller::camera() const {
    // The camera assigned to this controller comes first; the main camera is the fallback.
    if (const Engine::Camera* cam = mainCamera.get()) return cam;
    return Engine::Camera::main();
}

Vector2 Controller::Normalised(Vector2 pixels) const {
    // A camera gone mid-touch (only a release can still ask): its size was the screen's.
    const Engine::Camera* cam = camera();
    const float w = static_cast<float>(cam ? cam->pixelWidth() : Engine::Screen::width());
    const float h = static_cast<float>(cam ? cam->pixelHeight() : Engine::Screen::height());
    // Each axis is divided by its own size, so on a tall screen the same fraction covers more
    // pixels vertically than horizontally.
    return {pixels.x / w, pixels.y / h};
}

}  // namespace Brisk
