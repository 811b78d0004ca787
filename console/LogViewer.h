#pragma once
// The console's log viewer: every line the game logs (messages, warnings, errors; the verbose
// diagnostics stay out) with its severity, newest at the bottom. Filters by severity and by
// text, collapsing of repeats (identical lines shown once with their count), and a pop-up
// badge that appears when an error arrives while the log window is hidden (with the number
// of such errors), and shows the log window when tapped.
//
// The window has two layouts: the full one inside the console (severity filters, text filter,
// Clear, then the rows) and a compact one over the game (a title bar, then the rows; the
// filters set in the console still apply). Rows are rowHeight units high from the top of
// rowsRoot: as many as fit show the newest lines, so the compact window shows a few and the
// full one many.
//
// Memory is capped: at most maxEntries distinct lines are kept (the oldest go first) and each
// is cut to maxMessageLength bytes; a line equal to the previous one only counts up. Writing
// a line marks the view dirty; the rows are laid out again only while shown, so thousands of
// lines cost nothing per frame once written.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace OrvaGames::OrvaConsole {

class LogViewer : public Engine::Behaviour {
public:
    struct Entry {
        Engine::LogType type = Engine::LogType::Log;
        std::string message;
        int count = 1;  // this line and its identical successors
        int frame = 0;  // frame of the first occurrence
    };
    enum Severity { kLog = 0, kWarning = 1, kError = 2 };

    std::size_t maxEntries = 1000;
    std::size_t maxMessageLength = 1000;

    // Authoring.
    Engine::Ref<Engine::UI::RectTransform> logWindow;  // filters and rows
    Engine::Ref<Engine::UI::RectTransform> popup;      // the badge
    Engine::Ref<Engine::UI::Text> popupText;
    Engine::Ref<Engine::UI::Toggle> showLogs, showWarnings, showErrors, collapse;
    Engine::Ref<Engine::UI::InputField> filterField;
    Engine::Ref<Engine::UI::Button> clearButton;
    std::vector<Engine::Ref<Engine::UI::Text>> rows;    // top to bottom
    Engine::Ref<Engine::UI::RectTransform> toolbar;     // filters, text filter, Clear
    Engine::Ref<Engine::UI::RectTransform> compactBar;  // the compact layout's title bar
    Engine::Ref<Engine::UI::RectTransform> rowsRoot;    // parent of the rows
    float rowHeight = 50;                               // canvas units per row
    float toolbarHeight = 210;                          // room above the rows in the full layout
    float compactBarHeight = 90;                        // and in the compact one
    // Raised when the badge is tapped.
    Engine::Event<> OnPopupTapped;

    // The pop-up may show (the in-game layout) or not (inside the console).
    void SetPopupEnabled(bool enabled);
    void SetLogWindowVisible(bool visible);
    bool IsLogWindowVisible() const { return windowVisible_; }
    // The compact layout (over the game) or the full one (inside the console).
    void SetCompact(bool compact);
    bool IsCompact() const { return compact_; }
    // How many rows fit in rowsRoot now (all of them without a rowsRoot).
    std::size_t RowsThatFit() const;

    void Add(Engine::LogType type, std::string_view message);
    // Keeps the lines logged from now until the first viewer is created (start-up warnings
    // come before the console does); that viewer takes them. Capped like a viewer.
    static void CaptureEarlyLines();
    void Clear();
    const std::deque<Entry>& entries() const { return entries_; }
    // Lines received per severity since the last Clear (repeats included).
    int count(Severity s) const { return counts_[s]; }
    // The lines the rows show now (after filters and collapsing), oldest first.
    std::vector<const Entry*> VisibleEntries() const;
    std::string filterText() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnFilterChanged(bool);
    void OnFilterText(const std::string&);
    void OnClear() { Clear(); }
    void OnPopupClick();
    void RefreshRows();
    void RefreshPopup();
    bool Passes(const Entry& e, const std::string& filter) const;

    std::deque<Entry> entries_;
    std::array<int, 3> counts_{};
    int unseen_ = 0;  // errors since the window was last shown
    bool popupEnabled_ = false;
    bool windowVisible_ = true;
    bool compact_ = false;
    std::size_t fitted_ = 0;  // rows that fit at the last refresh
    bool dirty_ = true;
    int handler_ = -1;
};

}  // namespace OrvaGames::OrvaConsole
