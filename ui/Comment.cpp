/*
 * Fills one comment row, writing message, name and picture each into its own part, independently
 * of the others.
 */
#include "ui/Comment.h"

namespace Brisk {

void Comment::SetComment(const std::string& name, const Engine::UI::Sprite& image,
                         const std::string& content) {
    if (Engine::UI::Text* t = contentText.get()) t->text = content;
    if (Engine::UI::Text* t = nameText.get()) t->text = name;
    if (Engine::UI::Image* i = profilPic.get()) i->sprite = image;
}

}  // namespace Brisk
