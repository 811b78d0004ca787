#pragma once
// The game's touch controller: follows one finger at a time and turns it into four class-wide
// events that the player components listen to, with positions normalised to the main
// camera's pixel size (0..1 on both axes, origin bottom-left):
//   OnTouchEnter       a followed touch starts            (its start position, the new anchor)
//   OnTouchDrag        every frame the finger is held     (its current position)
//   OnTouchRelease     the touch ends, or input is switched while it is in progress
//                      (the last position accepted for the finger)
//   OnStartPosChanged  the drag anchor was pulled along   (the new anchor)
//
// Input only counts between GameManager::OnGameStart and OnGameEnd. Touches that begin in the
// advert banner band at the bottom of the screen are ignored, unless the save record says
// adverts are removed. A cancelled touch is not a release: the finger stays followed until it
// reports Ended or input is switched.
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/platform/Touch.h"
#include "engine/render/Camera.h"

namespace Brisk {

class Controller : public Engine::Behaviour {
public:
    static constexpr int kHistoryLength = 60;

    static inline Engine::Ref<Controller> Instance;

    static inline Engine::Event<Engine::Vector2> OnTouchEnter;
    static inline Engine::Event<Engine::Vector2> OnTouchDrag;
    static inline Engine::Event<Engine::Vector2> OnTouchRelease;
    static inline Engine::Event<Engine::Vector2> OnStartPosChanged;

    // Authored. Its pixel size normalises positions and sizes the banner band; when it is
    // not set the scene's main camera is used.
    Engine::Ref<Engine::Camera> mainCamera;
    // Normalised units the drag anchor may lag behind the finger (authored; 0 when not set).
    float maxDistanceStartToDrag = 0.0f;
    // Height of the advert banner band, in pixels of the camera.
    int bannerHeight = 206;
    // Seconds of history used by GetMouseAmplitude.
    float durationSwipe = 0.25f;

    Engine::Vector2 startMousePos;  // the drag anchor, normalised
    // Recent finger positions, normalised, newest at index 0, one entry per drag frame.
    std::array<Engine::Vector2, kHistoryLength> currentMousePos{};
    int fingerID = -1;         // finger being followed; -1 when none
    Engine::Touch touchInput;  // copy of the last touch accepted for the followed finger
    // Last excess of the finger's distance from the anchor over maxDistanceStartToDrag
    // (negative while within it).
    float currentDistanceStartToDrag = 0.0f;
    bool isInputEnabled = false;  // touches are accepted only while true
    bool isInputStarted = false;  // a touch has started and not yet been released

    // Handlers of GameManager::OnGameStart / OnGameEnd: forget the finger, enable / disable
    // input, then release a touch in progress (so release handlers see the new state).
    void TouchOnStart();
    void GameManager_OnGameEnd(bool obj);
    void ToggleInput(bool state);

    // Newest history entry minus the one durationSwipe ago (in frames: the larger of
    // durationSwipe / the last frame's duration, rounded half to even, and the target frame
    // rate), the index kept within the history.
    Engine::Vector2 GetMouseAmplitude() const;
    // True when a pixel position lies in the banner band.
    bool IsOutsideGameZone(Engine::Vector2 position) const;
    // The finger went down on an interface widget (a button, a panel that takes input).
    static bool OverWidget(int fingerId);

    void StartTouch();
    void DragTouch();
    void EndTouch();

    void SaveMousePositions();  // shift the history by one, dropping the oldest entry
    void ClearMousePositions();
    void SetUpStartMousePosition(Engine::Vector2 position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    const Engine::Camera* camera() const;
    Engine::Vector2 Normalised(Engine::Vector2 pixels) const;
    bool warnedNoCamera_ = false;
};

}  // namespace Brisk
