#pragma once
// The seam between the game's analytics calls and an analytics service's client.
// AnalyticsManager forwards to whichever client was set: the game writes through
// JsonlAnalyticsClient (the local upload queue), tests often use RecordingAnalyticsClient, and
// a build with a real service plugs its own client in here.
#include <string>

namespace Brisk::Analytics {

// Same numbers as the service's progression status.
enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Called once at boot, before any event.
    virtual void Initialize() = 0;
    // `id` names the progression ("Level5"); `score` is a whole number (seconds for levels).
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& id,
                                     int score) = 0;
    virtual void NewDesignEvent(const std::string& id) = 0;
};

}  // namespace Brisk::Analytics
