#include "framework/AnalyticsManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "framework/JsonlAnalyticsClient.h"
#include "framework/SaveManager.h"

namespace Brisk::Analytics {
namespace {

std::shared_ptr<AnalyticsClient>& Client() {
    static std::shared_ptr<AnalyticsClient> client;
    return client;
}

// Whole seconds, fraction dropped. A duration beyond int range (a session left running for
// decades, or a damaged save) is clamped rather than converted out of range.
int WholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    const double whole = std::trunc(static_cast<double>(seconds));
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

void AnalyticsManager::SetClient(std::shared_ptr<AnalyticsClient> client) {
    Client() = std::move(client);
}

const std::shared_ptr<AnalyticsClient>& AnalyticsManager::client() { return Client(); }

void AnalyticsManager::Initialize() {
    if (!Client()) Client() = std::make_shared<JsonlAnalyticsClient>();
    if (std::shared_ptr<AnalyticsClient> c = Client()) c->Initialize();
}

bool AnalyticsManager::LevelIsReported() {
    // Level numbers start at 1; a lower one (a record changed in memory) names no level and
    // must not reach the service as "Level0" or "Level-5".
    const int level = SaveManager::saveContainer().progression.level;
    return level >= 1 && level <= maxLevelsToSendEvents;
}

void AnalyticsManager::LevelProgressionEvent(ProgressionStatus _status) {
    if (!LevelIsReported()) return;
    // The record is reached afresh after each step: nothing here may keep it across calls.
    if (_status == ProgressionStatus::Start)
        SaveManager::saveContainer().progression.levelDuration = 0.0f;
    const SaveContainer::Progression& progression = SaveManager::saveContainer().progression;
    // A copy of the handle: a client may replace itself while handling the event.
    if (std::shared_ptr<AnalyticsClient> c = Client())
        c->NewProgressionEvent(_status, "Level" + std::to_string(progression.level),
                               WholeSeconds(progression.levelDuration));
    if (_status == ProgressionStatus::Complete)
        SaveManager::saveContainer().progression.levelDuration = 0.0f;
}

void AnalyticsManager::NewProgressionEvent(ProgressionStatus _status, const std::string& _message) {
    if (!LevelIsReported()) return;
    if (std::shared_ptr<AnalyticsClient> c = Client()) c->NewProgressionEvent(_status, _message, 0);
}

void AnalyticsManager::NewDesignEvent(const std::string& _message) {
    if (!LevelIsReported()) return;
    if (std::shared_ptr<AnalyticsClient> c = Client()) c->NewDesignEvent(_message);
}

}  // namespace Brisk::Analytics
