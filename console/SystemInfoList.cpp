/*
 * Builds a column of labels and keeps their size in step with the root's width. On waking, the
 * derived class's RefreshData sends its texts through AddHeader and AddItem to Add, which records
 * each label with its template height. LateUpdate compares the width and the line count with those
 * of the last fit and calls FitLines when either differs, so lines added later get their size too.
 */
#include "console/SystemInfoList.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Font.h"

namespace OrvaGames::OrvaConsole {

void SystemInfoList::Awake() {
    // One build for the whole list: the lines wake together when it ends, and no component
    // waiting to wake (another panel on the same root) runs between two of this list's lines.
    Engine::World::BuildScope scope(Engine::World::current());
    RefreshData();
}

void SystemInfoList::AddHeader(const std::string& headerName) {
    Add(headerTemplate, "headerTemplate", headerName);
}

void SystemInfoList::AddItem(const std::string& content) {
    Add(contentTemplate, "contentTemplate", content);
}

void SystemInfoList::Add(const Engine::Prefab& prefab, const char* what, const std::string& text) {
    if (!contentRoot || !prefab) {
        Engine::Debug::LogWarning(std::string("System information: no ") +
                                  (contentRoot ? what : "contentRoot") + "; line '" + text +
                                  "' not shown");
        return;
    }
    Engine::GameObject* go = Engine::Instantiate(prefab, contentRoot->transform());
    auto* label = go->GetComponent<Engine::UI::Text>();
    if (!label) {
        Engine::Debug::LogWarning(std::string("System information: ") + what + " '" +
                                  prefab.name() + "' has no text label; line '" + text +
                                  "' not shown");
        // The copy already sits under the root, so it is removed at once; otherwise it would stay
        // there without being in lines_.
        Engine::DestroyImmediate(go);
        return;
    }
    label->text = text;
    lines_.emplace_back(label);
    auto* rt = Engine::UI::RectTransform::Find(go);
    // lines_ and baseHeights_ share their indices, so a label without a rect still gets an entry,
    // 0.
    baseHeights_.push_back(rt ? rt->sizeDelta.y : 0.0f);
}

void SystemInfoList::LateUpdate() {
    if (!contentRoot) return;
    // The root's width follows the screen; refit only when it or the lines change.
    const float width = contentRoot->size().x;
    if (width == fittedWidth_ && lines_.size() == fittedCount_) return;
    FitLines(width);
}

void SystemInfoList::FitLines(float width) {
    fittedWidth_ = width;
    fittedCount_ = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Engine::UI::Text* label = lines_[i].get();
        // A label that is gone keeps its slot, as removing it would shift the indices against
        // baseHeights_.
        if (!label) continue;
        auto* rt = Engine::UI::RectTransform::Find(label->gameObject());
        if (!rt) continue;
        rt->sizeDelta.x = width;
        float height = baseHeights_[i];
        if (const auto& font = label->usedFont()) {
            Engine::UI::Text::Wrap(label->text, label->fontSize, *font, width, wrapped_);
            const int rows = std::max(1, static_cast<int>(wrapped_.size()));
            // With a template height of 30, three rows that need 66 give 66, while one row that
            // needs 22 stays at 30.
            height = std::max(height, Engine::UI::Text::BlockHeight(*font, rows, label->fontSize));
        }
        rt->sizeDelta.y = height;
    }
}

}  // namespace OrvaGames::OrvaConsole
