/*
 * Keeps a pool of coin pieces and animates them from scattered points to the coin counter. Start
 * builds the pool hidden and shows the saved total. A flight then draws random places and
 * durations for the pieces, starts a staggered pop-up routine for each, and after those a
 * staggered move routine for each. The per-piece routines work on their own copy of a piece's data
 * and are tracked in a shared list, so that a new flight or a rebuilt pool can stop them.
 * Positions are handled as canvas points and turned back into parent units only when a piece is
 * placed.
 */
#include "ui/ScreenHUDLow.h"

#include "engine/Engine.h"
#include "framework/SaveManager.h"
#include "gameplay/GameSounds.h"

namespace Brisk {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

// A null node gives the origin. Widgets go through their layout placement, so points under
// different parents can be compared and interpolated.
Vector3 ScreenHUDLow::WorldPoint(const Engine::Transform* node) {
    if (!node) return Vector3::zero();
    if (const RectTransform* rect = RectTransform::Find(node->gameObject())) {
        // The pivot is the one point a widget's own scale leaves in place.
        const RectTransform::Placement p = rect->placement();
        const Vector2 pivot = p.layout.min() + p.layout.size() * rect->pivot;
        const Vector2 onCanvas = pivot * p.scale + p.offset;
        return {onCanvas.x, onCanvas.y, 0.0f};
    }
    return node->position();
}

void ScreenHUDLow::MoveTo(RectTransform* rect, const Vector3& point) {
    if (!rect) return;
    const Vector2 scale = rect->parentPlacement().scale;
    if (scale.x == 0.0f || scale.y == 0.0f) return;  // a collapsed parent shows nothing anyway
    const Vector2 delta = Vector2(point) - Vector2(WorldPoint(rect->transform()));
    // anchoredPosition is in the parent's units: a canvas distance of 40 under a parent scale of
    // 0.5 is a move of 80.
    rect->anchoredPosition += delta / scale;
}

void ScreenHUDLow::Start() {
    InstantiateCoin();
    ShowTotal(SaveManager::saveContainer().progression.coins);
}

void ScreenHUDLow::InstantiateCoin() {
    // Stopped before the pieces they animate are destroyed.
    for (Engine::CoroutineHandle h : running_) StopCoroutine(h);
    running_.clear();
    // A rebuilt pool replaces the old pieces rather than leaving them hidden for good.
    for (const CurrentCoin& coin : liCurrentCoin)
        if (RectTransform* rect = coin.CoinRect.get()) Engine::Destroy(rect->gameObject());
    liCurrentCoin.clear();
    // The pool stays empty in this case, so the loops of a flight simply have nothing to do.
    if (!piecePrefab) {
        Engine::Debug::LogWarning("HUDLow: no coin piece template; the coin flight is empty.");
        return;
    }
    Engine::Transform* parent = parentCoinAnimation.get();
    if (!parent && parentGO) parent = parentGO->transform();
    // A negative quantity cast to size_t would ask for a huge reservation, so it counts as 0; the
    // loop below then creates nothing.
    liCurrentCoin.reserve(coinQuantity > 0 ? static_cast<std::size_t>(coinQuantity) : 0);
    for (std::int32_t i = 0; i < coinQuantity; ++i) {
        Engine::GameObject* piece = Engine::Instantiate(piecePrefab, parent);
        piece->SetActive(false);
        CurrentCoin coin;
        coin.CoinRect = RectTransform::Of(piece);
        liCurrentCoin.push_back(coin);
    }
}

Engine::Coroutine ScreenHUDLow::CoinMoveAnimation() {
    // A flight started before the last one ended takes the pieces over.
    for (Engine::CoroutineHandle h : running_) StopCoroutine(h);
    running_.clear();
    GameSounds::Play(GameSounds::CoinFlight);

    for (CurrentCoin& coin : liCurrentCoin) {
        RectTransform* rect = coin.CoinRect.get();
        if (!rect) continue;
        const float a = static_cast<float>(Engine::Random::Range(-scatterRange, scatterRange));
        const float b = static_cast<float>(Engine::Random::Range(-scatterRange, scatterRange));
        rect->anchoredPosition = {a, b};
        coin.MoveDuration = Engine::Random::Range(minMoveDurationSpeed, maxMoveDurationSpeed);
        coin.DisplayDuration = Engine::Random::Range(minDisplaySpeed, maxDisplaySpeed);
        rect->transform()->SetLocalScale(Vector3::zero());
        // Must follow the anchoredPosition above, from which it is derived. The zero scale does
        // not disturb it, because scaling leaves the pivot in place.
        coin.StartPosition = WorldPoint(rect->transform());
        // Shown only once its scale is zero, so the piece does not flash at full size at its new
        // place.
        rect->gameObject()->SetActive(true);
    }
    // Indices rather than iterators: the pool may be rebuilt while this routine waits.
    for (std::size_t i = 0; i < liCurrentCoin.size(); ++i) {
        if (!liCurrentCoin[i].CoinRect) continue;
        running_.push_back(StartCoroutine(AppearCoinCoroutine(liCurrentCoin[i])));
        // With 30 pieces this loop takes at least about 0.3 s, so the first flight starts after
        // every pop-up has started, though not necessarily finished.
        co_await Engine::WaitForSeconds(startStagger);
    }
    for (std::size_t i = 0; i < liCurrentCoin.size(); ++i) {
        if (!liCurrentCoin[i].CoinRect) continue;
        running_.push_back(StartCoroutine(MoveCoinCoroutine(liCurrentCoin[i])));
        co_await Engine::WaitForSeconds(startStagger);
    }
}

// The piece is taken by value, so rebuilding the pool vector cannot leave this routine with a
// dangling reference; a destroyed piece is noticed by the null check.
Engine::Coroutine ScreenHUDLow::AppearCoinCoroutine(CurrentCoin coin) {
    const float start = Engine::Time::time();
    // A zero duration skips the loop, so the division below never sees it.
    while (Engine::Time::time() < start + coin.DisplayDuration) {
        RectTransform* rect = coin.CoinRect.get();
        if (!rect) co_return;
        const float t = (Engine::Time::time() - start) / coin.DisplayDuration;
        rect->transform()->SetLocalScale(Vector3::one() * animCurveDisplay.Evaluate(t));
        co_await Engine::NextFrame();
    }
    // The last pass of the loop has t below 1, so the full size is set explicitly.
    if (RectTransform* rect = coin.CoinRect.get()) rect->transform()->SetLocalScale(Vector3::one());
}

Engine::Coroutine ScreenHUDLow::MoveCoinCoroutine(CurrentCoin coin) {
    const float start = Engine::Time::time();
    // Every piece flies for the longest duration; quicker ones wait at the icon.
    while (Engine::Time::time() < start + maxMoveDurationSpeed) {
        RectTransform* rect = coin.CoinRect.get();
        if (!rect) co_return;
        const float elapsed = Engine::Time::time() - start;
        // t may exceed 1, since the loop lasts maxMoveDurationSpeed: a piece with a duration of
        // 0.5 has t = 1.5 after 0.75 s and stays at the curve's end. A zero duration counts as
        // arrived at once.
        const float t = coin.MoveDuration > 0.0f ? elapsed / coin.MoveDuration : 1.0f;
        const float p = Engine::Mathf::Clamp01(animCurveMove.Evaluate(t));
        // Without a counter icon the piece has nowhere to go and stays where it popped up.
        const Engine::Transform* end = endPositionCoins.get();
        const Vector3 target = end ? WorldPoint(end) : coin.StartPosition;
        // Interpolates from the fixed start rather than the current position, so a moving target
        // adds no drift. From x 100 to 500, p = 0.5 gives 300.
        MoveTo(rect, coin.StartPosition + (target - coin.StartPosition) * p);
        // Shrinks from 1 to endScale along with the progress: p = 0.5 gives 0.75, p = 1 gives 0.5.
        rect->transform()->SetLocalScale(Vector3::one() +
                                         (Vector3::one() * endScale - Vector3::one()) * p);
        co_await Engine::NextFrame();
    }
    // The piece is hidden, not destroyed, so the next flight can reuse it. Flights last equally
    // long but start staggered, so the coin sounds are spread out too.
    if (RectTransform* rect = coin.CoinRect.get()) {
        rect->gameObject()->SetActive(false);
        GameSounds::Play(GameSounds::Coin);
    }
}

}  // namespace Brisk
