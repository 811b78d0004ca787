#pragma once
// An analytics client that keeps every call in memory, in order: what headless runs report
// and what tests read.
#include <string>
#include <vector>

#include "framework/AnalyticsClient.h"

namespace Brisk::Analytics {

class RecordingAnalyticsClient : public AnalyticsClient {
public:
    struct Event {
        enum class Kind { Progression, Design };
        Kind kind = Kind::Progression;
        ProgressionStatus status = ProgressionStatus::Undefined;  // progression events only
        std::string id;
        int score = 0;  // progression events only

        bool operator==(const Event&) const = default;
    };

    static Event Progression(ProgressionStatus status, std::string id, int score);
    static Event Design(std::string id);

    void Initialize() override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& id, int score) override;
    void NewDesignEvent(const std::string& id) override;

    bool initialized() const { return initialized_; }
    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    bool initialized_ = false;
    std::vector<Event> events_;
};

}  // namespace Brisk::Analytics
