/*
 * Switches a screen's content node and pops in its bouncy buttons. Awake finds the node that
 * ShowScreen and isShown rely on, so an override of Awake has to call this one.
 */
#include "ui/ScreenUI.h"

#include "ui/UIManager.h"

namespace Brisk {

void ScreenUI::Awake() {
    Engine::Transform* content = transform()->Find(parentName);
    parentGO = content ? content->gameObject() : nullptr;
    if (!content)
        Engine::Debug::LogError("Screen \"" + screenName + "\" (" + name() +
                                ") has no child named \"Parent\"; it cannot be shown");
}

bool ScreenUI::isShown() const { return parentGO && parentGO->activeSelf(); }

void ScreenUI::ShowScreen(bool _b) {
    if (Engine::GameObject* content = parentGO.get()) content->SetActive(_b);
    if (bouncyButtons.empty()) return;
    // A show during a running pop restarts it; two sequences would fight over the scales.
    if (bouncy_) StopCoroutine(bouncy_);
    bouncy_ = StartCoroutine(BouncyButtons());
}

Engine::Coroutine ScreenUI::BouncyButtons() {
    // Works on a copy, since a change to the list during a wait would invalidate the loop's
    // iterators.
    const std::vector<Engine::Ref<Engine::Transform>> buttons = bouncyButtons;
    for (const auto& button : buttons)
        if (Engine::Transform* t = button.get()) t->SetLocalScale(Engine::Vector3::zero());
    for (const auto& button : buttons) {
        if (!button) continue;
        UIManager* manager = UIManager::Instance.get();
        // Looked up again for each button, as the manager may go away during a wait. Without it
        // the button gets full size at once instead of staying at zero.
        if (!manager) {
            button->SetLocalScale(Engine::Vector3::one());
            continue;
        }
        // Waiting here makes the pops follow one another: three buttons take about 0.9 s.
        co_await manager->ObjectPop(bouncyPopDuration, button.get());
    }
}

}  // namespace Brisk
