/*
 * Draws the tap's event list into a fixed set of text rows. LateUpdate() compares the tap's
 * version with the one last drawn and calls Refresh() only on a difference; becoming visible
 * redraws regardless. Refresh() rewrites the summary and all rows from the stored events.
 */
#include "console/AnalyticsTapModule.h"

#include "console/AnalyticsTap.h"
#include "engine/GameObject.h"

namespace OrvaGames::OrvaConsole {

namespace {
const char* StatusName(Brisk::Analytics::ProgressionStatus s) {
    switch (s) {
        case Brisk::Analytics::ProgressionStatus::Start:
            return "Start";
        case Brisk::Analytics::ProgressionStatus::Complete:
            return "Complete";
        case Brisk::Analytics::ProgressionStatus::Fail:
            return "Fail";
        default:
            return "Undefined";
    }
}
}  // namespace

void AnalyticsTapModule::SetIsVisible(bool visible) {
    OrvaConsoleModule::SetIsVisible(visible);
    if (visible) Refresh();
}

void AnalyticsTapModule::LateUpdate() {
    // shownVersion_ starts at -1 and the tap's version at 0, so the first pass draws even with no
    // events.
    if (AnalyticsTap::Instance()->version() != shownVersion_) Refresh();
}

void AnalyticsTapModule::Refresh() {
    const AnalyticsTap& tap = *AnalyticsTap::Instance();
    shownVersion_ = tap.version();
    const auto& events = tap.events();
    if (summary)
        summary->text = std::to_string(events.size()) + " events sent, " +
                        std::to_string(tap.suspiciousCount()) + " suspicious";
    const std::size_t n = rows.size();
    // The newest events win: with 50 events and 20 rows, first is 30 and the rows show 30 to 49.
    const std::size_t first = events.size() > n ? events.size() - n : 0;
    for (std::size_t i = 0; i < n; ++i) {
        Engine::UI::Text* row = rows[i].get();
        if (!row) continue;
        // With fewer events than rows the list fills from the top, and the rest are emptied so no
        // old text stays after a Clear().
        if (first + i >= events.size()) {
            row->text.clear();
            continue;
        }
        const AnalyticsTap::Event& e = events[first + i];
        std::string text = "#" + std::to_string(e.frame) + "  ";
        if (e.design)
            text += "Design " + e.id;
        else
            text += std::string(StatusName(e.status)) + " " + e.id + "  score " +
                    std::to_string(e.score);
        if (!e.flag.empty()) text += "   <- " + e.flag;
        row->text = std::move(text);
        row->color = e.flag.empty() ? Engine::Color(0.9f, 0.91f, 0.95f, 1)
                                    : Engine::Color(1.0f, 0.66f, 0.2f, 1);
    }
}

}  // namespace OrvaGames::OrvaConsole
