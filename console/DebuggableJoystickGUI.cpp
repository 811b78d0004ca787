/*
 * Turns a pointer position on the pad into a deflection within the unit disc, moves the knob to
 * match and writes the value; releasing recentres the knob and writes zero.
 */
#include "console/DebuggableJoystickGUI.h"

namespace OrvaGames::OrvaConsole {

namespace {
Engine::Vector2 Centre(const Engine::UI::RectTransform& rt) {
    const Engine::Rect r = rt.worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
// Places `knob`'s centre at canvas point `p` (its parent's placement is the background's).
void MoveKnob(Engine::UI::RectTransform& knob, const Engine::Vector2& p) {
    const Engine::Vector2 now = Centre(knob);
    knob.anchoredPosition = knob.anchoredPosition + (p - now);
}
}  // namespace

void DebuggableJoystickGUI::DragAt(const Engine::Vector2& e) {
    if (!Background || !Knob) return;
    const Engine::Vector2 bg = Centre(*Background);
    const Engine::Vector2 B = Background->size(), K = Knob->size();
    // Half the size difference is how far the knob's centre can travel: a 200-wide pad with an
    // 80-wide knob gives 60, so a pointer 30 right of centre reads 0.5.
    const float hx = (B.x - K.x) * 0.5f, hy = (B.y - K.y) * 0.5f;
    // Without room to travel the division below would be meaningless.
    if (!(hx > 0) || !(hy > 0)) return;
    Engine::Vector2 p{(e.x - bg.x) / hx, (e.y - bg.y) / hy};
    if (p.magnitude() > 1.0f) p = p.normalized();
    PointPosition = p;
    // `offset` scales only the drawn knob, not the value written.
    MoveKnob(*Knob, {offset * p.x * hx + bg.x, p.y * hy * offset + bg.y});
    UpdateValue(p);
}

void DebuggableJoystickGUI::Release() {
    PointPosition = {0, 0};
    if (Background && Knob) MoveKnob(*Knob, Centre(*Background));
    UpdateValue({0, 0});
}

}  // namespace OrvaGames::OrvaConsole
