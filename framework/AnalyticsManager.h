#pragma once
// Level life as analytics progression events: Start when a level starts, Complete when it is
// won, Fail when it is lost, each named "Level<n>" and scored with the whole seconds spent on
// the level (progression.levelDuration of the save record). Only the first
// maxLevelsToSendEvents levels report anything, which keeps the service's event volume to
// the early game where the funnel matters.
//
// Class-wide only. Events go to the client given to SetClient; with none set they are
// dropped, but the bookkeeping on levelDuration still happens. At boot, Initialize installs
// the game's own client (a JsonlAnalyticsClient writing "analytics.jsonl" in the persistent
// data folder) unless one was set before, and initialises it.
#include <memory>
#include <string>

#include "framework/AnalyticsClient.h"

namespace Brisk::Analytics {

class AnalyticsManager {
public:
    static constexpr int maxLevelsToSendEvents = 30;

    static void SetClient(std::shared_ptr<AnalyticsClient> client);
    static const std::shared_ptr<AnalyticsClient>& client();

    // Boot: installs the file client when no client is set, then initialises the client.
    static void Initialize();

    // Start zeroes levelDuration before sending, Complete zeroes it after; past level 30, or
    // below level 1, nothing is sent and levelDuration is left alone.
    static void LevelProgressionEvent(ProgressionStatus _status);
    // Free-form events, sent only while the level number is 1 to maxLevelsToSendEvents.
    // The client's score is 0 for these.
    static void NewProgressionEvent(ProgressionStatus _status, const std::string& _message);
    static void NewDesignEvent(const std::string& _message);

private:
    static bool LevelIsReported();
};

}  // namespace Brisk::Analytics
