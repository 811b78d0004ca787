/*
 * Appends each reported event to a vector and sends nothing. The static builders also serve
 * callers, who can make an expected event and compare it with a recorded one field by field.
 */
#include "framework/RecordingAnalyticsClient.h"

#include <utility>

namespace Brisk::Analytics {

RecordingAnalyticsClient::Event RecordingAnalyticsClient::Progression(ProgressionStatus status,
                                                                      std::string id, int score) {
    return Event{Event::Kind::Progression, status, std::move(id), score};
}

RecordingAnalyticsClient::Event RecordingAnalyticsClient::Design(std::string id) {
    return Event{Event::Kind::Design, ProgressionStatus::Undefined, std::move(id), 0};
}

// Sets the flag only; events are recorded whether or not this has run.
void RecordingAnalyticsClient::Initialize() { initialized_ = true; }

void RecordingAnalyticsClient::NewProgressionEvent(ProgressionStatus status, const std::string& id,
                                                   int score) {
    events_.push_back(Progression(status, id, score));
}

void RecordingAnalyticsClient::NewDesignEvent(const std::string& id) {
    events_.push_back(Design(id));
}

}  // namespace Brisk::Analytics
