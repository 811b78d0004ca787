#pragma once
// One row of the live-stream overlay's comment column: a viewer's picture, name and message.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Brisk {

class Comment : public Engine::Behaviour {
public:
    // Authored; a missing part is left out of the row.
    Engine::Ref<Engine::UI::Text> contentText;
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::UI::Image> profilPic;

    void SetComment(const std::string& name, const Engine::UI::Sprite& image,
                    const std::string& content);
};

}  // namespace Brisk
