/*
 * Builds a full-screen title card once, in Start, and schedules its own removal. Title and colour
 * are read at that moment only, so RegisterBootScene sets the title right after adding the
 * component.
 */
#include "framework/LoaderCanvas.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brisk {

void LoaderCanvas::Start() {
    Engine::DontDestroyOnLoad(gameObject());
    // Once kept across loads, the object is no longer removed with the boot scene, so this timed
    // destroy has to end it.
    Engine::Destroy(gameObject(), lifetime);

    Engine::UI::RectTransform::Of(gameObject());
    gameObject()->AddComponent<Engine::UI::Canvas>()->sortingOrder = sortingOrder;

    auto* background = Engine::UI::RectTransform::Create("Background", this);
    background->StretchToParent();
    auto* image = background->gameObject()->AddComponent<Engine::UI::Image>();
    image->color = backgroundColor;
    image->raycastTarget = false;

    auto* label = Engine::UI::RectTransform::Create("Title", this);
    label->StretchToParent();
    auto* text = label->gameObject()->AddComponent<Engine::UI::Text>();
    text->text = title;
    text->fontSize = 140.0f;  // canvas units of the 1920-high screen
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = Engine::Color::white();
    text->raycastTarget = false;
}

}  // namespace Brisk
