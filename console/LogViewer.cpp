/*
 * Collects log lines into a capped list, filters and merges them, and lays the newest out as
 * wrapped text rows. A line enters through Add, from the engine's log handler or from the buffer
 * filled before a viewer existed, and Add only stores it and sets dirty_. Filter and layout
 * changes set the same flag, and LateUpdate turns it into a redraw while the window is visible.
 * The error badge has its own path: unseen_ counts errors while the window is hidden, and
 * RefreshPopup must follow each change to it.
 */
#include "console/LogViewer.h"

#include <algorithm>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Font.h"

namespace OrvaGames::OrvaConsole {

namespace {

LogViewer::Severity SeverityOf(Engine::LogType t) {
    switch (t) {
        case Engine::LogType::Error:
            return LogViewer::kError;
        case Engine::LogType::Warning:
            return LogViewer::kWarning;
        default:
            return LogViewer::kLog;
    }
}

// Folds only A to Z; other bytes, such as those of accented UTF-8 letters, must match exactly. An
// empty part matches at once, which also covers empty text, where std::search would return
// text.end() and look like a miss.
bool ContainsNoCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

struct EarlyLines {
    std::deque<std::pair<Engine::LogType, std::string>> lines;
    int handler = -1;
};
EarlyLines& Early() {
    static EarlyLines early;
    return early;
}

}  // namespace

void LogViewer::CaptureEarlyLines() {
    EarlyLines& early = Early();
    // A handler number of zero or more means capture is already running, so repeated calls don't
    // store lines twice.
    if (early.handler >= 0) return;
    early.handler = Engine::Debug::AddHandler([](Engine::LogType type, std::string_view message) {
        EarlyLines& e = Early();
        if (type == Engine::LogType::Verbose) return;
        e.lines.emplace_back(type, std::string(message.substr(0, 1000)));
        while (e.lines.size() > 1000) e.lines.pop_front();
    });
}

void LogViewer::Awake() {
    // The buffer's handler goes first, so no line reaches both, and the old lines are added before
    // this viewer listens, so they stay ahead of new ones. Add merges their repeats and stamps
    // them with the frame of this call, not the one they were logged in.
    if (EarlyLines& early = Early(); early.handler >= 0) {
        Engine::Debug::RemoveHandler(early.handler);
        early.handler = -1;
        for (auto& [type, message] : early.lines) Add(type, message);
        early.lines.clear();
    }
    Engine::Ref<LogViewer> self = this;
    handler_ = Engine::Debug::AddHandler([self](Engine::LogType type, std::string_view message) {
        if (LogViewer* v = self.get()) v->Add(type, message);
    });
    for (auto* t : {showLogs.get(), showWarnings.get(), showErrors.get(), collapse.get()})
        if (t) t->onValueChanged.Add(this, &LogViewer::OnFilterChanged);
    if (filterField) filterField->onValueChanged.Add(this, &LogViewer::OnFilterText);
    if (clearButton) clearButton->onClick.Add(this, &LogViewer::OnClear);
    if (popup)
        if (auto* b = popup->gameObject()->GetComponent<Engine::UI::Button>())
            b->onClick.Add(this, &LogViewer::OnPopupClick);
    RefreshPopup();
}

void LogViewer::OnDestroy() {
    if (handler_ >= 0) Engine::Debug::RemoveHandler(handler_);
    handler_ = -1;
}

void LogViewer::Add(Engine::LogType type, std::string_view message) {
    if (type == Engine::LogType::Verbose) return;
    // Cutting comes before the comparison below because the stored message was cut too; an
    // overlong line would otherwise never equal its own repeat.
    if (message.size() > maxMessageLength) message = message.substr(0, maxMessageLength);
    const Severity s = SeverityOf(type);
    // Totals count each arrival, whether merged or later dropped from the list: three equal errors
    // in a row add 3 here but make one entry with count 3.
    ++counts_[s];
    if (!entries_.empty() && entries_.back().type == type && entries_.back().message == message) {
        ++entries_.back().count;
    } else {
        Entry e;
        e.type = type;
        e.message = std::string(message);
        e.frame = Engine::World::currentOrNull() ? Engine::Time::frameCount() : 0;
        entries_.push_back(std::move(e));
        while (entries_.size() > maxEntries) entries_.pop_front();
    }
    if (s == kError && !windowVisible_) {
        ++unseen_;
        RefreshPopup();
    }
    dirty_ = true;
}

void LogViewer::Clear() {
    entries_.clear();
    counts_ = {};
    unseen_ = 0;
    dirty_ = true;
    RefreshPopup();
}

void LogViewer::SetPopupEnabled(bool enabled) {
    popupEnabled_ = enabled;
    RefreshPopup();
}

void LogViewer::SetLogWindowVisible(bool visible) {
    windowVisible_ = visible;
    if (logWindow) logWindow->gameObject()->SetActive(visible);
    if (visible) unseen_ = 0;
    dirty_ = true;
    RefreshPopup();
}

void LogViewer::RefreshPopup() {
    // Disabling the badge hides it but keeps unseen_, so the number is still there if it is
    // enabled again before the window is shown.
    const bool show = popupEnabled_ && unseen_ > 0;
    if (popup && popup->gameObject()->activeSelf() != show) popup->gameObject()->SetActive(show);
    if (show && popupText) popupText->text = "! " + std::to_string(unseen_);
}

void LogViewer::SetCompact(bool compact) {
    compact_ = compact;
    if (toolbar) toolbar->gameObject()->SetActive(!compact);
    if (compactBar) compactBar->gameObject()->SetActive(compact);
    if (rowsRoot) {
        Engine::Vector2 top = rowsRoot->offsetMax();
        // A negative offset lowers the rows' top edge, by 90 units under the compact bar or 210
        // under the toolbar with the default heights.
        top.y = -(compact ? compactBarHeight : toolbarHeight);
        rowsRoot->SetOffsetMax(top);
    }
    dirty_ = true;
}

std::size_t LogViewer::RowsThatFit() const {
    if (!rowsRoot || rowHeight <= 0) return rows.size();
    const float h = rowsRoot->size().y;
    // The 0.01 keeps rounding from losing a row: 499.99 / 50 gives 9.9998, which would be cut to 9
    // but counts as 10, while 480 / 50 still gives 9. The h > 0 test keeps a negative float from
    // being converted to an unsigned count.
    const std::size_t fit = h > 0 ? static_cast<std::size_t>(h / rowHeight + 0.01f) : 0;
    return std::min(fit, rows.size());
}

void LogViewer::OnPopupClick() {
    SetLogWindowVisible(true);
    OnPopupTapped.Raise();
}
void LogViewer::OnFilterChanged(bool) { dirty_ = true; }
void LogViewer::OnFilterText(const std::string&) { dirty_ = true; }

std::string LogViewer::filterText() const { return filterField ? filterField->text() : ""; }

bool LogViewer::Passes(const Entry& e, const std::string& filter) const {
    const Severity s = SeverityOf(e.type);
    const Engine::UI::Toggle* t = s == kError     ? showErrors.get()
                                  : s == kWarning ? showWarnings.get()
                                                  : showLogs.get();
    if (t && !t->isOn()) return false;
    return ContainsNoCase(e.message, filter);
}

std::vector<const LogViewer::Entry*> LogViewer::VisibleEntries() const {
    const std::string filter = filterText();
    std::vector<const Entry*> out;
    if (collapse && collapse->isOn()) {
        // One row per distinct line, where it first appeared; its count adds up every repeat.
        std::unordered_map<std::string_view, std::size_t> seen;
        // Holds the copies that the returned pointers refer to, so those last only until the next
        // collapsing call on this thread.
        static thread_local std::vector<Entry> merged;
        merged.clear();
        for (const Entry& e : entries_) {
            if (!Passes(e, filter)) continue;
            // The key views the message in entries_, which stays put here, not the copy in merged,
            // which may move as the vector grows. Entries A x2, B, A become A x3, B.
            auto [it, fresh] = seen.try_emplace(e.message, merged.size());
            if (fresh)
                merged.push_back(e);
            else
                merged[it->second].count += e.count;
        }
        for (const Entry& e : merged) out.push_back(&e);
        return out;
    }
    for (const Entry& e : entries_)
        if (Passes(e, filter)) out.push_back(&e);
    return out;
}

void LogViewer::LateUpdate() {
    if (!windowVisible_) return;
    // A resized window shows more or fewer rows.
    if (rowsRoot && RowsThatFit() != fitted_) dirty_ = true;
    if (!dirty_) return;
    dirty_ = false;
    RefreshRows();
}

void LogViewer::RefreshRows() {
    const auto visible = VisibleEntries();
    fitted_ = RowsThatFit();
    const std::size_t n = fitted_;
    // The newest lines that fit, gathered from the newest up. Laid out under a rowsRoot, a
    // line longer than a row goes on over the rows below it instead of off the screen's edge.
    struct Shown {
        std::string text;
        Engine::Color color;
    };
    static thread_local std::vector<Shown> shown;
    static thread_local std::vector<std::string> wrapped;
    shown.clear();
    Engine::UI::Text* first = rows.empty() ? nullptr : rows.front().get();
    // Without a first row or a rowsRoot there is no font, width stays 0 and each entry takes one
    // unwrapped row. The first row's font size and width serve for all rows.
    const Engine::Font* font = first && rowsRoot ? first->usedFont().get() : nullptr;
    const float width = font ? Engine::UI::RectTransform::Of(first->gameObject())->size().x : 0.0f;
    for (auto it = visible.rbegin(); it != visible.rend() && shown.size() < n; ++it) {
        const Entry& e = **it;
        const Severity s = SeverityOf(e.type);
        const Engine::Color color = s == kError     ? Engine::Color(1.0f, 0.42f, 0.4f, 1)
                                    : s == kWarning ? Engine::Color(1.0f, 0.8f, 0.3f, 1)
                                                    : Engine::Color(0.9f, 0.91f, 0.95f, 1);
        std::string text = s == kError ? "[E] " : s == kWarning ? "[W] " : "[L] ";
        text += e.message;
        if (e.count > 1) text += "  (x" + std::to_string(e.count) + ")";
        wrapped.clear();
        if (font && width > 0) Engine::UI::Text::Wrap(text, first->fontSize, *font, width, wrapped);
        if (wrapped.empty()) wrapped.push_back(std::move(text));
        // Wrapped lines go in last first, to match the newest-up order. With n = 3, a newest entry
        // wrapped to a1, a2 and an older b give a2, a1, b, which the loop below reads backwards as
        // b, a1, a2. When space runs out inside an entry, its first lines are left out.
        for (auto line = wrapped.rbegin(); line != wrapped.rend() && shown.size() < n; ++line)
            shown.push_back({std::move(*line), color});
    }
    // Oldest at the top; the rows below the last line stay empty.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Engine::UI::Text* row = rows[i].get();
        if (!row) continue;
        if (i >= shown.size()) {
            row->text.clear();
            continue;
        }
        Shown& line = shown[shown.size() - 1 - i];
        row->text = std::move(line.text);
        row->color = line.color;
    }
}

}  // namespace OrvaGames::OrvaConsole
