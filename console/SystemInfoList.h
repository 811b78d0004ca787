#pragma once
// Base of the console's information panels: a column of text lines under headings, copied from
// two label templates into `contentRoot` (which lays them out, a flow layout in the console).
// The list is built once, when the panel is created (Awake calls RefreshData); every call of
// RefreshData appends one more full set of lines.
//
// Lines span the root's width and grow to as many rows as their text wraps to, so a long
// graphics version stays readable on a narrow phone.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OrvaGames::OrvaConsole {

class SystemInfoList : public Engine::Behaviour {
public:
    // Parent of the lines, in order (authoring).
    Engine::Ref<Engine::UI::RectTransform> contentRoot;
    // Label templates copied for each heading and each item line (authoring): prefabs whose
    // root carries a Text.
    Engine::Prefab headerTemplate;
    Engine::Prefab contentTemplate;

    // Appends the panel's headings and lines.
    virtual void RefreshData() = 0;
    // Copies headerTemplate under contentRoot and sets its text to `headerName`.
    void AddHeader(const std::string& headerName);
    // Copies contentTemplate under contentRoot and sets its text to `content`.
    void AddItem(const std::string& content);

    // The labels made so far, in order (headings and items).
    const std::vector<Engine::Ref<Engine::UI::Text>>& lines() const { return lines_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Add(const Engine::Prefab& prefab, const char* what, const std::string& text);
    void FitLines(float width);

    std::vector<Engine::Ref<Engine::UI::Text>> lines_;
    std::vector<float> baseHeights_;  // each line's template height: its least height
    std::vector<std::string> wrapped_;
    float fittedWidth_ = -1;
    std::size_t fittedCount_ = 0;
};

}  // namespace OrvaGames::OrvaConsole
