#pragma once
// The coin HUD ("HUDLow"): the coin counter, and the coin flight played at the end of every
// game. A pool of flat coin pieces pops up scattered around the screen, then every piece flies
// into the counter's icon (read every frame, so the flight follows a moving counter) and
// vanishes there. The end screen counts the won coins into the same counter meanwhile.
//
// Timeline of one flight (game time, defaults): the pieces' pop-ups start 0.01 s apart, then
// their flights 0.01 s apart; each flight takes 0.3..1.0 s to arrive and every piece stays at
// the icon, at half size, until 1.0 s after its own flight began.
#include <cstdint>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Coroutine.h"
#include "engine/Prefab.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "ui/CoinHUD.h"

namespace Brisk {

// One piece of the pool and the draws of its current flight.
struct CurrentCoin {
    Engine::Ref<Engine::UI::RectTransform> CoinRect;
    Engine::Vector3 StartPosition;  // canvas point where the flight starts
    float MoveDuration = 0;         // seconds
    float DisplayDuration = 0;      // seconds
};

class ScreenHUDLow : public CoinHUD {
public:
    // Pieces scatter to whole offsets in [-scatterRange, scatterRange) on both axes, in canvas
    // units from the centre of parentCoinAnimation.
    static constexpr int scatterRange = 500;
    static constexpr float startStagger = 0.01f;  // game seconds between two pieces' starts
    static constexpr float endScale = 0.5f;       // a piece's size once it has arrived

    // Authored.
    Engine::Ref<Engine::Transform> parentCoinAnimation;  // parent of the flying pieces
    Engine::Prefab piecePrefab;                          // one flat coin piece (a RectTransform)
    Engine::Ref<Engine::Transform> endPositionCoins;     // where the pieces fly to
    // Scale of a popping piece over normalised time 0..1; snaps to 1 at the end.
    Engine::AnimationCurve animCurveDisplay = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Flight progress over normalised time; held beyond 1 (clamped to 0..1 when read).
    Engine::AnimationCurve animCurveMove = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::int32_t coinQuantity = 30;
    float minMoveDurationSpeed = 0.3f, maxMoveDurationSpeed = 1.0f;  // seconds
    float minDisplaySpeed = 0.1f, maxDisplaySpeed = 0.5f;            // seconds

    std::vector<CurrentCoin> liCurrentCoin;  // the pool, in creation order

    // Builds the pool: coinQuantity hidden pieces under parentCoinAnimation.
    void InstantiateCoin();
    // Scatters, pops up and flies every piece; ends right after the last flight has started
    // (the flights go on for up to maxMoveDurationSpeed longer).
    Engine::Coroutine CoinMoveAnimation() override;
    Engine::Coroutine AppearCoinCoroutine(CurrentCoin coin);
    Engine::Coroutine MoveCoinCoroutine(CurrentCoin coin);

    void Start() override;

    // Where a node is on the canvas: a widget's pivot, else its transform's position.
    static Engine::Vector3 WorldPoint(const Engine::Transform* node);
    // Moves a widget so that its pivot lies on `point` of the canvas.
    static void MoveTo(Engine::UI::RectTransform* rect, const Engine::Vector3& point);

private:
    // The routines of the flight under way, stopped if another flight starts before its end.
    std::vector<Engine::CoroutineHandle> running_;
};

}  // namespace Brisk
